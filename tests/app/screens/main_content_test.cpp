/*
 * Tests the pure functions that turn the chosen screen, the watched apps and the latest overview
 * into what the main window shows: the detail to build and its title, an app's subtitle, the
 * toolbar content, the range to write and the sheet to present. The fixture holds two apps, Shop
 * with two domains and Blog with none, and an overview with two Shop incidents. One incident is
 * from a vendor the bundled catalogue knows and one from a vendor it lacks. Most tests are tables
 * of inputs and expected outputs, and on failure they print the screen's app and incident.
 */
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/screens/main/main_content.hpp"
#include "core/model/catalogue/catalogue.hpp"
#include "support/watched_app.hpp"

namespace quillmere {
namespace {

// Builds an incident assessment tied to an app by name; across cases only the app, the vendor and
// the incident id vary, so the title is fixed.
IncidentAssessment assessment(std::string app, std::string vendor, std::string id) {
    IncidentAssessment made;
    made.app = std::move(app);
    made.incident.vendor = std::move(vendor);
    made.incident.id = std::move(id);
    made.incident.title = "Elevated error rates";
    return made;
}

struct Fixture {
    std::vector<WatchedApp> apps;
    std::optional<Overview> overview;
};

// Shop's two domains let the toolbar test check that only the first reaches the subtitle, and Blog
// stays bare.
Fixture fixture() {
    WatchedApp shop = testing::watchedApp("a1", "Shop");
    shop.domains = {"shop.example", "www.shop.example"};
    Overview overview;
    overview.incidents = {assessment("Shop", "stripe", "stripe:9"),
                          assessment("Shop", "nowhere-corp", "nowhere-corp:1")};
    return {{shop, testing::watchedApp("a2", "Blog")}, overview};
}

TEST(MainContent, EachScreenHasItsDetailAndTitle) {
    const auto [apps, overview] = fixture();
    const Catalogue& catalogue = Catalogue::bundled();
    // The expected incident title is read from the same bundled catalogue, so the test follows the
    // catalogue's spelling of the vendor name rather than fixing it here.
    const std::string stripe = catalogue.vendor("stripe")->name;
    struct Case {
        Screen screen;
        Detail detail;
        std::string title;
    };
    const std::vector<Case> cases{
        {Screen::of(Screen::Kind::overview), {DetailKind::overview, ""}, "Overview"},
        {Screen::of(Screen::Kind::needs), {DetailKind::needs, ""}, "Needs you"},
        {Screen::of(Screen::Kind::changes), {DetailKind::changes, ""}, "Changes"},
        {Screen::of(Screen::Kind::calendar), {DetailKind::calendar, ""}, "Calendar"},
        {Screen::of(Screen::Kind::history), {DetailKind::history, ""}, "History"},
        {Screen::appPage("a2"), {DetailKind::appPage, "a2"}, "Blog"},
        {Screen::incidentOf("Shop", "stripe:9"), {DetailKind::incident, "Shop", "stripe:9"}, stripe},
        // A vendor the catalogue lacks is titled by its id.
        {Screen::incidentOf("Shop", "nowhere-corp:1"), {DetailKind::incident, "Shop", "nowhere-corp:1"}, "nowhere-corp"},
        // What is no longer there falls back to the overview, untitled.
        {Screen::appPage("gone"), {DetailKind::overview, ""}, ""},
        {Screen::incidentOf("Shop", "stripe:8"), {DetailKind::overview, ""}, ""},
        {Screen::incidentOf("Blog", "stripe:9"), {DetailKind::overview, ""}, ""},
    };
    // Each case checks both functions on one screen, so a screen that falls back to the overview
    // must also lose its title.
    for (const Case& c : cases) {
        EXPECT_EQ(detailFor(c.screen, apps, overview), c.detail) << c.screen.app << " " << c.screen.incident;
        EXPECT_EQ(titleFor(c.screen, apps, overview, catalogue), c.title) << c.screen.app << " " << c.screen.incident;
    }
    // With no overview yet, even the incident the fixture holds cannot be found, so the detail
    // falls back to the overview.
    EXPECT_EQ(detailFor(Screen::incidentOf("Shop", "stripe:9"), apps, std::nullopt), (Detail{DetailKind::overview, ""}))
        << "before the first refresh there is no incident to show";
}

// The subtitle joins the first domain and "repo granted" with a middle dot; either part may be
// missing, and with neither it is empty.
TEST(MainContent, AnAppsSubtitleNamesItsFirstDomainAndAGrantedRepository) {
    WatchedApp app = testing::watchedApp("a1", "Shop");
    EXPECT_EQ(appSubtitle(app, false), "");
    EXPECT_EQ(appSubtitle(app, true), "repo granted");
    app.domains = {"shop.example", "shop.example.org"};
    EXPECT_EQ(appSubtitle(app, true), "shop.example · repo granted");
    EXPECT_EQ(appSubtitle(app, false), "shop.example");
}

TEST(MainContent, TheToolbarOffersTheRangeOnOverviewAndAppPagesAndLeavingOnlyInSampleData) {
    const Fixture f = fixture();
    // Only app a1 counts as having a granted repository, so Shop's subtitle carries "repo
    // granted".
    const auto granted = [](const std::string& id) { return id == "a1"; };
    const auto toolbar = [&](const Screen& screen, bool demo, bool shot) {
        return toolbarFor(screen, f.apps, f.overview, Catalogue::bundled(), demo, shot, granted);
    };
    EXPECT_EQ(toolbar(Screen::appPage("a1"), false, false),
              (ToolbarContent{"Shop", "shop.example · repo granted", false, true}));
    // An app page for a removed app keeps the range but has an empty title and subtitle.
    EXPECT_EQ(toolbar(Screen::appPage("gone"), false, false), (ToolbarContent{"", "", false, true}))
        << "still an app screen";
    // The third field, the offer to leave sample data, appears only in demo mode and is withdrawn
    // when the fifth argument to toolbarFor is true, as the second call shows.
    EXPECT_EQ(toolbar(Screen::of(Screen::Kind::overview), true, false), (ToolbarContent{"Overview", "", true, true}));
    EXPECT_EQ(toolbar(Screen::of(Screen::Kind::overview), true, true), (ToolbarContent{"Overview", "", false, true}));
    for (const auto kind : {Screen::Kind::needs, Screen::Kind::changes, Screen::Kind::calendar, Screen::Kind::history})
        EXPECT_FALSE(toolbar(Screen::of(kind), true, false).range);
    EXPECT_FALSE(toolbar(Screen::incidentOf("Shop", "stripe:9"), false, false).range);
    EXPECT_EQ(toolbar(Screen::incidentOf("Shop", "stripe:9"), false, false).subtitle, "");
}

// rangeToWrite returns its second argument when it differs from the first and nullopt when they
// match, e.g. (8, 30) gives 30 but (30, 30) gives nothing.
TEST(MainContent, PickingARangeWritesOnlyAChangedOne) {
    EXPECT_EQ(rangeChoices, (std::array<int, 3>{8, 30, 90}));
    EXPECT_EQ(rangeToWrite(8, 30), 30);
    EXPECT_EQ(rangeToWrite(90, 8), 8);
    EXPECT_EQ(rangeToWrite(30, 30), std::nullopt);
}

// sheetToPresent presents nothing while a sheet is open, and when both sheets are asked for,
// addApp comes first.
TEST(MainContent, OneSheetIsUpAtATimeAndTheOtherWaits) {
    struct Case {
        bool addApp;
        bool background;
        std::optional<Sheet> open;
        std::optional<Sheet> next;
    };
    const std::vector<Case> cases{
        {false, false, std::nullopt, std::nullopt},
        {true, false, std::nullopt, Sheet::addApp},
        {false, true, std::nullopt, Sheet::background},
        {true, true, std::nullopt, Sheet::addApp},
        {true, true, Sheet::addApp, std::nullopt},
        {true, false, Sheet::background, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(sheetToPresent(c.addApp, c.background, c.open), c.next);
}

}  // namespace
}  // namespace quillmere
