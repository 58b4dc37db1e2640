#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/model/coding/json.hpp"
#include "core/model/date.hpp"

namespace quillmere {

// What the application remembers to choose a good moment to ask for a rating.
struct RatingMoment {
    // When the record was first made, at the first launch.
    Date firstOpened{};
    // Good results counted so far.
    std::int64_t goodResults = 0;
    // The application version in which the user was last asked.
    std::optional<std::string> askedIn;

    friend bool operator==(const RatingMoment&, const RatingMoment&) = default;
};

// Keys are the field names; "askedIn" is left out when absent and may be missing. Unlike the saved-state
// file, "firstOpened" is a JSON number of seconds since 2001-01-01T00:00:00Z (a whole number is written
// without a fraction), as the platform's default coder writes a date.
void decodeValue(const json::Node& node, RatingMoment& out);
json::Json encodeValue(const RatingMoment& moment);

}  // namespace quillmere
