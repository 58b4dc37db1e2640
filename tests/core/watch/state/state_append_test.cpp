/*
 * Tests how stateAppend folds a new check into the list kept under one key of WatchState::checks.
 * A check joins the last record only when its outcome matches and it comes less than 1800 s later;
 * the joined record then takes the newest time, status and duration, keeps the first check's time
 * as its from, and adds one to its count. Anything else starts a new record. Other keys are never
 * touched, and each list keeps at most checksKeptPerKey records, dropping the oldest first.
 */
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/model/service_check_key.hpp"
#include "core/watch/state/state_append.hpp"

namespace quillmere {
namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;

// Every case builds its times as offsets from this one fixed moment.
const Date t0 = *civilDate(2025, 3, 1, 8);
const std::string endpoint = "https://shop.example.com/";

// A record of one check leaves from and count empty; a joined record fills them, for example with
// t0 and 2 after one join.
CheckResult single(Date at, bool ok, std::optional<int> status = 200, std::int64_t ms = 40) {
    return CheckResult{at, ok, status, ms, std::nullopt, std::nullopt};
}

TEST(StateAppend, JoinsOnlyAnEqualOutcomeLessThanHalfAnHourAfterTheLastCheck) {
    struct Case {
        const char* name;
        CheckResult last;
        CheckResult next;
        std::vector<CheckResult> expected;
    };
    // A record that already folds five checks, begun an hour before t0; the next join must keep
    // that from and count 6.
    const CheckResult runOfFive{t0, true, 200, 40, t0 - seconds(3600), 5};
    const Case cases[] = {
        {"1,799 s later joins a single check", single(t0, true), single(t0 + seconds(1799), true, 204, 90),
         {CheckResult{t0 + seconds(1799), true, 204, 90, t0, 2}}},
        {"1,799.999 s later still joins", single(t0, false, 503), single(t0 + milliseconds(1'799'999), false, 502),
         {CheckResult{t0 + milliseconds(1'799'999), false, 502, 40, t0, 2}}},
        {"1,800 s later starts a new record", single(t0, true), single(t0 + seconds(1800), true),
         {single(t0, true), single(t0 + seconds(1800), true)}},
        {"a different outcome starts a new record however close", single(t0, false, std::nullopt),
         single(t0 + seconds(1), true), {single(t0, false, std::nullopt), single(t0 + seconds(1), true)}},
        {"a passing check after a failing one the other way round", single(t0, true), single(t0 + seconds(1), false, 500),
         {single(t0, true), single(t0 + seconds(1), false, 500)}},
        {"joining a run of 5 gives 6 and keeps its from", runOfFive, single(t0 + seconds(60), true, 301, 12),
         {CheckResult{t0 + seconds(60), true, 301, 12, t0 - seconds(3600), 6}}},
        {"a failure without a status joins a failure with one and takes the newest", single(t0, false, 503),
         single(t0 + seconds(60), false, std::nullopt, 25000),
         {CheckResult{t0 + seconds(60), false, std::nullopt, 25000, t0, 2}}},
    };
    // Each case starts from an empty state holding only its last record, so earlier cases cannot
    // leak into it.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WatchState state;
        state.checks[endpoint] = {c.last};
        stateAppend(state, endpoint, c.next);
        EXPECT_EQ(state.checks[endpoint], c.expected);
    }
}

