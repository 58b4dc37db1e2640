/*
 * Tests RatingTask against hand-driven timers that queue each wait with its job and context
 * instead of running it. restart(true) queues a two-second wait whose job calls the clear callback
 * only if the may-clear predicate still allows it when the wait ends. restart(false) queues
 * nothing. Each restart or cancel voids the earlier run, so a queued job that runs later clears
 * nothing. running() is expected to be false once the wait has run, after restart(false) and after
 * cancel().
 */
#include <chrono>
#include <functional>
#include <memory>
#include <vector>


#include <gtest/gtest.h>

#include "app/screens/overview/rating_task.hpp"
#include "support/hand_timers.hpp"

namespace quillmere {
namespace {

// Holds the timers and both callbacks. The task is declared last because members are built in
// declaration order, so the timers and the flags its lambdas read through `this` exist before it
// does.
struct Task {
    testing::HandTimers timers;
    bool mayClear = true;
    int cleared = 0;
    RatingTask task{timers.after(), [this] { return mayClear; }, [this] { ++cleared; }};
};

TEST(RatingTask, APendingMomentIsClearedAfterTwoSeconds) {
    Task t;
    // The argument says whether a moment is pending.
    t.task.restart(true);
    ASSERT_EQ(t.timers.waiting->size(), 1u);
    EXPECT_EQ(t.timers.waiting->front().wait, std::chrono::seconds(2));
    EXPECT_EQ(t.cleared, 0);
    t.timers.runAll();
    EXPECT_EQ(t.cleared, 1);
    EXPECT_FALSE(t.task.running());
}

TEST(RatingTask, NothingWaitsWhenNoMomentIsPending) {
    Task t;
    t.task.restart(false);
    EXPECT_TRUE(t.timers.waiting->empty());
    EXPECT_FALSE(t.task.running());
}

TEST(RatingTask, TheMomentStaysWhenItMayNotBeClearedOnceTheWaitIsOver) {
    Task t;
    t.task.restart(true);
    // The predicate is read when the wait ends, not when it starts.
    t.mayClear = false;
    t.timers.runAll();
    EXPECT_EQ(t.cleared, 0);
}

TEST(RatingTask, AChangeOfTheFlagWithinTheWaitStartsAWaitOfItsOwn) {
    Task t;
    t.task.restart(true);
    // restart(false) in the middle of the wait voids the first run even though it queues nothing
    // itself.
    t.task.restart(false);
    t.task.restart(true);
    ASSERT_EQ(t.timers.waiting->size(), 2u);
    // The cancelled wait stays queued with a null context, and runAll clears only once, from the
    // second wait.
    EXPECT_TRUE(t.timers.waiting->at(0).context.isNull()) << "the first run was cancelled";
    t.timers.runAll();
    EXPECT_EQ(t.cleared, 1);
}

TEST(RatingTask, ACancelledRunClearsNothingEvenIfItsJobStillRuns) {
    Task t;
    t.task.restart(true);
    // The job is copied out before cancel() so that it can still be run afterwards.
    auto job = t.timers.waiting->front().job;
    t.task.cancel();
    EXPECT_FALSE(t.task.running());
    job();
    EXPECT_EQ(t.cleared, 0);
}

}  // namespace
}  // namespace quillmere
