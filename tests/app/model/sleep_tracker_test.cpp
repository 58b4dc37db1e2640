#include <chrono>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include <QPointer>

#include <gtest/gtest.h>

#include "app/model/sleep_tracker.hpp"
#include "app/platform/desktop/system_sleep_watch.hpp"
#include "support/event_loop.hpp"
#include "support/fake_logind.hpp"
#include "support/private_bus.hpp"

namespace quillmere {
namespace {

using namespace std::chrono_literals;

const Date t0 = *civilDate(2026, 12, 14, 23, 0);

Date at(std::chrono::milliseconds offset) { return movedBy(t0, offset); }

// A clock and timers moved by hand: jobs run in the order they fall due as time is moved on.
class ManualTime {
public:
    WakeTiming timing() {
        return WakeTiming{
            [this] { return now; },
            [this](std::chrono::milliseconds wait, QObject* context, std::function<void()> job) {
                waiting_.push_back({movedBy(now, wait), QPointer<QObject>(context), std::move(job)});
            },
        };
    }

    void after(std::chrono::milliseconds wait, std::function<void()> job) { timing().after(wait, nullptr, job); }

    void runUntil(Date until) {
        for (;;) {
            auto next = waiting_.end();
            for (auto it = waiting_.begin(); it != waiting_.end(); ++it) {
                if (it->due <= until && (next == waiting_.end() || it->due < next->due)) next = it;
            }
            if (next == waiting_.end()) break;
            Waiting job = std::move(*next);
            waiting_.erase(next);
            now = job.due;
            if (!job.hadContext || job.context) job.job();
        }
        now = until;
    }

    Date now = t0;

private:
    struct Waiting {
        Waiting(Date due, QPointer<QObject> context, std::function<void()> job)
            : due(due), hadContext(!context.isNull()), context(std::move(context)), job(std::move(job)) {}
        Date due;
        bool hadContext;
        QPointer<QObject> context;
        std::function<void()> job;
    };
    std::vector<Waiting> waiting_;
};

// Stands in for the model's tick: takes the pending sleep at its start, lasts `passTime`, and when the network is
// back it catches up the sleep it took.
struct FakePasses {
    explicit FakePasses(ManualTime& time) : time(time) {}

    ManualTime& time;
    SleepTracker* tracker = nullptr;
    bool online = false;
    std::chrono::milliseconds passTime{0};
    std::vector<Date> started;
    std::vector<std::optional<DateInterval>> given;

    SleepTracker::Tick tick() {
        return [this](std::function<void()> done) {
            started.push_back(time.now);
            const auto slept = tracker->pendingSleep();
            given.push_back(slept);
            time.after(passTime, [this, slept, done] {
                if (online) tracker->caughtUp(slept);
                done();
            });
        };
    }
};

class WakeSchedule : public ::testing::Test {
protected:
    ManualTime time;
    ManualSleepWatch watch;
    FakePasses passes{time};
    // The sleeps told at their wakes, with how many passes had started by then.
    std::vector<std::pair<DateInterval, std::size_t>> noticed;
    SleepTracker tracker{watch, passes.tick(), time.timing(),
                         [this](const DateInterval& slept) { noticed.emplace_back(slept, passes.started.size()); }};

    void SetUp() override { passes.tracker = &tracker; }

