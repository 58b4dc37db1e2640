#pragma once

#include <type_traits>
#include <utility>

#include <QFuture>
#include <QObject>
#include <QPointer>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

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
    // Waits for the jobs already started; their continuations no longer run.
    ~EngineExecutor() override;

    // The returned future finishes once the result was handed over (or dropped because the context was gone).
    // The continuation is attached to the executor itself, which outlives every job, and checks the caller's
    // context there: the context may be deleted at any moment before.
    template <class Job, class Done>
    QFuture<void> run(QObject* context, Job job, Done done) {
        QPointer<QObject> alive(context);
        auto future = QtConcurrent::run(&pool_, std::move(job));
        using Result = std::invoke_result_t<Job>;
        if constexpr (std::is_void_v<Result>) {
            return future.then(this, [alive, done = std::move(done)]() mutable {
                if (alive) done();
            });
        } else {
            return future.then(this, [alive, done = std::move(done)](Result result) mutable {
                if (alive) done(std::move(result));
            });
        }
    }

private:
    QThreadPool pool_;
};

}  // namespace quillmere
