#pragma once

#include <cstdint>
#include <string>
#include <tuple>

#include "core/model/coding/fields.hpp"

namespace quillmere {

// Which write of which line of saved states a state file is. A line is one profile's run of saves that each went
// on from the one before: it begins when the profile starts without a file it could take up, and every save after
// carries it with the next serial. So a file carrying a line and a serial was written after every write of that
// line with a lower serial, and a file put back from a backup, moved aside or brought from elsewhere is told apart
// from the one the profile went on writing.
//
//     {"line":"5d0c…","serial":41}   the 41st write of the line 5d0c…
struct StateMark {
    // An id made for the line when it began; never empty in a mark that was written.
    std::string line;
    // The writes of the line before and including this one.
    std::int64_t serial = 0;

    friend bool operator==(const StateMark&, const StateMark&) = default;

    static constexpr auto fields = std::tuple{
        json::field("line", &StateMark::line),
        json::field("serial", &StateMark::serial),
    };
};

}  // namespace quillmere
