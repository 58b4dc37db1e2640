#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/model/screen_reads.hpp"

namespace quillmere {
namespace {

using namespace ScreenReads;

UsedService using_(ServiceRef service) {
    UsedService used;
    used.service = std::move(service);
    return used;
}

WatchedApp app(std::string id, std::string name, std::optional<std::string> stripeVersion = std::nullopt) {
    WatchedApp made;
    made.id = std::move(id);
    made.name = std::move(name);
    made.stack.services.push_back(using_(ServiceRef::vendor("stripe")));
    if (stripeVersion) {
        PackageUse package;
        package.ecosystem = "npm";
        package.name = "stripe";
        package.declared = stripeVersion;
        package.resolved = stripeVersion;
        package.file = "package.json";
        made.stack.packages.push_back(package);
    }
    return made;
}

AttentionItem item(std::string id, AttentionItem::Kind kind, Level level, std::optional<std::string> appName,
                   std::string title = "") {
    AttentionItem made;
    made.id = std::move(id);
    made.kind = kind;
    made.level = level;
    made.app = std::move(appName);
    made.title = std::move(title);
    return made;
}

ChangeAssessment release(std::string appName, std::string id, ChangeVerdict verdict,
                         std::optional<std::string> package = std::nullopt) {
    ChangeAssessment made;
    made.app = std::move(appName);
    made.change.id = std::move(id);
    made.change.service = ServiceRef::vendor("stripe");
    made.change.package = std::move(package);
    made.change.title = "Release";
    made.verdict = std::move(verdict);
    return made;
}

TEST(ScreenReads, NeedsAreTheItemsAboveInformationInOrder) {
    Overview overview;
    overview.items = {item("a", AttentionItem::Kind::change, Level::fyi, "Shop"),
                      item("b", AttentionItem::Kind::deadline, Level::thisWeek, std::nullopt),
                      item("c", AttentionItem::Kind::incident, Level::actNow, "Shop")};
    const auto found = needs(overview);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].id, "b");
    EXPECT_EQ(found[1].id, "c");
    EXPECT_TRUE(needs(std::nullopt).empty());
}

TEST(ScreenReads, TheCardNoteSaysWhatNeedsTheAppOrHowManyChangesTouchIt) {
    const WatchedApp shop = app("S", "Shop");
    const auto touching = [](std::string appName, std::string id) {
        return release(std::move(appName), std::move(id), ChangeVerdict::needsLook("look"));
    };
    Overview twoChanges;
    twoChanges.changes = {touching("Shop", "c1"), touching("Shop", "c2"), touching("Blog", "c3"),
                          release("Shop", "c4", ChangeVerdict::doesntTouch("no"))};
    Overview oneChange;
    oneChange.changes = {touching("Shop", "c1")};
    Overview withNeeds = twoChanges;
    withNeeds.items = {item("x", AttentionItem::Kind::incident, Level::actNow, "Blog", "Blog: down"),
                       item("y", AttentionItem::Kind::incident, Level::thisWeek, "Shop",
                            "Shop: Stripe is slow for Shop: checkout")};
    struct Case {
        const char* name;
        Overview overview;
        std::string note;
        std::optional<std::string> reaching = std::nullopt;
    };
    const Case cases[] = {
        {"nothing", Overview{}, "Normal"},
        {"one change", oneChange, "1 change to read"},
        {"two changes of its own", twoChanges, "2 changes to read"},
        {"the first item about the app, its name taken out", withNeeds, "Stripe is slow for checkout"},
        {"an incident reaching it that can wait", Overview{}, "Shop might be affected by GitHub",
         "Shop might be affected by GitHub"},
        {"such an incident before the changes", twoChanges, "Shop might be affected by GitHub",
         "Shop might be affected by GitHub"},
        {"an item that needs the user first", withNeeds, "Stripe is slow for checkout", "Shop might be affected by GitHub"},
    };
    const std::vector<WatchedApp> apps{shop, app("B", "Blog")};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(cardNote(shop, needs(c.overview), groups(c.overview, apps), c.reaching), c.note);
    }
}

