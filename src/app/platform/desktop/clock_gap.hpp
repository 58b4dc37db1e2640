#pragma once

#include <chrono>
#include <optional>

namespace quillmere {

// Two readings of the clocks that tell sleep apart from time awake: the monotonic clock stops while the
// computer sleeps, the boot-time clock does not.
struct ClockReading {
    std::chrono::milliseconds monotonic{0};
    std::chrono::milliseconds sinceBoot{0};

    static ClockReading now();
};

// How long the computer slept between two readings, when that is at least `threshold`:
//
//     {mono 10 s, boot 10 s} -> {mono 20 s, boot 320 s}: slept 300 s
//
// Drift between the clocks stays far below any sensible threshold.
std::optional<std::chrono::milliseconds> sleptBetween(ClockReading before, ClockReading after,
                                                      std::chrono::milliseconds threshold);

}  // namespace quillmere
