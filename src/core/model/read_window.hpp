#pragma once

#include <tuple>

#include "core/model/coding/fields.hpp"
#include "core/model/date.hpp"

namespace quillmere {

// A span of time something was read over, both ends included: one read's window, or a stretch that a source's
// reads covered one after another.
struct ReadWindow {
    Date from{};
    Date to{};

    static constexpr auto fields = std::tuple{
        json::field("from", &ReadWindow::from),
        json::field("to", &ReadWindow::to),
    };

    // Whether the window holds every moment from `start` to `end`.
    bool holds(Date start, Date end) const { return from <= start && end <= to; }

    friend bool operator==(const ReadWindow&, const ReadWindow&) = default;
};

}  // namespace quillmere
