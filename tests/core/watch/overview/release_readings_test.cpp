// The overview built with the release readings kept between builds is the one built from scratch: over the sample
// data and over a busy world, on the build that fills the readings, on the next one that reuses them, and after a
// release's notes changed under the same id.

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include <gtest/gtest.h>

#include "core/watch/overview/overview_builder.hpp"
#include "core/watch/sample/demo.hpp"

namespace quillmere {
namespace {

const Calendar utc = Calendar::utc();

// Finds every symbol in every app's code, at one place each.
const CodeSearchCallback findsEverything = [](const WatchedApp&, const std::vector<std::string>& symbols,
                                              const std::vector<std::string>&) {
    SymbolLocations found;
    for (const auto& symbol : symbols) found[symbol] = {CodeLocation{"src/client.ts", 12}};
    return std::optional<SymbolLocations>(found);
};

struct World {
    std::vector<WatchedApp> apps;
    WatchState state;
    std::vector<SideSignal> observations;
    Catalogue catalogue;
    Date now;
};

// The world's overview of `days` days, with `kept` readings when given.
Overview overviewOf(const World& world, int days, const CodeSearchCallback& search,
                    ReleaseReadings* kept = nullptr) {
    return OverviewBuilder::build(world.apps, world.observations, world.state, world.catalogue, world.now, days, utc,
                                  search, kept);
}

// Builds the overview from scratch, then twice with one set of kept readings; all three must agree.
void expectSameBothWays(const World& world, int days, const CodeSearchCallback& search, ReleaseReadings& kept) {
    const Overview fresh = overviewOf(world, days, search);
    const Overview filling = overviewOf(world, days, search, &kept);
    const Overview reusing = overviewOf(world, days, search, &kept);
    EXPECT_EQ(filling, fresh);
    EXPECT_EQ(reusing, fresh);
}

std::string vendorID(int index) { return "vendor-" + std::to_string(index); }

// Twelve vendors with an SDK each, four apps on three of them at "^4.2.0", and for every SDK a release every other
// day of the last three weeks; every third release removes a call.
World busyWorld() {
    World world;
    world.now = *civilDate(2026, 3, 2, 12);
    for (int v = 0; v < 12; ++v) {
        Vendor vendor;
        vendor.id = vendorID(v);
        vendor.name = "Vendor " + std::to_string(v);
        vendor.status = StatusSource{"statuspage", "https://status." + vendor.id + ".test/api/v2/summary.json",
                                     std::nullopt, std::nullopt, 300, std::nullopt, std::nullopt};
        vendor.sdks = std::vector<SDK>{{"npm", vendor.id + "-sdk", vendor.id + "/" + vendor.id + "-node"}};
        world.catalogue.vendors.push_back(vendor);

        std::vector<ChangeEntry> releases;
        for (int minor = 0; minor < 10; ++minor) {
            const std::string version = "4." + std::to_string(minor) + ".0";
            const std::string notes =
                minor % 3 == 0 ? "<h3>Breaking</h3><ul><li>\u26A0\uFE0F Removed <code>client.legacy" +
                                     std::to_string(minor) + "()</code>; use <code>client.call()</code>.</li></ul>"
                               : "<p>Bug fixes for <code>client.list()</code>.</p>";
            releases.push_back(ChangeEntry{"npm:" + vendor.id + "-sdk:v" + version, ServiceRef::vendor(vendor.id),
                                           "npm:" + vendor.id + "-sdk", version, vendor.id + "-sdk v" + version,
                                           movedBy(world.now, -std::chrono::days{20 - 2 * minor}), std::nullopt,
                                           notes});
        }
        world.state.changes["https://github.com/" + vendor.id + "/" + vendor.id + "-node/releases.atom"] = releases;
    }
    for (int a = 0; a < 4; ++a) {
        WatchedApp app;
        app.id = "app-" + std::to_string(a);
        app.name = "App " + std::to_string(a);
        for (int k = 0; k < 3; ++k) {
            const std::string id = vendorID((a * 3 + k) % 12);
            app.stack.services.push_back(UsedService{ServiceRef::vendor(id), {}, std::nullopt, Reliance::degrades, false});
            app.stack.packages.push_back(PackageUse{"npm", id + "-sdk", "^4.2.0", std::nullopt, "package.json"});
        }
        world.apps.push_back(app);
    }
    return world;
}

int breaking(const Overview& overview) {
    int count = 0;
    for (const auto& change : overview.changes) {
        if (std::holds_alternative<ChangeVerdict::BreaksYou>(change.verdict.value)) ++count;
    }
    return count;
}

TEST(ReleaseReadings, KeptReadingsGiveTheSampleOverview) {
    const DemoSnapshot demo = Demo::snapshot();
    const World world{demo.apps, demo.state, demo.observations, Catalogue::bundled(), demo.now};
    const CodeSearchCallback sampleSearch = [](const WatchedApp& app, const std::vector<std::string>& symbols,
                                               const std::vector<std::string>&) {
        return std::optional<SymbolLocations>(Demo::search(app.name, symbols));
    };
    for (const int days : {8, 14, 30, 90}) {
        SCOPED_TRACE(days);
        ReleaseReadings kept;
        expectSameBothWays(world, days, sampleSearch, kept);
        expectSameBothWays(world, days, codeNotSearched, kept);
    }
}

TEST(ReleaseReadings, KeptReadingsGiveTheBusyWorldsOverview) {
    const World world = busyWorld();
    ReleaseReadings kept;
    expectSameBothWays(world, 14, findsEverything, kept);
    const Overview built = overviewOf(world, 14, findsEverything, &kept);
    // 4 apps x 3 SDKs, each with the breaking 4.3.0, 4.6.0 and 4.9.0 newer than the app's 4.2.0.
    EXPECT_EQ(breaking(built), 36);
}

TEST(ReleaseReadings, NotesChangedUnderTheSameIdAreReadAgain) {
    World world = busyWorld();
    ReleaseReadings kept;
    expectSameBothWays(world, 14, findsEverything, kept);

    // Every release's notes now remove a call, and then none does.
    for (const std::string& notes : {std::string("<ul><li>\u26A0\uFE0F Removed <code>client.other()</code>.</li></ul>"),
                                    std::string("<p>Nothing removed.</p>")}) {
        for (auto& [feed, entries] : world.state.changes) {
            for (auto& entry : entries) entry.html = notes;
        }
        expectSameBothWays(world, 14, findsEverything, kept);
    }
    const Overview built = overviewOf(world, 14, findsEverything, &kept);
    EXPECT_EQ(breaking(built), 0);
}

TEST(ReleaseReadings, AppsSharingReleasesGetTheOverviewBuiltFromScratch) {
    // Every app on six SDKs that the next app shares half of, at versions that differ, so one release is asked for
    // by several apps in one build and judged against each app's own version.
    World world = busyWorld();
    const std::string ranges[] = {"^4.2.0", "^4.5.0", "4.0.0", "^5.0.0"};
    for (std::size_t a = 0; a < world.apps.size(); ++a) {
        auto& app = world.apps[a];
        app.stack.services.clear();
        app.stack.packages.clear();
        for (std::size_t k = 0; k < 6; ++k) {
            const std::string id = vendorID(static_cast<int>((a * 3 + k) % 12));
            app.stack.services.push_back(UsedService{ServiceRef::vendor(id), {}, std::nullopt, Reliance::degrades, false});
            app.stack.packages.push_back(PackageUse{"npm", id + "-sdk", ranges[a], std::nullopt, "package.json"});
        }
    }
    ReleaseReadings kept;
    expectSameBothWays(world, 14, findsEverything, kept);
    // The same entries, at the same addresses, with other notes: the next build reads them again.
    for (auto& [feed, entries] : world.state.changes) {
        for (auto& entry : entries) entry.html = "<ul><li>\u26A0\uFE0F Removed <code>client.other()</code>.</li></ul>";
    }
    expectSameBothWays(world, 14, findsEverything, kept);
    EXPECT_GT(breaking(overviewOf(world, 14, findsEverything, &kept)), 36);
}

TEST(ReleaseReadings, KeepsOnlyTheReleasesTheLastBuildJudged) {
    World world = busyWorld();
    ReleaseReadings kept;
    overviewOf(world, 14, findsEverything, &kept);
    // 12 SDKs with 7 releases newer than 4.2.0 (or of the last 14 days).
    EXPECT_EQ(kept.size(), 12u * 7u);

    world.apps.resize(1);
    overviewOf(world, 14, findsEverything, &kept);
    EXPECT_EQ(kept.size(), 3u * 7u);
}

TEST(ReleaseReadings, AddedReadingsJoinThoseKeptAndLeaveThemAsTheyAre) {
    World world = busyWorld();
    World oneApp = world;
    oneApp.apps.resize(1);
    ReleaseReadings kept;
    overviewOf(oneApp, 14, findsEverything, &kept);
    // Read meanwhile on a copy, from notes that have changed since under the same ids.
    ReleaseReadings copy = kept;
    for (auto& [feed, entries] : world.state.changes) {
        for (auto& entry : entries) entry.html = "<ul><li>\u26A0\uFE0F Removed <code>client.other()</code>.</li></ul>";
    }
    overviewOf(world, 14, findsEverything, &copy);
    kept.add(std::move(copy));
    EXPECT_EQ(kept.size(), 12u * 7u);
    // Whichever reading was kept for an entry, one whose notes changed is read again.
    expectSameBothWays(world, 14, findsEverything, kept);
    expectSameBothWays(oneApp, 14, findsEverything, kept);
}

}  // namespace
}  // namespace quillmere
