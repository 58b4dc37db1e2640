// The engine is driven from worker threads while the application reads it. These tests let threads call it together;
// under the thread-sanitizer build (the `tsan` preset) any unguarded access is reported and fails them.

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <future>
#include <latch>
#include <map>
#include <memory>
#include <mutex>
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

// Each body below runs this many times, and several final expectations are derived from it: the
// last round is 199.
const Date now = *civilDate(2025, 6, 1, 12);
constexpr int rounds = 200;

// Runs each body `rounds` times on its own thread, all starting together.
void together(const std::vector<std::function<void(int)>>& bodies) {
    // The latch counts one arrival per thread, and no thread enters its loop until every thread
    // has been created, so the bodies overlap as much as possible.
    std::latch start(static_cast<std::ptrdiff_t>(bodies.size()));
    std::vector<std::thread> threads;
    for (const auto& body : bodies) {
        // The thread lambda captures the latch and the body by reference; both live until the
        // joins below return.
        threads.emplace_back([&start, &body] {
            start.arrive_and_wait();
            for (int round = 0; round < rounds; ++round) body(round);
        });
    }
    // All threads are joined before returning, so the callers' final expectations see every write.
    for (auto& thread : threads) thread.join();
}

TEST(WatcherThreads, FloorsAdoptionSourceStatesAndServiceChecksTogether) {
    WatcherFixture fixture;
    Watcher& watcher = fixture.watcher;
    // Two distinct empty catalogues; adopting by round parity makes the last one adopted
    // editions[1], since 199 is odd.
    const auto editions = std::vector{std::make_shared<const Catalogue>(), std::make_shared<const Catalogue>()};
    // Each thread also reads what another one writes, so an unguarded field shows up as a race.
    together({
        [&](int round) {
            // The last round sets the floors to 199 and 398, which is what the final expectations
            // check.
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
            // The same service check is recorded each round with a time one second later. The test
            // expects the 200 records to fold into one result under the key "svc|Shop|stripe",
            // with a count of 200.
            watcher.recordServiceCheck("Shop", ServiceRef::vendor("stripe"), true, 200, now + seconds(round), 80);
        },
    });

    EXPECT_EQ(watcher.statusFloor(), rounds - 1);
    EXPECT_EQ(watcher.releasesFloor(), 2.0 * (rounds - 1));
    // (rounds - 1) % 2 is 1, the edition adopted in round 199.
    EXPECT_EQ(watcher.nextCatalogue(), editions[(rounds - 1) % 2]);
    const auto results = watcher.state().checks.at("svc|Shop|stripe");
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].count, rounds);
}

TEST(WatcherThreads, ChecksPruningCatalogueSwapsAndReadsTogether) {
    WatcherFixture fixture;
    Watcher& watcher = fixture.watcher;
    // The test expects this answer, whose last argument is 10, to serve every check, adding 10
    // bytes to the day's count each time.
    fixture.client->script("https://shop.example.com/", {answer(200, {}, "", 10)});
    const auto edition = std::make_shared<const Catalogue>();

    together({
        [&](int round) { watcher.check("https://shop.example.com/", now + seconds(round)); },
        [&](int round) { watcher.prune(now + seconds(round)); },
        [&](int round) {
            watcher.adopt(edition);
            // Every tenth round also takes the staged catalogue, so domain reader rebuilds overlap
            // the checks, the prunes and the reads.
            if (round % 10 == 0) watcher.takeStagedCatalogue();
        },
        [&](int) {
            (void)watcher.state();
            (void)watcher.bytesByDay();
            (void)watcher.domainReader();
        },
    });

    // All 200 checks of the one endpoint fold into a last result counting 200. Each prune runs
    // within seconds of now, so none of them removes it.
    EXPECT_EQ(watcher.state().checks.at("https://shop.example.com/").back().count, rounds);
    // Every check falls on the same day key, so the total is 10 bytes times 200 rounds, which is
    // 2000.
    EXPECT_EQ(watcher.bytesByDay().at(PoliteFetcher::dayKey(now, fixture.calendar)), 10 * rounds);
}

