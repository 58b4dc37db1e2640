#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include <QObject>
#include <QThread>

#include <gtest/gtest.h>

#include "app/platform/engine_executor.hpp"
#include "app/platform/work_let_go.hpp"
#include "support/event_loop.hpp"

namespace quillmere {
namespace {

using testing::spinFor;
using testing::spinUntil;

TEST(EngineExecutor, RunsTheJobOffTheMainThreadAndTheContinuationOnIt) {
    EngineExecutor executor;
    QObject context;
    QThread* const mainThread = QThread::currentThread();
    std::atomic<QThread*> jobThread{nullptr};
    QThread* doneThread = nullptr;
    std::optional<std::string> result;

    auto future = executor.run(
        &context,
        [&jobThread] {
            jobThread = QThread::currentThread();
            return std::string("read");
        },
        [&](std::string value) {
            doneThread = QThread::currentThread();
            result = std::move(value);
        });

    ASSERT_TRUE(spinUntil([&] { return future.isFinished(); }));
    EXPECT_EQ(result, std::optional<std::string>("read"));
    EXPECT_NE(jobThread.load(), mainThread);
    EXPECT_EQ(doneThread, mainThread);
}

TEST(EngineExecutor, TheMainThreadKeepsRunningWhileAJobWaits) {
    EngineExecutor executor;
    QObject context;
    std::atomic<bool> release{false};
    bool done = false;

    auto future = executor.run(
        &context,
        [&release] {
            while (!release) std::this_thread::yield();
        },
        [&done] { done = true; });

    // The call returned at once; the job is still waiting and nothing was handed back.
    spinFor(std::chrono::milliseconds(50));
    EXPECT_FALSE(done);
    release = true;
    ASSERT_TRUE(spinUntil([&] { return future.isFinished(); }));
    EXPECT_TRUE(done);
}

TEST(EngineExecutor, AJobThatEndsAtOnceHandsItsResultOverOnlyAfterTheCallReturned) {
    // Callers set their own state up after handing a job over (a busy mark, a waiting list): a result handed over
    // inside the call would find that state not yet set. Jobs that end at once make the race as likely as it gets.
    EngineExecutor executor;
    QObject context;
    bool inside = false;
    int handedInside = 0;
    int handed = 0;
    for (int round = 0; round < 200; ++round) {
        inside = true;
        executor.run(
            &context, [round] { return round; },
            [&, round](int value) {
                EXPECT_EQ(value, round);
                handedInside += inside ? 1 : 0;
                ++handed;
            });
        if (round % 2 == 0) std::this_thread::sleep_for(std::chrono::microseconds(200));
        executor.run(&context, [] {}, [&] {
            handedInside += inside ? 1 : 0;
            ++handed;
        });
        inside = false;
        ASSERT_TRUE(spinUntil([&] { return handed == 2 * (round + 1); }));
    }
    EXPECT_EQ(handedInside, 0);
}

TEST(EngineExecutor, SkipsTheContinuationOnceItsContextIsDeleted) {
    struct Case {
        const char* name;
        bool deleteWhileJobRuns;  // else: after the job ended, before the main thread took its result
    };
    for (const Case c : {Case{"deleted while the job runs", true}, Case{"deleted with the result queued", false}}) {
        SCOPED_TRACE(c.name);
        EngineExecutor executor;
        auto context = std::make_unique<QObject>();
        std::atomic<bool> started{false};
        std::atomic<bool> release{false};
        std::atomic<bool> jobEnded{false};
        bool continued = false;

        auto future = executor.run(
            context.get(),
            [&] {
                started = true;
                while (!release) std::this_thread::yield();
                jobEnded = true;
                return 7;
            },
            [&continued](int) { continued = true; });

        while (!started) std::this_thread::yield();
        if (c.deleteWhileJobRuns) {
            context.reset();
            release = true;
        } else {
            release = true;
            while (!jobEnded) std::this_thread::yield();
            context.reset();
        }
        ASSERT_TRUE(spinUntil([&] { return future.isFinished(); }));
        spinFor(std::chrono::milliseconds(20));
        EXPECT_FALSE(continued);
    }
}

TEST(EngineExecutor, DestroyingTheExecutorWaitsForRunningJobs) {
    std::atomic<bool> jobEnded{false};
    bool continued = false;
    QObject context;
    {
        EngineExecutor executor;
        executor.run(
            &context,
            [&jobEnded] {
                QThread::msleep(30);
                jobEnded = true;
            },
            [&continued] { continued = true; });
    }
    EXPECT_TRUE(jobEnded);
    spinFor(std::chrono::milliseconds(20));
    EXPECT_FALSE(continued);
}

TEST(EngineExecutor, FinishingWaitsForTheJobsOnlyWithinItsBound) {
    struct Case {
        const char* name;
        bool jobOutlastsBound;
    };
    for (const Case c : {Case{"a job that ends in time", false}, Case{"a job that outlasts the bound", true}}) {
        SCOPED_TRACE(c.name);
        std::atomic<bool> release{!c.jobOutlastsBound};
        std::atomic<bool> jobEnded{false};
        bool continued = false;
        QObject context;
        bool finished = false;
        {
            EngineExecutor executor;
            executor.run(
                &context,
                [&] {
                    while (!release) std::this_thread::yield();
                    jobEnded = true;
                },
                [&continued] { continued = true; });
            finished = executor.finish(std::chrono::milliseconds(100));
            // Once it gave up, destroying the executor does not wait either.
        }
        EXPECT_EQ(finished, !c.jobOutlastsBound);
        EXPECT_EQ(jobEnded.load(), !c.jobOutlastsBound);
        EXPECT_EQ(WorkLetGo::running(), c.jobOutlastsBound) << "the process must not end the usual way under it";
        release = true;
        ASSERT_TRUE(spinUntil([&] { return jobEnded.load(); }));
        EXPECT_TRUE(spinUntil([] { return !WorkLetGo::running(); })) << "nothing let go of runs once it ended";
        spinFor(std::chrono::milliseconds(20));
        EXPECT_FALSE(continued) << "nothing comes back from a job of an executor that is gone";
    }
}

}  // namespace
}  // namespace quillmere