// Edge values check that the 1800 s gap test works on the real difference between times, and that
// the count does not overflow.
TEST(StateAppend, StoredValuesAtTheEdgesNeitherWrapNorJoinAcrossTheRange) {
    const Date farPast = Date::min() + seconds(1);
    const Date farFuture = Date::max() - seconds(1);
    const CheckResult fullRun{t0, true, 200, 40, t0 - seconds(60), INT64_MAX};
    struct Case {
        const char* name;
        CheckResult last;
        CheckResult next;
        std::vector<CheckResult> expected;
    };
    // Far past to far future is a huge positive gap, so the records stay apart; the reverse order
    // gives a negative gap, under 1800 s, so the two join.
    const Case cases[] = {
        {"a check at the far future after one at the far past", single(farPast, true), single(farFuture, true),
         {single(farPast, true), single(farFuture, true)}},
        {"a check at the far past after one at the far future joins as any earlier check does",
         single(farFuture, true), single(farPast, true), {CheckResult{farPast, true, 200, 40, farFuture, 2}}},
        {"a run already at the largest count stays there", fullRun, single(t0 + seconds(60), true),
         {CheckResult{t0 + seconds(60), true, 200, 40, t0 - seconds(60), INT64_MAX}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WatchState state;
        state.checks[endpoint] = {c.last};
        stateAppend(state, endpoint, c.next);
        EXPECT_EQ(state.checks[endpoint], c.expected);
    }
}

TEST(StateAppend, ChecksEveryTenMinutesCollapseIntoOneRunUnderTheirOwnKeyOnly) {
    WatchState state;
    // A record under another key, which the appends below must leave as it is.
    state.checks["svc|Shop|stripe"] = {single(t0, false)};
    stateAppend(state, endpoint, single(t0, true, 200, 10));
    EXPECT_EQ(state.checks[endpoint], std::vector<CheckResult>{single(t0, true, 200, 10)});
    // Checks at 0, 600 and 1200 s are each under 1800 s after the one before, so they make one
    // record with count 3 and from t0.
    stateAppend(state, endpoint, single(t0 + seconds(600), true, 200, 20));
    stateAppend(state, endpoint, single(t0 + seconds(1200), true, 204, 30));
    EXPECT_EQ(state.checks[endpoint], (std::vector<CheckResult>{CheckResult{t0 + seconds(1200), true, 204, 30, t0, 3}}));
    EXPECT_EQ(state.checks["svc|Shop|stripe"], std::vector<CheckResult>{single(t0, false)});
    EXPECT_EQ(state.checks.size(), 2u);
}

TEST(StateAppend, ServiceChecksOfAnAppFoldUnderItsServiceKey) {
    WatchState state;
    const std::string key = serviceCheckKey("A", ServiceRef::vendor("stripe"));
    // Service keys take the form svc|app|vendor, so each app's checks of the same vendor get a key
    // of their own.
    ASSERT_EQ(key, "svc|A|stripe");
    stateAppend(state, key, single(t0, true, 200, 300));
    // Two failed checks 20 minutes apart fold into one result of two; the first failure after a pass starts it.
    stateAppend(state, key, single(t0 + seconds(300), false, 503, 120));
    // 1200 s after the first failure and with the same outcome, so it joins even though it has no
    // status.
    stateAppend(state, key, single(t0 + seconds(1500), false, std::nullopt, 25000));
    EXPECT_EQ(state.checks[key], (std::vector<CheckResult>{
                                     single(t0, true, 200, 300),
                                     CheckResult{t0 + seconds(1500), false, std::nullopt, 25000, t0 + seconds(300), 2},
                                 }));
    // Another app's checks of the same service stay apart.
    stateAppend(state, serviceCheckKey("B", ServiceRef::vendor("stripe")), single(t0 + seconds(1600), false, 500));
    EXPECT_EQ(state.checks["svc|B|stripe"], std::vector<CheckResult>{single(t0 + seconds(1600), false, 500)});
    EXPECT_EQ(state.checks[key].size(), 2u);
}

TEST(StateAppend, KeepsTheNewestThreeThousandRecords) {
    WatchState state;
    // Records are exactly 1800 s apart and alternate in outcome, so none join; 3001 appends leave
    // 3000, with nth(0) dropped.
    const auto nth = [](int index) { return single(t0 + seconds(1800) * index, index % 2 == 0); };
    for (int index = 0; index < 3001; ++index) stateAppend(state, endpoint, nth(index));
    const auto& list = state.checks[endpoint];
    ASSERT_EQ(list.size(), checksKeptPerKey);
    EXPECT_EQ(list.front(), nth(1));
    EXPECT_EQ(list.back(), nth(3000));

    // Full, a check that joins the last record removes nothing.
    stateAppend(state, endpoint, single(nth(3000).at + seconds(10), nth(3000).ok));
    ASSERT_EQ(list.size(), checksKeptPerKey);
    EXPECT_EQ(list.front(), nth(1));
    EXPECT_EQ(list.back().count, 2);

    // One that does not drops the oldest.
    stateAppend(state, endpoint, single(nth(3000).at + seconds(20), !nth(3000).ok));
    ASSERT_EQ(list.size(), checksKeptPerKey);
    EXPECT_EQ(list.front(), nth(2));
}

}  // namespace
}  // namespace quillmere
