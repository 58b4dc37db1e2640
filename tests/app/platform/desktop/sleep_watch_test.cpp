/*
 * Tests the code that notices system sleep and clock changes. sleptBetween compares two clock
 * readings and reports the time by which one clock ran ahead of the other, provided the gap
 * reaches the threshold. SystemSleepWatch runs against a FakeLogind on a private D-Bus. It takes a
 * delay inhibitor, emits willSleep and lets the hold go when sleep is announced, then emits
 * didWake and takes a new hold after waking. It ignores the same signal when it comes from any
 * other connection. Without logind, followsLogind is false and no inhibitor is held.
 */
#include <chrono>
#include <optional>
#include <vector>

#include <QStringList>

#include <gtest/gtest.h>

#include "app/platform/application_id.hpp"
#include "app/platform/desktop/clock_gap.hpp"
#include "app/platform/desktop/clock_set_notice.hpp"
#include "app/platform/desktop/system_sleep_watch.hpp"
#include "support/event_loop.hpp"
#include "support/fake_logind.hpp"
#include "support/private_bus.hpp"

namespace quillmere {
namespace {

using namespace std::chrono_literals;
using testing::FakeLogind;
using testing::PrivateBus;
using testing::spinFor;
using testing::spinUntil;

TEST(ClockGap, SleepIsTheTimeTheMonotonicClockMissed) {
    struct Case {
        const char* name;
        ClockReading before;
        ClockReading after;
        std::optional<std::chrono::milliseconds> slept;
    };
    // In the five-minute case one clock advances 10 s and the other 310 s, a 300 s gap that is
    // reported. The threshold cases give gaps of 5 s, which is reported, and 4.999 s, which is
    // not.
    const Case cases[] = {
        {"awake all along", {10s, 10s}, {20s, 20s}, std::nullopt},
        {"five minutes asleep", {10s, 10s}, {20s, 320s}, 300s},
        {"asleep for exactly the threshold", {10s, 10s}, {20s, 25s}, 5s},
        {"just under the threshold", {10s, 10s}, {20s, 24999ms}, std::nullopt},
        {"clock drift of a few milliseconds", {10s, 10s}, {3600s, 3590003ms}, std::nullopt},
        {"a week asleep", {1s, 1s}, {2s, 604802s}, 604800s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(sleptBetween(c.before, c.after, 5s), c.slept);
    }
}

TEST(ClockGap, ReadingsMoveForward) {
    const auto first = ClockReading::now();
    const auto second = ClockReading::now();
    EXPECT_GE(second.monotonic, first.monotonic);
    EXPECT_GE(second.sinceBoot, first.sinceBoot);
    EXPECT_GE(first.sinceBoot, first.monotonic);
}

class SleepWatchWithLogind : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(bus.address().isEmpty()) << "dbus-daemon did not start";
        ASSERT_TRUE(logind.registered());
        QObject::connect(&watch, &SleepWatch::willSleep, [this](Date at) { sleeps.push_back(at); });
        QObject::connect(&watch, &SleepWatch::didWake, [this] { ++wakes; });
        // Waits until the watch follows logind and holds exactly one inhibitor, so each test
        // starts from the held state.
        ASSERT_TRUE(spinUntil([this] { return watch.followsLogind() && logind.heldInhibitors() == 1; }));
    }

    static Date now() {
        return std::chrono::time_point_cast<std::chrono::milliseconds>(std::chrono::system_clock::now());
    }

    PrivateBus bus;
    // Members are built in declaration order: first the bus, then logind registering on it, then
    // the watch, each on its own connection.
    FakeLogind logind{bus.connect(QStringLiteral("logind"))};
    SystemSleepWatch watch{bus.connect(QStringLiteral("watch"))};
    std::vector<Date> sleeps;
    int wakes = 0;
};

TEST_F(SleepWatchWithLogind, HoldsADelayInhibitorForSleep) {
    ASSERT_EQ(logind.inhibitRequests().size(), 1u);
    const QStringList& request = logind.inhibitRequests()[0];
    EXPECT_EQ(request[0], QStringLiteral("sleep"));
    EXPECT_EQ(request[1], applicationName());
    EXPECT_FALSE(request[2].isEmpty());
    // Inhibit takes what, who, why and mode in that order. A delay lock postpones sleep until it
    // is released, rather than blocking sleep.
    EXPECT_EQ(request[3], QStringLiteral("delay"));
}

TEST_F(SleepWatchWithLogind, ReportsSleepThenLetsItGoAheadAndTakesANewHoldAfterWaking) {
    const Date before = now();
    logind.prepareForSleep(true);
    ASSERT_TRUE(spinUntil([this] { return sleeps.size() == 1; }));
    EXPECT_GE(sleeps[0], before);
    EXPECT_LE(sleeps[0], now());
    EXPECT_EQ(wakes, 0);
    // Dropping the inhibitor after willSleep is what lets the system go on to sleep.
    ASSERT_TRUE(spinUntil([this] { return logind.heldInhibitors() == 0; }));

    logind.prepareForSleep(false);
    ASSERT_TRUE(spinUntil([this] { return wakes == 1; }));
    ASSERT_TRUE(spinUntil([this] { return logind.heldInhibitors() == 1; }));
    // A second Inhibit request shows that the hold after waking is a new one.
    EXPECT_EQ(logind.inhibitRequests().size(), 2u);
    EXPECT_EQ(sleeps.size(), 1u);
}

TEST_F(SleepWatchWithLogind, HearsOnlyLogindItself) {
    // These signals come from other connections rather than logind's, so sleeps, wakes and the
    // held inhibitor must stay unchanged.
    testing::sendPrepareForSleep(bus.connect(QStringLiteral("intruder")), true);
    testing::sendPrepareForSleep(bus.connect(QStringLiteral("intruder")), false);
    spinFor(150ms);
    EXPECT_TRUE(sleeps.empty());
    EXPECT_EQ(wakes, 0);
    EXPECT_EQ(logind.heldInhibitors(), 1);
}

// Setting the system's clock is not for a test: what is checked is that the system took the timer it cancels when the
// clock is set, armed far ahead.
TEST(ClockSetNotice, ArmsATimerTheSystemCancelsWhenTheClockIsSet) {
    ClockSetNotice notice;
    ASSERT_TRUE(notice.watching());
    // A connection that never connected shows that clock watching does not depend on a bus.
    SystemSleepWatch watch{QDBusConnection(QStringLiteral("never connected"))};
    EXPECT_TRUE(watch.watchesClock()) << "with or without logind";
    int told = 0;
    QObject::connect(&notice, &ClockSetNotice::set, [&told] { ++told; });
    spinFor(50ms);
    EXPECT_EQ(told, 0) << "nothing set, nothing told";
}

TEST(SystemSleepWatch, WithoutLogindItComparesClocks) {
    {
        SCOPED_TRACE("no system bus");
        SystemSleepWatch watch{QDBusConnection(QStringLiteral("never connected"))};
        EXPECT_FALSE(watch.followsLogind());
    }
    {
        SCOPED_TRACE("a bus without logind");
        PrivateBus bus;
        ASSERT_FALSE(bus.address().isEmpty());
        SystemSleepWatch watch{bus.connect(QStringLiteral("watch"))};
        // Gives the watch time to look for logind on the bus before checking that it found none.
        spinFor(150ms);
        EXPECT_FALSE(watch.followsLogind());
        EXPECT_FALSE(watch.holdsInhibitor());
    }
}

}  // namespace
}  // namespace quillmere
