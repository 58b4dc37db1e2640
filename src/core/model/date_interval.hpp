#pragma once

#include <chrono>

#include "core/model/date.hpp"

namespace quillmere {

// A span of time from `start` to `end`, such as a sleep of the computer.
struct DateInterval {
    Date start;
    Date end;

    // The time from start to end; negative when end is earlier.
    std::chrono::milliseconds duration() const { return timeBetween(start, end); }

    friend bool operator==(const DateInterval&, const DateInterval&) = default;
};

}  // namespace quillmere
