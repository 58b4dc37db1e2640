#pragma once

#include <array>
#include <chrono>
#include <functional>
#include <optional>

#include <QObject>

#include "app/platform/desktop/sleep_watch.hpp"
#include "core/model/date.hpp"
#include "core/model/date_interval.hpp"

namespace quillmere {

// The sleep to catch up at a wake: from when sleep began (the last 60 seconds when that was not seen), widened to
// the start of an earlier sleep not caught up yet, to `now`. A start later than `now` (the clock was set back
// during the sleep) is taken as `now`, so the interval never ends before it starts.
DateInterval sleepToCatchUp(std::optional<Date> sleptAt, const std::optional<DateInterval>& pending, Date now);

// The model's clock and timers: the single-shot timers of the wake schedule, and the repeating look at the clock;
// tests move them by hand.
struct WakeTiming {
    std::function<Date()> now;
    // Runs `job` on the main thread once `wait` has passed, unless `context` is gone by then.
    std::function<void(std::chrono::milliseconds wait, QObject* context, std::function<void()> job)> after;
    // Runs `job` on the main thread every `period` for as long as `context` lives; none where nothing repeats.
    std::function<void(std::chrono::milliseconds period, QObject* context, std::function<void()> job)> every = {};

    // The system clock, single-shot and repeating timers.
    static WakeTiming system();
};

// Keeps track of the computer's sleeps for the application model: when the last one began, and the sleep not yet
// caught up, which every pass is given until one that read something since it began. At each wake it first tells
// `noticed` of that one sleep, then runs a pass 4, 20 and 60 seconds apart (each wait counted from the end of the
// pass before) and stops as soon as the sleep is caught up.
class SleepTracker : public QObject {
    Q_OBJECT

public:
    // Runs one pass and calls `done` on the main thread when it is over (also when it was dropped).
    using Tick = std::function<void(std::function<void()> done)>;
    // Told of each sleep as soon as its wake is noticed: from when it began (the last 60 seconds when that was not
    // seen) to the wake.
    using Noticed = std::function<void(const DateInterval& slept)>;

    static constexpr std::array<std::chrono::seconds, 3> wakeWaits{std::chrono::seconds(4), std::chrono::seconds(20),
                                                                    std::chrono::seconds(60)};

    SleepTracker(SleepWatch& watch, Tick tick, WakeTiming timing = WakeTiming::system(), Noticed noticed = {},
                 QObject* parent = nullptr);

    std::optional<Date> sleptAt() const { return sleptAt_; }
    std::optional<DateInterval> pendingSleep() const { return pendingSleep_; }

    // Sleep begins.
    void sleeping(Date at);
    // The computer woke: the sleep is told and becomes pending, and the schedule of passes starts.
    void woke();
    // A pass caught up the sleep it was given at its start (it was online and something was read since the sleep
    // began). A sleep that began and ended while the pass ran is a different interval and stays pending.
    void caughtUp(const std::optional<DateInterval>& given);

private:
    void scheduleStep(std::size_t step);

    Tick tick_;
    WakeTiming timing_;
    Noticed noticed_;
    std::optional<Date> sleptAt_;
    std::optional<DateInterval> pendingSleep_;
};

}  // namespace quillmere
