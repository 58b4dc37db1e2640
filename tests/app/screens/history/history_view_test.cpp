/*
 * Checks the history screen against the demo snapshot: each test builds a Sample, hands
 * HistoryView a callback that returns its inputs, and reads the range, day labels, bars, lane
 * marks and card back off the widgets. Because the view calls that callback again on refresh(),
 * tests change sample.inputs and then refresh to see the new state. historyContent is also called
 * directly, without widgets, to check the legend and that the output does not depend on the
 * process time zone, which ZoneSetting switches for the length of a scope.
 */
#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include "app/screens/history/history_card.hpp"
#include "app/screens/history/history_chart.hpp"
#include "app/screens/history/history_view.hpp"
#include "app/screens/pieces/plain_tool_tip.hpp"
#include "app/screens/pieces/text_pieces.hpp"
#include "app/screens/shots/sample_shots.hpp"
#include "core/model/catalogue/catalogue.hpp"
#include "core/watch/sample/demo.hpp"

namespace quillmere {
namespace {

// Members are initialised in declaration order, and overview and inputs both read snapshot, so
// snapshot must stay first. The 8 given to sampleOverview goes with the eight day labels, Wed 21
// to Wed 28, that the first test expects.
struct Sample {
    DemoSnapshot snapshot = Demo::snapshot();
    Overview overview = sampleOverview(snapshot, 8, Calendar::utc());
    HistoryInputs inputs = sampleHistoryInputs(snapshot, overview);
};

// Returns the incident ids of the outlined bars, in the chart's bar order. An empty result means
// nothing is outlined.
std::vector<std::string> outlined(const HistoryChart& chart) {
    std::vector<std::string> found;
    for (const IncidentBar* bar : chart.bars())
        if (bar->outlined()) found.push_back(bar->mark().incident);
    return found;
}

// The process's own time zone, set for the life of the value.
class ZoneSetting {
public:
    // TZ is saved only when it is set, so the destructor can tell "was absent" from "had a value".
    // setenv with overwrite 1 replaces any current value, and tzset makes the C library read TZ
    // again.
    explicit ZoneSetting(const char* zone) {
        if (const char* old = std::getenv("TZ")) before_ = old;
        ::setenv("TZ", zone, 1);
        ::tzset();
    }
    // Puts TZ back exactly as it was: restored when it existed before, removed when it did not,
    // then tzset again so later time calls see the old zone.
    ~ZoneSetting() {
        if (before_)
            ::setenv("TZ", before_->c_str(), 1);
        else
            ::unsetenv("TZ");
        ::tzset();
    }

private:
    // Empty when TZ was not set at construction.
    std::optional<std::string> before_;
};

TEST(HistoryView, ShowsTheSampleWeekInUtc) {
    Sample sample;
    // The lambda captures sample by reference, so every refresh reads the current sample.inputs.
    // The sample must outlive the view.
    HistoryView view([&sample] { return sample.inputs; });
    view.resize(1000, 800);
    view.show();

    // The range runs from 21 to 28 October inclusive, which matches the eight day labels checked
    // next.
    EXPECT_EQ(view.range()->text(), QStringLiteral("21 October \u2013 28 October \u00B7 UTC"));
    std::vector<std::string> days;
    for (const QString& day : view.chart()->dayLabels()) days.push_back(day.toStdString());
    EXPECT_EQ(days, (std::vector<std::string>{"Wed 21", "Thu 22", "Fri 23", "Sat 24", "Sun 25", "Mon 26", "Tue 27",
                                              "Wed 28"}));
    // The cloud provider's incident ended before the window: four are counted and drawn.
    EXPECT_EQ(view.title()->text().toStdString().rfind("4 vendor incidents this week; ", 0), 0U)
        << view.title()->text().toStdString();
    std::vector<std::string> bars;
    for (const IncidentBar* bar : view.chart()->bars()) bars.push_back(bar->mark().incident);
    EXPECT_EQ(bars.size(), 4U);
    EXPECT_EQ(std::count_if(bars.begin(), bars.end(), [](const auto& id) { return id.rfind("google-cloud:", 0) == 0; }),
              0);
    std::vector<std::string> side;
    for (const LaneMark* mark : view.chart()->marks()) side.push_back(mark->mark().tooltip);
    EXPECT_EQ(side, (std::vector<std::string>{"Your summaries check failed 12 times", "stripe v23.0.1"}));

    // The card's vendor name comes from the bundled catalogue rather than a literal, so the test
    // follows whatever display name the catalogue holds.
    const std::string github = vendorName("github", &Catalogue::bundled());
    // 18:48 to 18:57 is nine minutes, the same figure the status line reports.
    EXPECT_EQ(view.card()->title()->text().toStdString(), github + " \u00B7 Mon 26 Oct \u00B7 18:48\u201318:57 UTC");
    EXPECT_EQ(view.card()->status()->text(), QStringLiteral("Minor \u00B7 resolved after 9 minutes"));
    EXPECT_TRUE(outlined(*view.chart()).empty()) << "the card's default choice is not outlined";
    // findChildren searches all descendants by default. Every label must be plain text so outside
    // strings are never read as markup.
    for (const QLabel* label : view.findChildren<QLabel*>()) EXPECT_EQ(label->textFormat(), Qt::PlainText);
}

// Every bar takes a mark the legend names; the sample's code-host incidents, not counted, have their own, never the
// mark of "not you".
TEST(HistoryView, EveryBarTakesAMarkTheLegendNamesAndOneNotCountedHasItsOwn) {
    Sample sample;
    // std::nullopt passes no selection. Only the model is built, with no widgets.
    const HistoryContent content = historyContent(sample.inputs, std::nullopt);
    const std::vector<LegendEntry> legend = historyLegend();
    // Gives the first legend entry with the given colour, or legend.end() when no entry has it.
    const auto named = [&legend](Theme::Colour colour) {
        return std::find_if(legend.begin(), legend.end(), [colour](const LegendEntry& entry) {
            return entry.colour == colour;
        });
    };
    int notCounted = 0;
    for (const HistoryLane& lane : content.lanes) {
        // Only the remaining lanes' marks are held to the legend here.
        if (lane.title == "Your side" || lane.title == "Releases you use") continue;
        for (const HistoryMark& mark : lane.marks) {
            ASSERT_NE(named(mark.colour), legend.end()) << mark.accessibleName;
            // A mark is recognised as not counted by that phrase in its accessible name. Other
            // marks only need a colour the legend names.
            if (mark.accessibleName.find("not counted") == std::string::npos) continue;
            ++notCounted;
            EXPECT_EQ(named(mark.colour)->label, "Not counted") << mark.accessibleName;
        }
    }
    // Requires at least one not-counted mark, so the label check above actually ran.
    EXPECT_GE(notCounted, 1);
}

TEST(HistoryView, ClickingABarOutlinesItAndMovesTheCardAcrossRefreshes) {
    Sample sample;
    HistoryView view([&sample] { return sample.inputs; });
    view.resize(1000, 800);
    view.show();
    IncidentBar* anthropic = nullptr;
    for (IncidentBar* bar : view.chart()->bars())
        if (bar->mark().incident.rfind("anthropic:", 0) == 0) anthropic = bar;
    ASSERT_NE(anthropic, nullptr);
    EXPECT_EQ(anthropic->toolTip(), plainToolTip(QStringLiteral("Elevated errors for Claude Sonnet 5.5")));
    // The phrase starts at an index equal to the vendor name's length, which means the accessible
    // name begins with the vendor name, followed directly by the title and the day.
    EXPECT_EQ(anthropic->accessibleName().toStdString().find(", Elevated errors for Claude Sonnet 5.5, Tue 27, "),
              vendorName("anthropic", &Catalogue::bundled()).size());
    const std::string id = anthropic->mark().incident;

    // A click selects the bar. The selection, the outline and the card must all agree on its id.
    QTest::mouseClick(anthropic, Qt::LeftButton);
    EXPECT_EQ(view.selected(), id);
    EXPECT_EQ(outlined(*view.chart()), (std::vector<std::string>{id}));
    EXPECT_EQ(view.card()->card()->incident, id);
    EXPECT_NE(view.card()->title()->text().indexOf(QStringLiteral("Tue 27 Oct \u00B7 09:14\u201309:56 UTC")), -1);

    // refresh re-reads the same inputs, and the selection is kept by incident id across the
    // rebuild.
    view.refresh();
    EXPECT_EQ(outlined(*view.chart()), (std::vector<std::string>{id}));
    EXPECT_EQ(view.card()->card()->incident, id);

    // Once the incident has left the window there is no card.
    sample.inputs.now = sample.snapshot.now + std::chrono::days(20);
    // Twenty days after the snapshot, an incident from 27 October falls outside an eight-day
    // window ending at the new now.
    view.refresh();
    EXPECT_TRUE(view.card()->isHidden());
    EXPECT_TRUE(view.chart()->bars().empty());
}

TEST(HistoryView, TheCardLinkOpensOnlyWebPages) {
    Sample sample;
    HistoryView view([&sample] { return sample.inputs; });
    // The view only emits openAsked with the address; the spy counts those requests.
    QSignalSpy opened(&view, &HistoryView::openAsked);
    ASSERT_FALSE(view.card()->link()->isHidden());
    // With nothing selected, the card shows its default incident, whose address is an https page.
    view.card()->link()->click();
    ASSERT_EQ(opened.count(), 1);
    EXPECT_EQ(opened.at(0).at(0).toUrl(), QUrl(QStringLiteral("https://www.githubstatus.com/incidents/f1vvv30224wd")));

    // Every incident gets the file address, so whichever one the card shows has it.
    for (IncidentAssessment& assessment : sample.inputs.incidents) assessment.incident.url = "file:///etc/passwd";
    view.refresh();
    EXPECT_TRUE(view.card()->link()->isHidden());
    // Clicking the hidden link emits nothing, so the count stays at the one earlier request.
    view.card()->link()->click();
    EXPECT_EQ(opened.count(), 1);
}

TEST(HistoryView, TooltipsShowOutsideTextAsWritten) {
    Sample sample;
    for (IncidentAssessment& assessment : sample.inputs.incidents) assessment.incident.title = "<b>Outage</b> & more";
    for (SideSignal& signal : sample.inputs.observations) signal.detail = "<i>12</i> failed";
    HistoryView view([&sample] { return sample.inputs; });
    ASSERT_FALSE(view.chart()->bars().empty());
    ASSERT_FALSE(view.chart()->marks().empty());
    // Both sides go through plainToolTip, so the test checks that the raw text reaches the tooltip
    // helper, not how that helper escapes it.
    EXPECT_EQ(view.chart()->bars().front()->toolTip(), plainToolTip(QStringLiteral("<b>Outage</b> & more")));
    EXPECT_EQ(view.chart()->marks().front()->toolTip(), plainToolTip(QStringLiteral("<i>12</i> failed")));
    // The tag must never appear verbatim in the tooltip.
    EXPECT_FALSE(view.chart()->bars().front()->toolTip().contains(QStringLiteral("<b>")));
}

TEST(HistoryView, TextsAreTheSameInEveryLocalZone) {
    Sample sample;
    std::vector<HistoryContent> contents;
    // These two zones are roughly a day apart, so any day label computed in local time would
    // differ between them.
    for (const char* zone : {"Pacific/Auckland", "America/Los_Angeles"}) {
        // The setting lasts only for this iteration; TZ is restored before the next zone is set.
        const ZoneSetting setting(zone);
        // Confirms the zone change took effect before the content is built.
        ASSERT_EQ(Calendar::current().timeZone(), zone);
        contents.push_back(historyContent(sample.inputs, std::nullopt));
    }
    EXPECT_EQ(contents[0], contents[1]);
    // The first day matches the UTC label from the first test.
    EXPECT_EQ(contents[0].days.front(), "Wed 21");
}

}  // namespace
}  // namespace quillmere
