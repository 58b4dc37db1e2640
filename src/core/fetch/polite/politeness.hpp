#pragma once

// The rules of polite polling, as plain functions over a source's record: how long a source is left
// alone after an answer or a failure, and when it may be asked again.

#include <cstdint>
#include <optional>
#include <string_view>

#include "core/fetch/polite/source_state.hpp"
#include "core/model/date.hpp"

namespace quillmere::Politeness {

inline constexpr int maxConcurrent = 4;                 // requests at once in one batch
inline constexpr double floorWithoutValidators = 600;   // seconds between polls of a source that cannot be asked conditionally
inline constexpr double maxBackoff = 21'600;            // longest stay-away after failures (6 hours)
inline constexpr double backoffBase = 60;               // stay-away after a first failure
inline constexpr double maxAgeCap = 86'400;             // a "max-age" counts up to one day
inline constexpr double dueSlack = 1;                   // a source is due this many seconds early
inline constexpr double maxPollsPerDayWithValidators = 48;
inline constexpr double secondsPerDay = 86'400;

// Seconds to stay away after a failure, given the failures in a row before it: 60 doubling per
// failure, at most 6 hours. Any count, however large (or negative, read as none), is safe.
double backoffDelay(std::int64_t failuresBefore);

// The stay-away after an error answer: the back-off, lengthened (never shortened) by a server's
// Retry-After seconds, the whole capped at 6 hours.
double errorDelay(std::int64_t failuresBefore, std::optional<double> retryAfterSeconds);

// A Retry-After header as seconds from `clock`: a finite decimal number of seconds (spaces and tabs
// around it ignored), else an HTTP date (negative when it has passed), else nothing.
std::optional<double> retryAfter(std::string_view header, Date clock);

// When a server answered, by its own clock: its Date header (an HTTP date), moved on by the seconds its Age header
// says a cache held the answer (counted up to a day); nothing without a Date that reads. An answer a cache held
// longer is still placed no later than it was sent.
std::optional<Date> serverTime(std::optional<std::string_view> date, std::optional<std::string_view> age);

// The first "max-age=<digits>" of a Cache-Control value, in seconds; the directive is read as written
// (case-sensitive). Nothing when it is missing or its digits are not ASCII.
std::optional<double> maxAge(std::string_view cacheControl);

// Seconds between polls of a source: the poll interval, raised to 10 minutes once the source has
// answered without validators, and to its "max-age" (counted up to a day).
double effectiveInterval(const SourceState& state, double poll);

// Whether the source may be fetched at `now`: never while backing off, at once when never tried,
// else once the effective interval (less a second of slack) has passed since the last attempt. A last
// attempt after `now` was recorded by a clock that ran ahead: the source is due at once, whatever it
// was to wait for.
bool isDue(const SourceState& state, double poll, Date now);

// How many times a day the source is expected to be fetched: a day over the effective interval,
// at most 48 for a source with validators.
double pollsPerDay(const SourceState& state, double poll);

// `now` moved on by a number of seconds.
Date after(Date now, double seconds);

}  // namespace quillmere::Politeness
