#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/model/coding/json.hpp"
#include "core/model/date.hpp"

namespace quillmere {

// How one day of an app's strip is coloured.
enum class DayState {
    // Nothing reached the app's customers that day.
    normal,
    // An incident that affected the app, customer-facing, was running.
    needsYou,
    // An incident that might have touched the app, with known components and customer-facing, was running.
    mightHave,
    // A day without data; the strip never makes one, screens may.
    off,
};

// The stored text is the case name; any other text gives none.
std::optional<DayState> dayStateFromRawValue(std::string_view rawValue);
std::string_view rawValue(DayState state);

void decodeValue(const json::Node& node, DayState& out);
json::Json encodeValue(DayState state);

// One cell of an app's day strip.
struct StripDay {
    // The start of the calendar day.
    Date day{};
    DayState state = DayState::normal;
    // The cell's sentence: "28 October: normal", "28 October: Stripe Elevated error rates, affected Shop".
    std::string label;

    friend bool operator==(const StripDay&, const StripDay&) = default;
};

}  // namespace quillmere

template <>
struct std::hash<quillmere::StripDay> {
    std::size_t operator()(const quillmere::StripDay& day) const noexcept;
};
