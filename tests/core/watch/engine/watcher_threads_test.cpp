// The engine is driven from worker threads while the application reads it. These tests let threads call it together;
// under the thread-sanitizer build (the `tsan` preset) any unguarded access is reported and fails them.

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
using testing_support::answer;
using testing_support::WatcherFixture;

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
    EXPECT_EQ(watcher.bytesByDay().at(PoliteFetcher::dayKey(now)), 10 * rounds);
}

}  // namespace
}  // namespace quillmere
