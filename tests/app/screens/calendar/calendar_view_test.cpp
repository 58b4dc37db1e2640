/*
 * Checks that the calendar screen built from the demo snapshot shows the content's headline, a
 * summary counting the missing date, a final "Missing" section and a year track holding the
 * content's deadlines. It also checks that with no dates the summary and sections stay hidden
 * until a refresh picks up changed inputs. The view gets its inputs through a callback, so a test
 * can change the captured inputs and call refresh to see new content. A helper reads a hairline
 * row's named labels in a fixed order, so a row can be compared as a plain list of texts.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <QLabel>

#include <gtest/gtest.h>

#include "app/screens/calendar/calendar_view.hpp"
#include "app/screens/calendar/year_track.hpp"
#include "app/screens/pieces/hairline_row.hpp"
#include "app/screens/pieces/text_pieces.hpp"
#include "app/screens/shots/sample_shots.hpp"
#include "core/watch/sample/demo.hpp"

namespace quillmere {
namespace {

// Looks up the row's content labels by object name in the order day, title, detail, trailing. A
// name with no matching label is skipped, so the list can be shorter than four, as the missing
// row's three texts show.
std::vector<std::string> texts(const HairlineRow& row) {
    std::vector<std::string> found;
    for (const char* name : {"day", "title", "detail", "trailing"})
        if (const auto* label = row.content()->findChild<QLabel*>(QString::fromLatin1(name)))
            found.push_back(label->text().toStdString());
    return found;
}

TEST(CalendarView, ShowsTheSampleYearWithTheRenewalNoOneCanRead) {
    const DemoSnapshot sample = Demo::snapshot();
    const Calendar calendar = Calendar::utc();
    const Overview overview = sampleOverview(sample, 8, calendar);
    const CalendarInputs inputs = sampleCalendarInputs(sample, overview, calendar);
    // The lambda captures inputs by reference, so the view reads whatever the inputs hold each
    // time it builds or refreshes.
    CalendarView view([&inputs] { return inputs; });
    view.resize(1000, 800);
    view.show();

    const CalendarContent& content = view.content();
    EXPECT_EQ(view.title()->text().toStdString(), content.headline);
    EXPECT_NE(view.summary()->text().toStdString().find("1 date is missing"), std::string::npos);
    ASSERT_FALSE(view.headings().empty());
    EXPECT_EQ(view.headings().back()->text(), QStringLiteral("Missing"));
    ASSERT_FALSE(view.rows().empty());
    // The missing section comes last, so its row is the view's last row and must be marked last to
    // close the list.
    const HairlineRow* missing = view.rows().back();
    EXPECT_TRUE(missing->last());
    EXPECT_EQ(texts(*missing),
              (std::vector<std::string>{"No date", "Apple Developer Program renewal", "Needs App Store Connect"}));

    EXPECT_EQ(view.track()->deadlines(), content.year);
    EXPECT_EQ(view.track()->accessibleName().toStdString(),
              std::to_string(content.year.size()) + " dates in the year ahead");
    // Month names are built with the same calendar as the view, and the sample year has to reach
    // January 2027 for that label to carry its year.
    std::vector<std::string> months;
    for (const Date start : YearTrack::monthStarts(sample.now, calendar))
        months.push_back(YearTrack::month(start, calendar));
    EXPECT_NE(std::find(months.begin(), months.end(), "Jan 2027"), months.end());
    // Every label in the view must show plain text, so text from outside is never read as markup.
    for (const QLabel* label : view.findChildren<QLabel*>()) EXPECT_EQ(label->textFormat(), Qt::PlainText);
}

TEST(CalendarView, WithoutDatesSaysSoAndShowsNoSection) {
    CalendarInputs inputs;
    // Only now is set; every other input keeps its default, and that gives no deadlines at all.
    inputs.now = *civilDate(2026, 10, 28, 15);
    CalendarView view([&inputs] { return inputs; });
    EXPECT_EQ(view.title()->text(), QStringLiteral("No dates in the year ahead."));
    EXPECT_TRUE(view.summary()->isHidden());
    EXPECT_TRUE(view.headings().empty());
    EXPECT_EQ(view.track()->accessibleName(), QStringLiteral("0 dates in the year ahead"));

    // A refresh after an App Store app was added brings the missing section.
    inputs.shipsToAppStore = true;
    // refresh calls the input callback again; with the flag now set, one missing date appears, and
    // with it the summary and a single heading.
    view.refresh();
    EXPECT_EQ(view.summary()->text(), QStringLiteral("1 date is missing"));
    ASSERT_EQ(view.headings().size(), 1U);
    EXPECT_EQ(view.headings().front()->text(), QStringLiteral("Missing"));
}

}  // namespace
}  // namespace quillmere
