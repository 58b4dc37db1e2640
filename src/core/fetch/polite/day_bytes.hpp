#pragma once

// Bytes received per civil day of the user's calendar, keyed "2024-05-01" and kept for the 14 newest days.

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

#include "core/model/calendar.hpp"
#include "core/model/date.hpp"

namespace quillmere {

using BytesByDay = std::map<std::string, std::int64_t>;

}  // namespace quillmere

namespace quillmere::DayBytes {

inline constexpr std::size_t daysKept = 14;

// The date's year, month and day in the calendar's zone, "%04d-%02d-%02d".
std::string dayKey(Date date, const Calendar& calendar);

// Adds bytes to the total of the date's day in the calendar, then drops the oldest days beyond the 14
// newest (keys sort as text in date order). Totals never overflow: they stop at the largest count.
void count(BytesByDay& totals, std::int64_t bytes, Date date, const Calendar& calendar);

// The total of the date's day in the calendar, 0 when none.
std::int64_t total(const BytesByDay& totals, Date date, const Calendar& calendar);

}  // namespace quillmere::DayBytes
