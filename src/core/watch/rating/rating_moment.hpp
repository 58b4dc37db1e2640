#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/model/coding/json.hpp"
#include "core/model/date.hpp"

namespace quillmere {

// What the application remembers to choose a good moment to ask for a rating: only once it has been in
// use for some days, has proved itself more than once, and at most once per application version.
struct RatingMoment {
    // How many days the record must be old before asking.
    static constexpr double minimumDays = 3;

    // When the record was first made, at the first launch.
    Date firstOpened{};
    // Good results counted so far.
    std::int64_t goodResults = 0;
    // The application version in which the user was last asked.
    std::optional<std::string> askedIn;

    // Counts one more good result (an incident watched to its end).
    void goodResult();

    // Whether `now` is the moment to ask, judged in this order: fewer than two good results, or fewer than
    // `minimumDays` days since first opened (exactly that many is enough), or already asked in this very
    // `version` -> false. Otherwise the version is remembered as asked and the answer is true, so a
    // version is asked in once; only that true answer changes the record.
    bool shouldAsk(std::string_view version, Date now);

    friend bool operator==(const RatingMoment&, const RatingMoment&) = default;
};

// Keys are the field names; "askedIn" is left out when absent and may be missing. Unlike the saved-state
// file, "firstOpened" is a JSON number of seconds since 2001-01-01T00:00:00Z (a whole number is written
// without a fraction), as the platform's default coder writes a date.
void decodeValue(const json::Node& node, RatingMoment& out);
json::Json encodeValue(const RatingMoment& moment);

}  // namespace quillmere
