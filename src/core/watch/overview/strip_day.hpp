#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/model/coding/enum_cases.hpp"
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
    // A day without data: no service of the app with a status source was read that day, or it has none.
    off,
    // A day only some of the app's services with a status source were read.
    partial,
    // An incident that doesn't count against the app, though not judged "not you" (only code hosting, no component
    // named), was running, and none that counts.
    notCounted,
};

// Stored as its case name; any other text fails to decode.
inline constexpr EnumCases<DayState, std::string_view, 6> dayStateCases{"DayState", {{
    {DayState::normal, "normal"},
    {DayState::needsYou, "needsYou"},
    {DayState::mightHave, "mightHave"},
    {DayState::off, "off"},
    {DayState::partial, "partial"},
    {DayState::notCounted, "notCounted"},
}}};
constexpr const auto& casesOf(DayState) { return dayStateCases; }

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
