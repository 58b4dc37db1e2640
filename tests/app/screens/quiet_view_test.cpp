/*
 * Widget tests of QuietView over a hand-built QuietContent. The view is expected to draw the strip
 * with the label as its accessible name, a title, the sentence and three fact cards side by side.
 * It keeps every text plain so that markup in a note shows literally, it lets a content's own
 * title replace the default all-clear, and it emits historyAsked when its link is clicked.
 */
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

#include "app/screens/overview/quiet_view.hpp"
#include "app/screens/pieces/strip_view.hpp"
#include "app/screens/theme/theme.hpp"

namespace quillmere {
namespace {

// Eight days with the fourth drawn as mightHave, and a first note holding HTML bold tags, so the
// test can see whether the view renders markup or shows it as typed.
QuietContent content() {
    QuietContent made;
    for (int i = 0; i < 8; ++i)
        made.strip.push_back({Date{} + std::chrono::days(i), i == 3 ? DayState::mightHave : DayState::normal, ""});
    made.stripLabel = "Mostly normal";
    made.sentence = "3 services across 1 app, all normal now. Quillmere will tap you on the shoulder.";
    made.facts = {Fact{"Next date", "5 Nov", "<b>gpt-4o</b> retires · Notes"},
                  Fact{"This week", "1 vendor incident", "None reached your apps"},
                  Fact{"Releases read", "Everything you use", "Nothing touches your code"}};
    return made;
}

TEST(QuietView, ShowsTheStripTheSentenceAndTheFactsAsPlainText) {
    QuietView view;
    // The light palette is set so the view is drawn as in normal use.
    view.setPalette(Theme::palette(Appearance::light));
    view.setContent(content());
    // The view is given a size and shown so that the layout runs and the cards' real widths can be
    // compared.
    view.resize(1000, 700);
    view.show();

    EXPECT_EQ(view.strip()->days().size(), 8u);
    EXPECT_EQ(view.strip()->accessibleName(), QStringLiteral("Mostly normal"));
    // With no title in the content, the view shows its default all-clear.
    EXPECT_EQ(view.title()->text(), QStringLiteral("Nothing needs you."));
    EXPECT_EQ(view.sentence()->text().toStdString(), content().sentence);
    const auto first = view.fact(0);
    EXPECT_EQ(first[0]->text(), QStringLiteral("Next date"));
    EXPECT_EQ(first[1]->text(), QStringLiteral("5 Nov"));
    EXPECT_EQ(first[2]->text(), QStringLiteral("<b>gpt-4o</b> retires · Notes"));
    // The note is shown exactly as typed, tags included, and never rendered as markup.
    EXPECT_EQ(first[2]->textFormat(), Qt::PlainText);
    EXPECT_EQ(view.fact(2)[2]->text(), QStringLiteral("Nothing touches your code"));
    // The three cards share the width.
    const int width = view.fact(0)[0]->parentWidget()->width();
    EXPECT_EQ(view.fact(1)[0]->parentWidget()->width(), width);
    EXPECT_GT(width, 250);
}

TEST(QuietView, ATitleOfWhatIsNotKnownReplacesTheAllClearAndWraps) {
    QuietView view;
    // Content is set twice, so the check covers a title replacing the all-clear on a view that was
    // already filled.
    view.setContent(content());
    QuietContent unread = content();
    unread.title = "Not checked yet: Quillmere hasn't reached your services.";
    view.setContent(unread);
    view.resize(1000, 700);
    view.show();
    EXPECT_EQ(view.title()->text().toStdString(), unread.title);
    EXPECT_EQ(view.title()->textFormat(), Qt::PlainText);
    // A long title must wrap rather than widen the view.
    EXPECT_TRUE(view.title()->wordWrap());
}

TEST(QuietView, TheLinkAsksForTheWeeksHistory) {
    QuietView view;
    int asked = 0;
    // The slot counts emissions, and one click must give exactly one.
    QObject::connect(&view, &QuietView::historyAsked, [&asked] { ++asked; });
    EXPECT_EQ(view.historyLink()->text(), QStringLiteral("See the week anyway"));
    view.historyLink()->click();
    EXPECT_EQ(asked, 1);
}

}  // namespace
}  // namespace quillmere
