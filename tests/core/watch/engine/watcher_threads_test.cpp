// The engine is driven from worker threads while the application reads it. These tests let threads call it together;
// under the thread-sanitizer build (the `tsan` preset) any unguarded access is reported and fails them.

#include <algorithm>
#include <chrono>
#include <functional>
#include <latch>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "watcher_fixture.hpp"

namespace quillmere {
namespace {

using std::chrono::seconds;
using test_support::answer;
using test_support::WatcherFixture;

const Date now = *civilDate(2025, 6, 1, 12);
constexpr int rounds = 200;

// Runs each body `rounds` times on its own thread, all starting together.
void together(const std::vector<std::function<void(int)>>& bodies) {
    std::latch start(static_cast<std::ptrdiff_t>(bodies.size()));
    std::vector<std::thread> threads;
    for (const auto& body : bodies) {
        threads.emplace_back([&start, &body] {
            start.arrive_and_wait();
            for (int round = 0; round < rounds; ++round) body(round);
        });
    }
    for (auto& thread : threads) thread.join();
}

TEST(WatcherThreads, FloorsAdoptionSourceStatesAndServiceChecksTogether) {
    WatcherFixture fixture;
    Watcher& watcher = fixture.watcher;
    const auto editions = std::vector{std::make_shared<const Catalogue>(), std::make_shared<const Catalogue>()};
    // Each thread also reads what another one writes, so an unguarded field shows up as a race.
    together({
        [&](int round) {
            watcher.setFloors(round, 2.0 * round);
            (void)watcher.state();
        },
        [&](int round) {
            watcher.adopt(editions[round % 2]);
            (void)watcher.statusFloor();
            (void)watcher.releasesFloor();
        },
        [&](int) {
            (void)watcher.sourceStates();
            (void)watcher.nextCatalogue();
        },
        [&](int round) {
            watcher.recordServiceCheck("Shop", ServiceRef::vendor("stripe"), true, 200, now + seconds(round), 80);
        },
    });

    EXPECT_EQ(watcher.statusFloor(), rounds - 1);
    EXPECT_EQ(watcher.releasesFloor(), 2.0 * (rounds - 1));
    EXPECT_EQ(watcher.nextCatalogue(), editions[(rounds - 1) % 2]);
    const auto results = watcher.state().checks.at("svc|Shop|stripe");
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].count, rounds);
}

TEST(WatcherThreads, ChecksPruningCatalogueSwapsAndReadsTogether) {
    WatcherFixture fixture;
    Watcher& watcher = fixture.watcher;
    fixture.client->script("https://shop.example.com/", {answer(200, {}, "", 10)});
    const auto edition = std::make_shared<const Catalogue>();

    together({
        [&](int round) { watcher.check("https://shop.example.com/", now + seconds(round)); },
        [&](int round) { watcher.prune(now + seconds(round)); },
        [&](int round) {
            watcher.adopt(edition);
            if (round % 10 == 0) watcher.takeStagedCatalogue();
        },
        [&](int) {
            (void)watcher.state();
            (void)watcher.bytesByDay();
            (void)watcher.domainReader();
        },
    });

    EXPECT_EQ(watcher.state().checks.at("https://shop.example.com/").back().count, rounds);
    EXPECT_EQ(watcher.bytesByDay().at(PoliteFetcher::dayKey(now, fixture.calendar)), 10 * rounds);
}

// A hosted status page that lists components only, with the API's state.
std::string componentsOnly(const std::string& apiState) {
    return R"({"page":{"id":"y2j98763l56x","name":"Acme","url":"https://status.acme.test"},"components":[)"
           R"({"id":"b13yz5g2cw10","name":"API","status":")" +
           apiState + R"(","group":false}],"status":{"indicator":"none","description":"All Systems Operational"}})";
}

TEST(WatcherThreads, IngestWhileTheStateIsReadPrunedAndTheCatalogueSwapped) {
    Catalogue catalogue;
    Vendor acme;
    acme.id = "acme";
    acme.status.kind = "statuspage";
    acme.status.url = "https://status.acme.test/api/v2/summary.json";
    catalogue.vendors = {acme};
    WatcherFixture fixture(catalogue);
    Watcher& watcher = fixture.watcher;
    const auto edition = std::make_shared<const Catalogue>(catalogue);
    const WatchedSource status{acme.status.url, SourceRole::status("acme"), 300};
    const WatchedSource changelog{"https://acme.test/changelog.rss", SourceRole::changelog(ServiceRef::vendor("acme")),
                                  3600};
    const std::string feed = "<rss version=\"2.0\"><channel><item><title>New API version</title><guid>c1</guid>"
                             "</item></channel></rss>";

    together({
        // Odd rounds open an incident for the API, even rounds close it.
        [&](int round) {
            watcher.ingest(status, componentsOnly(round % 2 ? "major_outage" : "operational"), now + seconds(round));
        },
        [&](int round) { watcher.ingest(changelog, feed, now + seconds(round)); },
        [&](int round) {
            watcher.prune(now + seconds(round));
            (void)watcher.state();
        },
        [&](int round) {
            watcher.adopt(edition);
            if (round % 10 == 0) watcher.takeStagedCatalogue();
        },
    });

    const WatchState state = watcher.state();
    EXPECT_EQ(state.incidents.size(), static_cast<std::size_t>(rounds / 2));
    EXPECT_EQ(std::count_if(state.incidents.begin(), state.incidents.end(),
                            [](const auto& entry) { return !entry.second.resolved; }),
              1);
    EXPECT_EQ(state.changes.at(changelog.url).size(), 1u);
    EXPECT_TRUE(state.failing.empty());
}

}  // namespace
}  // namespace quillmere
