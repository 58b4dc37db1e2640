#pragma once

// Whether work grows in proportion to its input, shown by timing it at two lengths: four times the work takes about
// four times as long when the time is linear and sixteen times when it grows with the square.

#include <algorithm>
#include <chrono>
#include <functional>
#include <utility>

namespace quillmere::test_support {

// The largest ratio of the two times a linear time stays under; a machine busy with other work has been seen to
// stretch it past 8, never near 16.
inline constexpr double linearRatioLimit = 11.0;

// The fastest of `turns` runs of each piece of work, in seconds, run in turns so that whatever else the machine
// does slows both alike; the fastest runs are the least disturbed.
inline std::pair<double, double> fastestInTurns(const std::function<void()>& first,
                                                const std::function<void()>& second, int turns) {
    const auto seconds = [](const std::function<void()>& work) {
        const auto start = std::chrono::steady_clock::now();
        work();
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    double bestFirst = 1e9;
    double bestSecond = 1e9;
    for (int turn = 0; turn < turns; ++turn) {
        bestFirst = std::min(bestFirst, seconds(first));
        bestSecond = std::min(bestSecond, seconds(second));
    }
    return {bestFirst, bestSecond};
}

}  // namespace quillmere::test_support