// A hosted status page that lists components only, with the API's state.
std::string componentsOnly(const std::string& apiState) {
    // Only the API component's status varies between calls; the page, its ids and the overall
    // indicator stay the same.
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
    // The status source carries the vendor's summary URL and a status role, and the changelog
    // source carries a changelog role for the same vendor.
    const WatchedSource status{acme.status.url, SourceRole::status("acme"), 300};
    const WatchedSource changelog{"https://acme.test/changelog.rss", SourceRole::changelog(ServiceRef::vendor("acme")),
                                  3600};
    const std::string feed = "<rss version=\"2.0\"><channel><item><title>New API version</title><guid>c1</guid>"
                             "</item></channel></rss>";

    together({
        // Odd rounds open an incident for the API, even rounds close it.
        [&](int round) {
            // Within this thread, ingests run in round order, so the incident opened in an odd
            // round is closed in the next even round.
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
    // Each of the 100 odd rounds opens an incident of its own. Round 199, the last, is odd, so
    // exactly one of them is left unresolved.
    EXPECT_EQ(state.incidents.size(), static_cast<std::size_t>(rounds / 2));
    EXPECT_EQ(std::count_if(state.incidents.begin(), state.incidents.end(),
                            [](const auto& entry) { return !entry.second.resolved; }),
              1);
    // Every round ingests the same item guid, so the changelog keeps a single change.
    EXPECT_EQ(state.changes.at(changelog.url).size(), 1u);
    EXPECT_TRUE(state.failing.empty());
}

// Readers keep the snapshot they took and read it at length while writers go on; what a reader holds never changes
// under it, and a later snapshot holds at least what an earlier one did.
TEST(WatcherThreads, SnapshotsAreReadWhileTheStateIsWritten) {
    WatcherFixture fixture;
    Watcher& watcher = fixture.watcher;
    const std::string endpoint = "https://shop.example.com/";
    // Gives the count of the endpoint's latest check, or 0 when it has none. A latest check with
    // no count is treated as 1.
    const auto checked = [&](const WatchState& state) {
        const auto found = state.checks.find(endpoint);
        return found == state.checks.end() || found->second.empty() ? 0 : found->second.back().count.value_or(1);
    };
    // Each call makes a reader with its own copy of `seen`, captured by value in a mutable lambda,
    // so the two readers track their progress apart.
    const auto reader = [&] {
        std::int64_t seen = 0;
        return [&, seen](int) mutable {
            const auto held = watcher.snapshot();
            const std::int64_t first = checked(*held);
            // Yielding gives the writers a chance to run between the two reads of the same
            // snapshot.
            std::this_thread::yield();
            EXPECT_EQ(checked(*held), first) << "a snapshot changed while it was held";
            EXPECT_GE(first, seen) << "a later snapshot lost checks";
            seen = first;
        };
    };
    // One writer appends a check each round while another forgets a notified item, so the state
    // changes under both readers.
    together({
        [&](int round) { watcher.stateAppend(endpoint, CheckResult{now + seconds(round), true, 200, 30, {}, {}}); },
        [&](int round) { watcher.forgetNotified({"item " + std::to_string(round)}); },
        reader(),
        reader(),
    });
    // After the joins, the 200 appends must show as a count of 200 in a fresh snapshot.
    EXPECT_EQ(checked(*watcher.snapshot()), rounds);
}

// Holds every request whose address starts with a held prefix until that prefix is let go, and counts the requests
// held under each prefix right now.
class Gate {
public:
    // Every prefix starts held with no waiting requests; the vector is taken by value so its
    // strings can be moved into the map.
    explicit Gate(std::vector<std::string> held) {
        for (auto& prefix : held) held_[std::move(prefix)] = 0;
    }

    // Runs inside a request: waits while its address is held.
    void pass(const std::string& url) {
        // A unique_lock is needed because the condition variable's wait unlocks and relocks it.
        std::unique_lock guard(lock_);
        // The first held prefix in the map's key order that starts the address decides the key.
        const auto prefix = std::find_if(held_.begin(), held_.end(),
                                         [&url](const auto& entry) { return url.starts_with(entry.first); });
        if (prefix == held_.end()) return;
        // The key is copied because release erases the entry, leaving the iterator dangling while
        // this request still waits.
        const std::string key = prefix->first;
        // The count only goes up; once a prefix is released its entry is gone, and waiting()
        // reports 0 for it.
        ++held_[key];
        // The predicate re-checks on every wakeup, so a request returns only once its own prefix
        // has been erased.
        changed_.wait(guard, [&] { return !held_.contains(key); });
    }

    int waiting(const std::string& prefix) const {
        const std::lock_guard guard(lock_);
        const auto found = held_.find(prefix);
        return found == held_.end() ? 0 : found->second;
    }

    void release(const std::string& prefix) {
        const std::lock_guard guard(lock_);
        held_.erase(prefix);
        // notify_all wakes every waiting request, and each one re-checks whether its own key is
        // still held.
        changed_.notify_all();
    }

    void releaseAll() {
        const std::lock_guard guard(lock_);
        // Letting every prefix go at once lets a stuck pass finish, so a failing test reports
        // instead of hanging.
        held_.clear();
        changed_.notify_all();
    }

private:
    mutable std::mutex lock_;
    std::condition_variable changed_;
    std::map<std::string, int> held_;
};

// Whether `condition` comes true within ten seconds.
bool eventually(const std::function<bool()>& condition) {
    // The steady clock is immune to wall-clock changes; the condition is polled every millisecond
    // until the ten-second limit.
    const auto limit = std::chrono::steady_clock::now() + seconds(10);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > limit) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// One tick is held at three network stages in turn: status fetches, a domain read and an endpoint
// check. At each stage, reads and a floor update from another thread must finish within ten
// seconds.
TEST(WatcherThreads, TheEngineAnswersOtherThreadsWhileAPassWaitsOnTheNetwork) {
    // This prefix matches the summary URL of all six vendors built below.
    const std::string status = "https://status.";
    const std::string dns = "https://dns.google/";
    const std::string health = "https://shop.example.com/health";
    Catalogue catalogue;
    WatchedApp shop;
    shop.id = "0C1D7E52-6F4B-4F4E-9A57-3B0A9C1E2D11";
    shop.name = "Shop";
    shop.domains = {"shop.example.com"};
    shop.endpoints = {health};
    // Six vendors, each with a status page source and each listed in the app's stack, so six
    // sources fall due in one pass.
    for (const std::string id : {"acme", "brightmail", "cloudnest", "datafox", "edgely", "flagpost"}) {
        Vendor vendor;
        vendor.id = id;
        vendor.name = id;
        vendor.status = StatusSource{"statuspage", status + id + ".test/api/v2/summary.json", std::nullopt,
                                     std::nullopt, 300, std::nullopt, std::nullopt};
        catalogue.vendors.push_back(vendor);
        UsedService used;
        used.service = ServiceRef::vendor(id);
        shop.stack.services.push_back(used);
    }
    WatcherFixture fixture(catalogue);
    Watcher& watcher = fixture.watcher;
    Gate gate({status, dns, health});
    // The hook runs on the thread that makes the request, so gate.pass blocks the pass itself.
    fixture.client->onRequest([&gate](const std::string& url) { gate.pass(url); });

    TickReport report;
    // The report is written by the pass thread and read only after the join.
    std::thread pass([&] { report = watcher.tick({shop}, now, std::nullopt, false, false, {}, fixture.calendar); });

    // From another thread, while the pass waits: an overview, the state, the floors and the fetcher's records.
    const auto readsWhileWaiting = [&](const std::string& stage) {
        // The reads run on a new thread. The future's destructor waits for them, so a stuck read
        // must be unblocked before this lambda returns.
        auto reading = std::async(std::launch::async, [&] {
            (void)watcher.overview({shop}, {}, now, 8, fixture.calendar);
            (void)watcher.state();
            (void)watcher.sourceStates();
            watcher.setFloors(60, 60);
        });
        const bool returned = reading.wait_for(seconds(10)) == std::future_status::ready;
        // Releasing every prefix lets both the pass and the stuck read complete, so the destructor
        // does not block forever.
        if (!returned) gate.releaseAll();
        EXPECT_TRUE(returned) << "no answer during the " << stage;
    };

    // The pass is expected to reach exactly four held status requests.
    EXPECT_TRUE(eventually([&] { return gate.waiting(status) == 4; }));
    readsWhileWaiting("fetch");
    // Six sources are due; the fetcher starts no fifth request while four are open.
    EXPECT_EQ(gate.waiting(status), 4);
    // No DNS or endpoint request has been made yet, because the pass is still in its fetch stage.
    EXPECT_EQ(fixture.client->requests().size(), 4u);
    // Once the prefix is erased, the four held requests return and the remaining two pass straight
    // through.
    gate.release(status);

    EXPECT_TRUE(eventually([&] { return gate.waiting(dns) > 0; }));
    readsWhileWaiting("domain read");
    gate.release(dns);

    // Exactly one request is expected, for the app's only endpoint.
    EXPECT_TRUE(eventually([&] { return gate.waiting(health) == 1; }));
    readsWhileWaiting("endpoint check");
    gate.release(health);

    pass.join();
    // All six status fetches are expected to count as both fetched and failed, while the pass
    // still does not report the watcher as offline.
    EXPECT_EQ(report.fetched, 6);
    EXPECT_EQ(report.failed, 6);
    EXPECT_FALSE(report.offline);
    EXPECT_EQ(watcher.state().lastTick, now);
    EXPECT_EQ(watcher.state().checks.at(health).size(), 1u);
}

}  // namespace
}  // namespace quillmere
