#include "app/model/sleep_tracker.hpp"

#include <algorithm>
#include <utility>

#include <QPointer>
#include <QTimer>

namespace quillmere {

DateInterval sleepToCatchUp(std::optional<Date> sleptAt, const std::optional<DateInterval>& pending, Date now) {
    Date start = sleptAt.value_or(movedBy(now, std::chrono::seconds(-60)));
    if (pending) start = std::min(start, pending->start);
    return DateInterval{std::min(start, now), now};
}

WakeTiming WakeTiming::system() {
    return WakeTiming{
        [] { return std::chrono::time_point_cast<std::chrono::milliseconds>(std::chrono::system_clock::now()); },
        [](std::chrono::milliseconds wait, QObject* context, std::function<void()> job) {
            QTimer::singleShot(wait, context, std::move(job));
        },
        [](std::chrono::milliseconds period, QObject* context, std::function<void()> job) {
            auto* timer = new QTimer(context);
            QObject::connect(timer, &QTimer::timeout, context, std::move(job));
            timer->start(period);
        },
    };
}

SleepTracker::SleepTracker(SleepWatch& watch, Tick tick, WakeTiming timing, Noticed noticed, QObject* parent)
    : QObject(parent), tick_(std::move(tick)), timing_(std::move(timing)), noticed_(std::move(noticed)) {
    connect(&watch, &SleepWatch::willSleep, this, &SleepTracker::sleeping);
    connect(&watch, &SleepWatch::didWake, this, &SleepTracker::woke);
}

void SleepTracker::sleeping(Date at) { sleptAt_ = at; }

void SleepTracker::woke() {
    const Date now = timing_.now();
    const DateInterval slept = sleepToCatchUp(sleptAt_, std::nullopt, now);
    pendingSleep_ = sleepToCatchUp(sleptAt_, pendingSleep_, now);
    sleptAt_.reset();
    if (noticed_) noticed_(slept);
    scheduleStep(0);
}

void SleepTracker::caughtUp(const std::optional<DateInterval>& given) {
    if (pendingSleep_ == given) pendingSleep_.reset();
}

void SleepTracker::scheduleStep(std::size_t step) {
    if (step >= wakeWaits.size()) return;
    timing_.after(wakeWaits[step], this, [this, step] {
        QPointer<SleepTracker> self(this);
        tick_([self, step] {
            if (self && self->pendingSleep_) self->scheduleStep(step + 1);
        });
    });
}

}  // namespace quillmere
