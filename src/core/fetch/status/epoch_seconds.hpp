#pragma once

// Times that status sources give as counts of seconds (or milliseconds) since 1970 rather than as
// date text.

#include <optional>
#include <string>
#include <string_view>

#include "core/model/date.hpp"

namespace quillmere::StatusParser {

// What a missing start stands for: the earliest date there is, 1 January of year 1, 00:00 UTC.
inline constexpr double distantPastSeconds = -62135596800.0;
Date distantPast();

// Seconds since 1970 as a date; none for NaN, infinities and counts no date can hold.
std::optional<Date> dateFromEpochSeconds(double seconds);

// A whole text read as a decimal number: an optional sign, digits with an optional fraction and
// exponent ("1700000000", "-3", "+1.5e9", "inf"). Blanks, empty text and trailing characters give none.
std::optional<double> decimalNumber(std::string_view text);

// Seconds written the way a floating-point number prints by default: the shortest form that reads
// back the same, always with a fraction part in plain notation ("1700000000.0", "1700000000.123",
// "-62135596800.0"), in exponent notation from 1e16 up and below 1e-4 ("1e+16", "5e-05").
std::string secondsText(double seconds);

}  // namespace quillmere::StatusParser
