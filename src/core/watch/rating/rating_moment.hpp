#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>

#include "core/model/coding/fields.hpp"
#include "core/model/date.hpp"

namespace quillmere {

// A date written as a JSON number of seconds since 2001-01-01T00:00:00Z, as the platform's default
// coder writes one (a whole number without a fraction).
struct ReferenceSecondsCoding {
    static json::Json encode(Date date);
    static void decode(const json::Node& node, Date& out);
};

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

    // Unlike the saved-state file, "firstOpened" is stored as seconds since the reference date.
    static constexpr auto fields = std::tuple{
        json::field("firstOpened", &RatingMoment::firstOpened, ReferenceSecondsCoding{}),
        json::field("goodResults", &RatingMoment::goodResults),
        json::field("askedIn", &RatingMoment::askedIn),
    };

    friend bool operator==(const RatingMoment&, const RatingMoment&) = default;
};

}  // namespace quillmere
