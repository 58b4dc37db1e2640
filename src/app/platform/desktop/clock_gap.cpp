#include "app/platform/desktop/clock_gap.hpp"

#include <ctime>

namespace quillmere {

namespace {

std::chrono::milliseconds read(clockid_t clock) {
    timespec time{};
    clock_gettime(clock, &time);
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::seconds(time.tv_sec) +
                                                                 std::chrono::nanoseconds(time.tv_nsec));
}

}  // namespace

ClockReading ClockReading::now() { return {read(CLOCK_MONOTONIC), read(CLOCK_BOOTTIME)}; }

std::optional<std::chrono::milliseconds> sleptBetween(ClockReading before, ClockReading after,
                                                      std::chrono::milliseconds threshold) {
    const auto slept = (after.sinceBoot - before.sinceBoot) - (after.monotonic - before.monotonic);
    if (slept < threshold) return std::nullopt;
    return slept;
}

}  // namespace quillmere
