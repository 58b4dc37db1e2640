#pragma once

// A steady clock for tests that stands still until it is moved, so measured durations are exact. Safe to read and
// move from several threads.

#include <atomic>
#include <chrono>
#include <cstdint>

namespace quillmere::test_support {

class FakeSteadyClock {
public:
    std::chrono::steady_clock::time_point now() const {
        return std::chrono::steady_clock::time_point(std::chrono::nanoseconds(ticks_.load()));
    }
    void advance(std::chrono::nanoseconds by) { ticks_ += by.count(); }

private:
    std::atomic<std::int64_t> ticks_{0};
};

}  // namespace quillmere::test_support
