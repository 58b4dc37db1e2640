/*
 * Runs at most one wait at a time: restart deletes the previous run object and numbers a new one,
 * which serves as the timer's context. The job clears only if its run is still the current one and
 * mayClear agrees.
 */
#include "app/screens/overview/rating_task.hpp"

#include <QTimer>

namespace quillmere {

RatingTask::After RatingTask::timers() {
    return [](std::chrono::milliseconds wait, QObject* context, std::function<void()> job) {
        QTimer::singleShot(wait, context, std::move(job));
    };
}

RatingTask::RatingTask(After after, std::function<bool()> mayClear, std::function<void()> clear, QObject* parent)
    : QObject(parent), after_(std::move(after)), mayClear_(std::move(mayClear)), clear_(std::move(clear)) {}

void RatingTask::restart(bool pending) {
    cancel();
    if (!pending) return;
    run_ = new QObject(this);
    const int number = ++runs_;
    after_(wait, run_, [this, number] {
        // A run cancelled or replaced while its wait ran out does nothing.
        if (!run_ || number != runs_) return;
        // The run is ended before clearing, so running() already reads false while clear_ acts.
        cancel();
        if (mayClear_()) clear_();
    });
}

void RatingTask::cancel() {
    if (run_) delete run_.data();
}

}  // namespace quillmere