TEST(ScreenReads, WhatReachesAnAppNowIsWordedAsTheIncidentsTitle) {
    const Date now = *civilDate(2026, 10, 28, 15, 0);
    Catalogue catalogue;
    Vendor gitHub;
    gitHub.id = "github";
    gitHub.name = "GitHub";
    gitHub.category = "code";
    catalogue.vendors.push_back(gitHub);
    const auto judged = [&now](std::string id, std::string vendor, IncidentVerdict verdict, bool componentsKnown = true,
                               std::string appName = "Shop") {
        IncidentAssessment made;
        made.app = std::move(appName);
        made.incident.id = std::move(id);
        made.incident.vendor = std::move(vendor);
        made.incident.title = "Degraded Actions";
        made.incident.started = now - std::chrono::hours(1);
        made.verdict = std::move(verdict);
        made.componentsKnown = componentsKnown;
        // A code host reaches no customers: none of these is among the needs.
        made.customerFacing = false;
        return made;
    };
    const IncidentVerdict might = IncidentVerdict::mightHave("Shop uses Actions");
    IncidentAssessment resolved = judged("gh:2", "github", might);
    resolved.incident.resolved = now - std::chrono::minutes(1);
    IncidentAssessment maintenance = judged("gh:3", "github", might);
    maintenance.incident.isMaintenance = true;
    struct Case {
        const char* what;
        std::vector<IncidentAssessment> incidents;
        std::optional<std::string> words;
    };
    const Case cases[] = {
        {"none", {}, std::nullopt},
        // Not counted (only code hosting), each says so with its word.
        {"might have, components named", {judged("gh:1", "github", might)},
         "Shop might be affected by GitHub (not counted: only code hosting)"},
        {"affecting without components", {judged("gh:1", "github", IncidentVerdict::affecting("Deploys failed"), false)},
         "GitHub is affecting it (not counted: only code hosting)"},
        {"a vendor the catalogue lacks", {judged("x:1", "acme", might)},
         "Shop might be affected by acme (not counted: only code hosting)"},
        // Still open, its verdict is out even though the vendor named no part.
        {"might have, the vendor didn't say which part", {judged("gh:1", "github", might, false)},
         "Shop might be affected by GitHub (not counted: only code hosting)"},
        {"not you", {judged("gh:1", "github", IncidentVerdict::notYou("Only Pages"))}, std::nullopt},
        {"resolved", {resolved}, std::nullopt},
        {"planned maintenance", {maintenance}, std::nullopt},
        {"another app's", {judged("gh:1", "github", might, true, "Blog")}, std::nullopt},
        {"two", {judged("gh:1", "github", might), judged("x:1", "acme", might)},
         "2 incidents open for Shop, not counted"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(reachingNow(app("S", "Shop"), c.incidents, catalogue, now), c.words);
    }
}

TEST(ScreenReads, TwoAppsWithOneNameReadWithoutFailing) {
    const std::vector<WatchedApp> apps{app("A", "Twin", "14.0.0"), app("B", "Twin", "15.0.0")};
    Overview overview;
    overview.changes = {release("Twin", "r1", ChangeVerdict::needsLook("look"), "npm:stripe")};
    IncidentAssessment assessed;
    assessed.app = "Twin";
    assessed.incident.id = "stripe:1";
    overview.incidents = {assessed};

    const auto grouped = groups(overview, apps);
    ASSERT_EQ(grouped.size(), 1u);
    EXPECT_EQ(grouped[0].current, "14.0.0") << "the first app's stack";
    EXPECT_EQ(appNamed(apps, "Twin")->id, "A");
    EXPECT_EQ(appWithId(apps, "B")->name, "Twin");
    EXPECT_EQ(incidentsFor(overview, apps[1]).size(), 1u);
    EXPECT_EQ(cardNote(apps[1], needs(overview), grouped, std::nullopt), "1 change to read");
    EXPECT_FALSE(appWithId(apps, "C"));
    EXPECT_FALSE(appNamed(apps, "twin"));
}

TEST(ScreenReads, IncidentsAreMatchedByAppNameAndId) {
    Overview overview;
    for (const char* name : {"Shop", "Blog", "Shop"}) {
        IncidentAssessment assessed;
        assessed.app = name;
        assessed.incident.id = std::string("stripe:") + std::to_string(overview.incidents.size());
        overview.incidents.push_back(assessed);
    }
    const auto shop = incidentsFor(overview, app("S", "Shop"));
    ASSERT_EQ(shop.size(), 2u);
    EXPECT_EQ(shop[0].incident.id, "stripe:0");
    EXPECT_EQ(shop[1].incident.id, "stripe:2");
    EXPECT_EQ(incident(overview, "Blog", "stripe:1")->app, "Blog");
    EXPECT_FALSE(incident(overview, "Shop", "stripe:1"));
    EXPECT_FALSE(incident(std::nullopt, "Shop", "stripe:0"));
}

TEST(ScreenReads, ServicesWatchedCountsDistinctServicesWithoutAnOverview) {
    std::vector<WatchedApp> apps{app("A", "Shop"), app("B", "Blog")};
    apps[1].stack.services.push_back(using_(ServiceRef::product("stripe", "checkout")));
    EXPECT_EQ(servicesWatched(std::nullopt, apps), 2);
    Overview overview;
    overview.servicesWatched = 7;
    EXPECT_EQ(servicesWatched(overview, apps), 7);
}

TEST(ScreenForItem, OpensTheScreenOfTheItemsKind) {
    using Kind = AttentionItem::Kind;
    struct Case {
        AttentionItem item;
        std::optional<Screen> screen;
    };
    const Case cases[] = {
        {item("incident:Shop:stripe:abc", Kind::incident, Level::actNow, "Shop"),
         Screen::incidentOf("Shop", "stripe:abc")},
        {item("incident:App:abc:def", Kind::incident, Level::actNow, "App"), Screen::incidentOf("App", "abc:def")},
        {item("incident::Shop::x", Kind::incident, Level::actNow, "Shop"), Screen::incidentOf("Shop", ":x")},
        {item("incident:App::x", Kind::incident, Level::actNow, "App"), Screen::incidentOf("App", ":x")},
        {item(":::", Kind::incident, Level::actNow, "App"), std::nullopt},
        {item("incident:Shop:x", Kind::incident, Level::actNow, std::nullopt), std::nullopt},
        {item("change:Shop:r1", Kind::change, Level::actNow, "Shop"), Screen::of(Screen::Kind::changes)},
        {item("deadline:d:2026-11-01", Kind::deadline, Level::thisWeek, std::nullopt),
         Screen::of(Screen::Kind::calendar)},
        {item("mail:shop.example", Kind::mail, Level::actNow, std::nullopt), Screen::of(Screen::Kind::needs)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item.id);
        EXPECT_EQ(screenForItem(c.item), c.screen);
    }
}

}  // namespace
}  // namespace quillmere
