/*
 * Drives the watch engine's endpoint and service checks through WatcherFixture. Its scripted
 * client answers each URL from a queue of outcomes, and its steady clock moves only when a test
 * advances it. Each case builds a fresh fixture, scripts answers and calls check,
 * recordServiceCheck or addBytes. It then compares the recorded checks, the returned EndpointCheck
 * and the per-day byte counts against exact values. The tests also pin down when consecutive
 * results join into one record, and that two checks can wait on the network together.
 */
#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "watcher_fixture.hpp"

namespace quillmere {
namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;
using test_support::answer;
using test_support::failure;
using test_support::ScriptedClient;
using test_support::WatcherFixture;

const Date now = *civilDate(2025, 6, 1, 12);
const std::string endpoint = "https://shop.example.com/health";

// Builds an unjoined record, whose last two fields stay empty; a joined record, as the half-hour
// test expects, carries the run's first time and its count there.
CheckResult single(Date at, bool ok, std::optional<int> status, std::int64_t ms) {
    return CheckResult{at, ok, status, ms, std::nullopt, std::nullopt};
}

TEST(EndpointCheck, RecordsWhatAHeadRequestCameTo) {
    struct Case {
        const char* name;
        HTTPResult outcome;
        std::vector<CheckResult> recorded;
        std::string problem;
        std::int64_t bytes;
    };
    // 200 and 399 pass while 400 and 503 fail, keeping their status. Time-outs, unknown hosts and
    // TLS errors fail with no status and their own problem text. Offline and a lost connection
    // leave no record and report offline. Only answers count bytes, from the answer's fourth
    // argument.
    const Case cases[] = {
        {"200 passes", answer(200, {}, "", 512), {single(now, true, 200, 250)}, "", 512},
        {"399 passes", answer(399, {}, "", 0), {single(now, true, 399, 250)}, "", 0},
        {"400 fails with its status", answer(400, {}, "bad", 3), {single(now, false, 400, 250)}, "", 3},
        {"503 fails with its status", answer(503, {}, "", 120), {single(now, false, 503, 250)}, "", 120},
        {"a time-out fails without status", failure(TransportErrorKind::timedOut, 28),
         {single(now, false, std::nullopt, 250)}, "timed out", 0},
        {"a host that cannot be found fails, it is not offline", failure(TransportErrorKind::hostNotFound, 6),
         {single(now, false, std::nullopt, 250)}, "host not found", 0},
        {"a refused secure connection fails", failure(TransportErrorKind::tls, 60),
         {single(now, false, std::nullopt, 250)}, "network error 60", 0},
        {"an offline machine records nothing", failure(TransportErrorKind::offline), {}, "offline", 0},
        {"a lost connection records nothing", failure(TransportErrorKind::connectionLost, 56), {}, "offline", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh fixture per case keeps records and byte counts from carrying over between cases.
        WatcherFixture fixture;
        fixture.client->script(endpoint, {c.outcome});
        // The request takes 250.9 ms on the steady clock; the fraction of a millisecond is dropped.
        fixture.client->onRequest([&](const std::string&) { fixture.steady->advance(std::chrono::microseconds(250'900)); });

        // Every recorded case expects 250 ms, the whole milliseconds of the 250.9 ms the request
        // took.
        const EndpointCheck checked = fixture.watcher.check(endpoint, now);

        const auto requests = fixture.client->requests();
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests[0].method, ScriptedClient::Method::head);
        EXPECT_EQ(requests[0].url, endpoint);
        EXPECT_TRUE(requests[0].headers.empty());
        const WatchState state = fixture.watcher.state();
        // Nothing recorded means no key for the endpoint at all, not an empty list, and no result
        // returned.
        if (c.recorded.empty()) {
            EXPECT_FALSE(state.checks.contains(endpoint));
            EXPECT_EQ(checked.result, std::nullopt);
        } else {
            EXPECT_EQ(state.checks.at(endpoint), c.recorded);
            EXPECT_EQ(checked.result, c.recorded.back());
        }
        EXPECT_EQ(checked.problem, c.problem);
        const auto bytes = fixture.watcher.bytesByDay();
        // An empty byte map stands for zero; otherwise the count sits under the day key of now in
        // the fixture's UTC calendar.
        EXPECT_EQ(bytes.empty() ? 0 : bytes.at(PoliteFetcher::dayKey(now, fixture.calendar)), c.bytes);
    }
}

// Bare hosts, other schemes, an empty string and a scheme with no host all fail before any
// request, each as one record with no status and 0 ms.
TEST(EndpointCheck, SendsNothingToAnAddressThatIsNotHttpOrHttpsAndRecordsAFailure) {
    const std::string endpoints[] = {
        "ftp://shop.example.com/", "file:///etc/passwd", "shop.example.com", "javascript:alert(1)", "", "https://",
    };
    for (const auto& address : endpoints) {
        SCOPED_TRACE(address);
        WatcherFixture fixture;
        const EndpointCheck checked = fixture.watcher.check(address, now);
        EXPECT_TRUE(fixture.client->requests().empty());
        EXPECT_EQ(checked.problem, "not an http or https address");
        EXPECT_EQ(fixture.watcher.state().checks.at(address), std::vector<CheckResult>{single(now, false, std::nullopt, 0)});
    }
}

TEST(EndpointCheck, EqualOutcomesWithinHalfAnHourJoinIntoOneRecord) {
    WatcherFixture fixture;
    fixture.client->script(endpoint, {answer(200), answer(204), answer(200), answer(200), answer(500)});
    // Times are seconds after now. 0, 600 and 1200 join into one record with the latest time and
    // status, from now, count 3, though 204 differs from 200. 3000 lies 50 minutes after the run's
    // first check and exactly 30 after its last, and starts a new record; 3001 fails and starts
    // another.
    for (const int at : {0, 600, 1200, 3000, 3001}) fixture.watcher.check(endpoint, now + seconds(at));
    EXPECT_EQ(fixture.watcher.state().checks.at(endpoint), (std::vector<CheckResult>{
                                                               CheckResult{now + seconds(1200), true, 200, 0, now, 3},
                                                               single(now + seconds(3000), true, 200, 0),
                                                               single(now + seconds(3001), false, 500, 0),
                                                           }));
}

TEST(EndpointCheck, TwoChecksWaitOnTheNetworkAtOnce) {
    WatcherFixture fixture;
    const std::string other = "https://api.example.com/";
    fixture.client->script(endpoint, {answer(200)});
    fixture.client->script(other, {answer(503)});
    // Each request waits until both are out; were the engine held during a request, only one ever would be.
    fixture.client->holdUntilOpen(2, seconds(20));
    std::thread first([&] { fixture.watcher.check(endpoint, now); });
    std::thread second([&] { fixture.watcher.check(other, now); });
    first.join();
    second.join();
    // A peak of two open requests shows the checks overlapped; each result still lands under its
    // own URL.
    EXPECT_EQ(fixture.client->maxOpen(), 2);
    const WatchState state = fixture.watcher.state();
    EXPECT_EQ(state.checks.at(endpoint).back().status, 200);
    EXPECT_EQ(state.checks.at(other).back().status, 503);
}

TEST(ServiceCheck, IsKeptUnderTheAppNameAndServiceAndJoinsLikeEndpointChecks) {
    struct Case {
        const char* name;
        ServiceRef service;
        std::string key;
    };
    // A vendor is keyed by its name, a product by vendor/product and a technology with a
    // technology: prefix, each after svc|app|.
    const Case cases[] = {
        {"a vendor", ServiceRef::vendor("stripe"), "svc|Shop|stripe"},
        {"a product", ServiceRef::product("stripe", "checkout"), "svc|Shop|stripe/checkout"},
        {"a technology", ServiceRef::technology("redis"), "svc|Shop|technology:redis"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WatcherFixture fixture;
        fixture.watcher.recordServiceCheck("Shop", c.service, false, 401, now, 120);
        // Both checks fail, 300 s apart, so they join although one has status 401 and the other
        // none. The record keeps the second's time, status and 25000 ms, from now, count 2.
        fixture.watcher.recordServiceCheck("Shop", c.service, false, std::nullopt, now + seconds(300), 25000);
        EXPECT_EQ(fixture.watcher.state().checks, (std::map<std::string, std::vector<CheckResult>>{
                                                      {c.key, {CheckResult{now + seconds(300), false, std::nullopt,
                                                                           25000, now, 2}}}}));
    }
}

TEST(Watcher, CountsOutsideBytesOnTheDayOfTheirTime) {
    // The fourth argument seeds 100 bytes on 2025-06-01; 900 more at now make 1000, and 50 a day
    // later open 2025-06-02.
    WatcherFixture fixture({}, {}, {}, {{"2025-06-01", 100}});
    fixture.watcher.addBytes(900, now);
    fixture.watcher.addBytes(50, now + std::chrono::days(1));
    EXPECT_EQ(fixture.watcher.bytesByDay(), (BytesByDay{{"2025-06-01", 1000}, {"2025-06-02", 50}}));
}

}  // namespace
}  // namespace quillmere
