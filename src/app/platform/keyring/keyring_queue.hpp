#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <type_traits>
#include <utility>

#include <QObject>

#include "app/platform/engine_executor.hpp"
#include "app/platform/guarded_job.hpp"
#include "app/platform/logging.hpp"

namespace quillmere {

// The keyring's changes, one at a time and in the order they were asked for, on the executor's threads: a removal
// asked after a store of the same account lands after it, never before, and the window never waits for either
// (an unlock prompt holds only the queue).
//
//     queue.run([secrets] { return secrets->save("stripe:A", key); }, [](std::optional<bool> stored) { ... });
//     queue.run([secrets] { return secrets->remove("stripe:A"); }, ...);   // runs once the save has ended
//
// A job that throws hands back nothing and leaves a line in the platform's log; the next job runs all the same.
// `done` runs on the queue's thread, once its job ended, only while the queue lives; jobs not started when it
// goes never run.
class KeyringQueue : public QObject {
    Q_OBJECT

public:
    explicit KeyringQueue(EngineExecutor& executor, QObject* parent = nullptr)
        : QObject(parent), executor_(executor) {}

    template <class Job, class Done>
    void run(Job job, Done done) {
        using Result = std::optional<std::invoke_result_t<Job&>>;
        waiting_.push_back([this, job = std::move(job), done = std::move(done)]() mutable {
            executor_.run(this, guardedJob(std::move(job), quillmerePlatform),
                          [this, done = std::move(done)](Result result) mutable {
                              done(std::move(result));
                              ended();
                          });
        });
        if (!busy_) startNext();
    }

private:
    void startNext() {
        if (waiting_.empty()) return;
        busy_ = true;
        auto next = std::move(waiting_.front());
        waiting_.pop_front();
        next();
    }
    void ended() {
        busy_ = false;
        startNext();
    }

    EngineExecutor& executor_;
    std::deque<std::function<void()>> waiting_;
    bool busy_ = false;
};

}  // namespace quillmere
