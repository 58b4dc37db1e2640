#pragma once

#include <chrono>
#include <memory>
#include <type_traits>
#include <utility>

#include <QFuture>
#include <QObject>
#include <QPointer>
#include <QPromise>
#include <QThreadPool>

namespace quillmere {

// Where the application hands blocking core work (engine passes, file reads, searches) so that the main thread
// never waits on the network or the disk. A job runs on one of the executor's pool threads; its result comes
// back to `done` on the thread the executor lives in (the main thread), and only while the caller's context
// object still exists:
//
//     executor.run(model, [engine] { return engine->tick(...); },
//                  [model](TickReport report) { model->finishTick(report); });
//
// If `model` is deleted before the job ends, the job still finishes but `done` never runs. Jobs must not
// touch QObjects; they get plain values in and hand plain values out.
class EngineExecutor : public QObject {
    Q_OBJECT

public:
    explicit EngineExecutor(int maxThreads = 4, QObject* parent = nullptr);
    // Waits for the jobs already started, unless `finish` gave up on them; their continuations no longer run.
    ~EngineExecutor() override;

    // Waits up to `bound` for every job started so far; true when they all ended. When they did not, the
    // executor lets go of them: destroying it no longer waits, and the jobs still running end on their own
    // (their pool is removed once they have, and `keep`, what they may still be using, with it); until they
    // have, they count as work let go of (WorkLetGo). Jobs handed over after that never run. For quitting, where
    // a disk that does not answer must not keep the process alive.
    bool finish(std::chrono::milliseconds bound, std::shared_ptr<const void> keep = {});

    // The returned future finishes once the result was handed over (or dropped because the context was gone).
    // The continuation is attached to the executor's own receiver, which outlives every job, and checks the
    // caller's context there: the context may be deleted at any moment before. `done` always runs from the event
    // loop, never inside this call, even when the job ends before the call returns: callers set their state up
    // after handing the job over.
    template <class Job, class Done>
    QFuture<void> run(QObject* context, Job job, Done done) {
        if (!pool_) return QFuture<void>();
        QPointer<QObject> alive(context);
        // The job waits behind a gate that opens once the continuation is attached, so that the job always ends
        // on a pool thread with its continuation in place, and its result is posted to this thread, never
        // handed over on the spot.
        QPromise<void> gate;
        auto future = gate.future().then(pool_.get(), std::move(job));
        using Result = std::invoke_result_t<Job>;
        QFuture<void> handed;
        if constexpr (std::is_void_v<Result>) {
            handed = future.then(results_, [alive, open = open_, done = std::move(done)]() mutable {
                if (alive && *open) done();
            });
        } else {
            handed = future.then(results_, [alive, open = open_, done = std::move(done)](Result result) mutable {
                if (alive && *open) done(std::move(result));
            });
        }
        gate.start();
        gate.finish();
        return handed;
    }

private:
    // Where the jobs' results arrive, on the executor's thread. It lives until every job has ended: with the
    // executor, or after it when `finish` gave up on some.
    QObject* results_;
    // Whether the executor still lives; read and cleared on its thread only.
    std::shared_ptr<bool> open_ = std::make_shared<bool>(true);
    std::unique_ptr<QThreadPool> pool_;
};

}  // namespace quillmere
