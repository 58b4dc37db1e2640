#pragma once

// The overview's rating task: while the model's rating moment is pending, it waits two seconds and then clears
// it, provided it was not cancelled meanwhile and the moment may be cleared by then (the application active, an
// overview shown, nothing on it to act on now). A new start cancels the run before it, so every change of the
// flag waits its own two seconds.

#include <chrono>
#include <functional>

#include <QObject>
#include <QPointer>

namespace quillmere {

class RatingTask : public QObject {
public:
    // Runs `job` on the main thread once `wait` has passed, unless `context` is gone by then.
    using After = std::function<void(std::chrono::milliseconds wait, QObject* context, std::function<void()> job)>;

    static constexpr std::chrono::seconds wait{2};

    // Single-shot timers of the event loop.
    static After timers();

    // `mayClear` is asked when the wait is over; `clear` clears the pending moment.
    RatingTask(After after, std::function<bool()> mayClear, std::function<void()> clear, QObject* parent = nullptr);

    // Cancels the run in progress, then, when the moment is pending, starts a new one.
    void restart(bool pending);
    void cancel();
    bool running() const { return !run_.isNull(); }

private:
    After after_;
    std::function<bool()> mayClear_;
    std::function<void()> clear_;
    // The current run: deleting it cancels the wait.
    QPointer<QObject> run_;
    int runs_ = 0;
};

}  // namespace quillmere
