#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace quillmere {

// The one point-in-time type of the core: milliseconds since 1970 UTC. Millisecond
// resolution keeps far-past and far-future sentinels representable.
using Date = std::chrono::sys_time<std::chrono::milliseconds>;

// A date from seconds since 1970 (fractions below a millisecond are dropped toward the past).
Date dateFromSeconds(double secondsSince1970);

// Stored dates: "2024-05-01T12:00:00Z" (UTC, whole seconds, fraction dropped toward the past).
std::string iso8601(Date date);

// Reads the stored form back. Also accepts a numeric offset instead of "Z"
// ("2024-05-01T14:00:00+02:00" or "+0200"). Refuses fractional seconds, lower-case
// separators, missing pieces and impossible calendar days or times.
std::optional<Date> parseISO8601(std::string_view text);

// The date at midnight UTC of a proleptic Gregorian civil day; no value for an impossible day.
std::optional<Date> civilDate(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

// Date arithmetic that is safe for every Date (years as far as about 292 million either way): where the
// exact answer does not fit, it is held at the largest or smallest value that does, so dates far apart
// never wrap round into dates close together.
// The time from `from` to `to`: negative when `to` is earlier.
std::chrono::milliseconds timeBetween(Date from, Date to);
// `date` moved forward by `by` (back when it is negative).
Date movedBy(Date date, std::chrono::milliseconds by);

}  // namespace quillmere