    void sleepAndWake(std::chrono::milliseconds from, std::chrono::milliseconds to) {
        time.runUntil(at(from));
        watch.sleep(at(from));
        time.now = at(to);
        watch.wake();
    }
};

TEST(SleepToCatchUp, SpansFromTheEarliestUncaughtSleepToTheWake) {
    const Date wake = at(1h);
    struct Case {
        const char* name;
        std::optional<Date> sleptAt;
        std::optional<DateInterval> pending;
        DateInterval expected;
    };
    const Case cases[] = {
        {"a seen sleep", at(10min), std::nullopt, {at(10min), wake}},
        {"an unseen sleep counts the last minute", std::nullopt, std::nullopt, {at(59min), wake}},
        {"an earlier sleep not caught up widens it", at(50min), DateInterval{at(5min), at(20min)}, {at(5min), wake}},
        {"an unseen sleep after an uncaught one", std::nullopt, DateInterval{at(5min), at(20min)}, {at(5min), wake}},
        {"a start after the wake is clamped", at(2h), std::nullopt, {wake, wake}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const DateInterval interval = sleepToCatchUp(c.sleptAt, c.pending, wake);
        EXPECT_EQ(interval, c.expected);
        EXPECT_GE(interval.duration(), 0ms);
    }
}

TEST_F(WakeSchedule, OfflineTheWakeTicksThreeTimesAndKeepsTheSleep) {
    sleepAndWake(10min, 70min);
    EXPECT_FALSE(tracker.sleptAt());
    time.runUntil(at(2h));
    EXPECT_EQ(passes.started, (std::vector<Date>{at(70min + 4s), at(70min + 24s), at(70min + 84s)}));
    EXPECT_EQ(tracker.pendingSleep(), (DateInterval{at(10min), at(70min)}));
    for (const auto& given : passes.given) EXPECT_EQ(given, tracker.pendingSleep());
}

TEST_F(WakeSchedule, StopsOnceAPassIsOnline) {
    passes.online = true;
    sleepAndWake(10min, 70min);
    time.runUntil(at(2h));
    EXPECT_EQ(passes.started, (std::vector<Date>{at(70min + 4s)}));
    EXPECT_FALSE(tracker.pendingSleep());
}

TEST_F(WakeSchedule, EachWaitFollowsThePassBefore) {
    passes.passTime = 3s;
    sleepAndWake(10min, 70min);
    time.runUntil(at(70min + 30s));
    passes.online = true;
    time.runUntil(at(2h));
    EXPECT_EQ(passes.started, (std::vector<Date>{at(70min + 4s), at(70min + 27s), at(70min + 90s)}));
    EXPECT_FALSE(tracker.pendingSleep());
}

TEST_F(WakeSchedule, TwoSleepsWithoutAnOnlinePassMergeIntoOne) {
    sleepAndWake(10min, 70min);
    time.runUntil(at(3h));
    sleepAndWake(3h, 5h);
    EXPECT_EQ(tracker.pendingSleep(), (DateInterval{at(10min), at(5h)}));
    passes.online = true;
    time.runUntil(at(6h));
    EXPECT_EQ(passes.given.back(), (DateInterval{at(10min), at(5h)}));
    EXPECT_FALSE(tracker.pendingSleep());
}

TEST_F(WakeSchedule, ASleepDuringAPassIsNotForgottenWhenThatPassCatchesUp) {
    passes.online = true;
    passes.passTime = 30s;
    sleepAndWake(10min, 70min);
    time.runUntil(at(70min + 10s));
    ASSERT_EQ(passes.given, (std::vector<std::optional<DateInterval>>{DateInterval{at(10min), at(70min)}}));
    watch.sleep(at(70min + 10s));
    time.now = at(70min + 20s);
    watch.wake();
    time.runUntil(at(70min + 35s));
    EXPECT_EQ(tracker.pendingSleep(), (DateInterval{at(10min), at(70min + 20s)}))
        << "the pass that began before the second sleep catches up only the first";
    time.runUntil(at(2h));
    EXPECT_FALSE(tracker.pendingSleep());
    ASSERT_GE(passes.given.size(), 2u);
    EXPECT_EQ(passes.given[1], (DateInterval{at(10min), at(70min + 20s)})) << "the next pass catches it up";
}

TEST_F(WakeSchedule, EachWakeIsToldAtOnceWithOnlyTheSleepItEnds) {
    sleepAndWake(10min, 70min);
    time.runUntil(at(3h));
    sleepAndWake(3h, 5h);
    EXPECT_EQ(noticed, (std::vector<std::pair<DateInterval, std::size_t>>{{{at(10min), at(70min)}, 0},
                                                                          {{at(3h), at(5h)}, 3}}))
        << "before the passes after it; the second not widened to the first not caught up";
    EXPECT_EQ(tracker.pendingSleep(), (DateInterval{at(10min), at(5h)}));
}

TEST_F(WakeSchedule, AWakeWithoutASeenSleepCatchesUpTheLastMinute) {
    time.now = at(1h);
    watch.wake();
    EXPECT_EQ(tracker.pendingSleep(), (DateInterval{at(59min), at(1h)}));
}

TEST(SleepTrackerWithLogind, LogindsAnnouncementsDriveTheSleepAndTheWake) {
    testing::PrivateBus bus;
    ASSERT_FALSE(bus.address().isEmpty()) << "dbus-daemon did not start";
    testing::FakeLogind logind{bus.connect(QStringLiteral("logind"))};
    ASSERT_TRUE(logind.registered());
    SystemSleepWatch watch{bus.connect(QStringLiteral("watch"))};
    ASSERT_TRUE(testing::spinUntil([&] { return watch.followsLogind(); }));

    ManualTime time;
    FakePasses passes{time};
    SleepTracker tracker{watch, passes.tick(), time.timing()};
    passes.tracker = &tracker;

    logind.prepareForSleep(true);
    ASSERT_TRUE(testing::spinUntil([&] { return tracker.sleptAt().has_value(); }));
    const Date began = *tracker.sleptAt();

    time.now = movedBy(began, 2h);
    logind.prepareForSleep(false);
    ASSERT_TRUE(testing::spinUntil([&] { return tracker.pendingSleep().has_value(); }));
    EXPECT_EQ(tracker.pendingSleep(), (DateInterval{began, movedBy(began, 2h)}));
    EXPECT_FALSE(tracker.sleptAt());

    passes.online = true;
    time.runUntil(movedBy(began, 3h));
    EXPECT_EQ(passes.started, (std::vector<Date>{movedBy(began, 2h + 4s)}));
    EXPECT_FALSE(tracker.pendingSleep());
}

}  // namespace
}  // namespace quillmere
