/*
 * Tests the sidebar's pure content functions: the screen rows and their badges, the count of
 * changes that matter, where the selection lands, trimming app strips to recent days, dimming, and
 * the footer text. Small helpers build strip days, change groups and badge lists so each test
 * compares plain values. The last test runs the bundled demo snapshot through sampleOverview and
 * Strip::days into sidebarContent. It then checks the assembled result against the separate
 * functions it combines.
 */
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/model/banner_rules.hpp"
#include "app/model/screen_reads.hpp"
#include "app/screens/shots/sample_shots.hpp"
#include "app/screens/sidebar/sidebar_content.hpp"
#include "core/model/catalogue/catalogue.hpp"
#include "core/watch/overview/strip.hpp"
#include "core/watch/sample/demo.hpp"
#include "support/watched_app.hpp"

namespace quillmere {
namespace {

// Each day is `index` days after a default Date and has its own label, so equality comparisons
// catch days that are reordered or dropped.
StripDay day(int index, DayState state = DayState::normal) {
    return StripDay{Date{} + std::chrono::days(index), state, "day " + std::to_string(index)};
}

// days(3) gives day(0), day(1), day(2): oldest first, all in the normal state.
std::vector<StripDay> days(int count) {
    std::vector<StripDay> made;
    for (int i = 0; i < count; ++i) made.push_back(day(i));
    return made;
}

// Only the verdict is set, since changesForYou is tested on verdicts alone.
ChangeGroup group(ChangeVerdict verdict) {
    ChangeGroup made;
    made.verdict = std::move(verdict);
    return made;
}

// Badges in row order, so a whole row list can be checked in one expectation.
std::vector<std::optional<int>> badges(const std::vector<ScreenRow>& rows) {
    std::vector<std::optional<int>> shown;
    for (const auto& row : rows) shown.push_back(row.badge);
    return shown;
}

TEST(SidebarContent, TheFiveScreensCarryACountOnlyWhenThereIsSomethingToCount) {
    const auto rows = screenRows(3, 2);
    std::vector<std::string> titles;
    std::vector<std::string> symbols;
    for (const auto& row : rows) {
        titles.push_back(row.title);
        symbols.push_back(row.symbol);
    }
    EXPECT_EQ(titles, (std::vector<std::string>{"Overview", "Needs you", "Changes", "Calendar", "History"}));
    EXPECT_EQ(symbols, (std::vector<std::string>{"square.grid.2x2", "exclamationmark.circle", "arrow.triangle.branch",
                                                 "calendar", "clock"}));
    // Rows carry their Screen value, so choosing a row names the screen without matching on
    // titles.
    EXPECT_EQ(rows[2].screen, Screen::of(Screen::Kind::changes));
    // The first count, 3, lands on "Needs you" and the second, 2, on "Changes". Overview, Calendar
    // and History carry no badge, and a zero count gives no badge rather than a 0.
    EXPECT_EQ(badges(rows), (std::vector<std::optional<int>>{std::nullopt, 3, 2, std::nullopt, std::nullopt}));
    EXPECT_EQ(badges(screenRows(0, 0)), std::vector<std::optional<int>>(5, std::nullopt));
}

TEST(SidebarContent, OnlyChangesThatBreakTheAppOrNeedALookAreCounted) {
    const std::vector<ChangeGroup> groups{group(ChangeVerdict::needsLook("new major")),
                                          group(ChangeVerdict::doesntTouch("unused")),
                                          group(ChangeVerdict::breaksYou("removed", "Stripe.x", {})),
                                          group(ChangeVerdict::doesntTouch("unused"))};
    // Of the four groups, the needsLook and breaksYou verdicts count and the two doesntTouch
    // verdicts do not, giving 2.
    EXPECT_EQ(changesForYou(groups), 2);
    // Groups that only touch unused parts give 0.
    EXPECT_EQ(changesForYou({groups[1], groups[3]}), 0);
}

TEST(SidebarContent, TheSelectionFollowsTheScreenAndAnIncidentSelectsItsApp) {
    const std::vector<WatchedApp> apps{testing::watchedApp("a1", "Shop"), testing::watchedApp("a2", "Blog")};
    struct Case {
        Screen screen;
        std::optional<Screen> selection;
    };
    // An incident selects the page of the app whose name matches exactly. "Blog" maps to a2, while
    // "Gone" matches no app and lowercase "shop" does not match "Shop", so both leave nothing
    // selected.
    const std::vector<Case> cases{
        {Screen::of(Screen::Kind::overview), Screen::of(Screen::Kind::overview)},
        {Screen::of(Screen::Kind::history), Screen::of(Screen::Kind::history)},
        {Screen::appPage("a2"), Screen::appPage("a2")},
        // An app page whose app has gone still names that app: no row carries the tag, so none is lit.
        {Screen::appPage("gone"), Screen::appPage("gone")},
        {Screen::incidentOf("Blog", "stripe:1"), Screen::appPage("a2")},
        {Screen::incidentOf("Gone", "stripe:1"), std::nullopt},
        {Screen::incidentOf("shop", "stripe:1"), std::nullopt},
    };
    // Streaming the screen's app names the failing case.
    for (const Case& c : cases) EXPECT_EQ(sidebarSelection(c.screen, apps), c.selection) << c.screen.app;
}

TEST(SidebarContent, AppRowsShowTheFourMostRecentDays) {
    // Eight days keep the last four, day(4) to day(7). Four or fewer come back unchanged, and an
    // empty list stays empty.
    EXPECT_EQ(recentDays(days(8)), (std::vector<StripDay>{day(4), day(5), day(6), day(7)}));
    EXPECT_EQ(recentDays(days(4)), days(4));
    EXPECT_EQ(recentDays(days(2)), days(2));
    EXPECT_TRUE(recentDays({}).empty());
}

TEST(SidebarContent, OnlyTheOfflineBannerDimsTheStrips) {
    // Only an offline banner dims the strips. Wake and info banners do not, and neither does
    // having no banner.
    EXPECT_TRUE(stripsDimmed(Banner{Banner::Kind::offline, "No connection."}));
    EXPECT_FALSE(stripsDimmed(Banner{Banner::Kind::wake, "Caught up."}));
    EXPECT_FALSE(stripsDimmed(Banner{Banner::Kind::info, "GitHub refused the token."}));
    EXPECT_FALSE(stripsDimmed(std::nullopt));
}

TEST(SidebarContent, TheFooterCountsServicesAndThoseUncheckedAndNamesTheLastPass) {
    struct Case {
        bool sample;
        int services;
        int unchecked;
        std::optional<std::string> lastPass;
        std::string footer;
    };
    // The sample footer always writes "services", even for 1, and shows no time. The watching
    // footer says "service" for exactly 1, shows "—" without a last pass, and adds "· N unchecked"
    // only when N is above zero.
    const std::vector<Case> cases{
        {true, 23, 0, "09:41", "Sample data · 23 services"},
        {true, 1, 0, std::nullopt, "Sample data · 1 services"},
        {false, 1, 0, "14:05", "Watching 1 service · 14:05"},
        {false, 0, 0, "14:05", "Watching 0 services · 14:05"},
        {false, 12, 0, std::nullopt, "Watching 12 services · —"},
        {false, 22, 3, "14:05", "Watching 22 services · 3 unchecked · 14:05"},
        {false, 22, 22, std::nullopt, "Watching 22 services · 22 unchecked · —"},
    };
    for (const Case& c : cases) EXPECT_EQ(sidebarFooter(c.sample, c.services, c.unchecked, c.lastPass), c.footer);
}

TEST(SidebarContent, TheFootersTimeIsTheLastReadNeverAPassThatReadNothing) {
    // civilDate gives an optional; the fixed date 14 Dec at 15:00 keeps the day arithmetic below
    // predictable.
    const Date now = *civilDate(2026, 12, 14, 15, 0);
    SidebarInputs inputs;
    inputs.servicesWatched = 2;
    inputs.servicesUnchecked = 2;
    inputs.now = now;
    // With no lastRead the footer ends in a dash, even though services are counted.
    EXPECT_TRUE(sidebarContent(inputs).footer.ends_with(" · —")) << "nothing was ever read";
    // Five minutes before now is the same day, so only the clock time is shown.
    inputs.lastRead = now - std::chrono::minutes(5);
    EXPECT_EQ(sidebarContent(inputs).footer, "Watching 2 services · 2 unchecked · " + clockText(*inputs.lastRead));
    // Twenty days before 14 Dec is 24 Nov. A read on another day appends " on" and its day and
    // month.
    inputs.lastRead = now - std::chrono::days(20);
    EXPECT_TRUE(sidebarContent(inputs).footer.ends_with(clockText(*inputs.lastRead) + " on 24 Nov"))
        << "a read of another day names its day: " << sidebarContent(inputs).footer;
}

TEST(SidebarContent, TheSampleDataShowsItsAppsBadgesAndFooter) {
    const auto sample = Demo::snapshot();
    // The overview is built over sidebarStripDays days in UTC. Each app gets its full strip here,
    // so the test can see sidebarContent trim it.
    const auto overview = sampleOverview(sample, sidebarStripDays, Calendar::utc());
    SidebarInputs inputs;
    inputs.screen = Screen::of(Screen::Kind::needs);
    for (const auto& app : sample.apps)
        inputs.apps.push_back({app, Strip::days(app.name, overview.incidents, Catalogue::bundled(),
                                                sidebarStripDays, sample.now, Calendar::utc())});
    inputs.needs = static_cast<int>(ScreenReads::needs(overview).size());
    inputs.groups = ScreenReads::groups(overview, sample.apps);
    inputs.isDemo = true;
    inputs.lastRead = sample.now;
    inputs.servicesWatched = overview.servicesWatched;
    // An offline banner, so the content should come out dimmed.
    inputs.banner = Banner{Banner::Kind::offline, "No connection."};

    const SidebarContent content = sidebarContent(inputs);
    std::vector<std::string> names;
    for (const auto& row : content.apps) {
        names.push_back(row.name);
        ASSERT_EQ(row.days.size(), 4u) << row.name;
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Brambleton", "Wrenmoor Photo", "Cobbleway", "Dunnacott"}));
    // The first app's row holds the last four of its input days, in their original order.
    EXPECT_EQ(content.apps[0].days, std::vector<StripDay>(inputs.apps[0].days.end() - 4, inputs.apps[0].days.end()));
    EXPECT_EQ(content.apps[1].id, "demo-wrenmoor");
    EXPECT_TRUE(content.dimmed);
    // The needs screen, when shown, is also the selection.
    EXPECT_EQ(content.selection, Screen::of(Screen::Kind::needs));
    EXPECT_GT(inputs.needs, 0);
    EXPECT_EQ(content.screens[1].badge, inputs.needs);
    EXPECT_EQ(content.screens[2].badge, changesForYou(inputs.groups));
    // In sample mode lastRead is set, but the footer still shows only the service count.
    EXPECT_EQ(content.footer, "Sample data · " + std::to_string(overview.servicesWatched) + " services");
}

}  // namespace
}  // namespace quillmere
