/*
 * Converts between Date, a count of milliseconds since 1970, and calendar days, times and ISO 8601
 * text. Day counts are computed with its own integer routines, so years far beyond what
 * std::chrono::year allows still convert. Parsing reads the year, checks the fixed layout of the
 * rest, validates the fields through civilSeconds, and then shifts by the zone offset.
 * dateOfSeconds rejects seconds that would overflow when scaled to milliseconds, while timeBetween
 * and movedBy clamp to the representable range rather than wrap.
 */
#include "core/model/date.hpp"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <utility>

#include "core/model/text/ascii.hpp"

namespace quillmere {
namespace {

using namespace std::chrono;


// Reads exactly `count` ASCII digits at `at`.
std::optional<int> digits(std::string_view text, std::size_t at, std::size_t count) {
    if (at + count > text.size()) return std::nullopt;
    int value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (!text::isASCIIDigit(text[i])) return std::nullopt;
        // Callers read at most two digits here, so the int cannot overflow.
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

// Days since 1970-01-01 of a proleptic Gregorian civil day, for any year a Date can hold
// (std::chrono::year stops at 32767).
std::int64_t daysFromCivil(std::int64_t year, unsigned month, unsigned day) {
    // Counting years from March makes a leap day the last day of its year, so the month formula
    // below needs no leap case.
    year -= month <= 2 ? 1 : 0;
    // The division floors for negative years: year -1 gives (-1 - 399) / 400 = -1, not 0.
    const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
    const auto yearOfEra = static_cast<unsigned>(year - era * 400);
    // March 1 gives (153*0+2)/5 + 0 = 0, and February 29 gives (153*11+2)/5 + 28 = 365, the final
    // day of the shifted year.
    const unsigned dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
    const unsigned dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // 1970-01-01 traces as year 1969, era 4, yearOfEra 369, dayOfYear 306 and dayOfEra 135080, and
    // 4*146097 + 135080 - 719468 = 0.
    return era * 146097 + static_cast<std::int64_t>(dayOfEra) - 719468;
}

struct CivilDay {
    std::int64_t year;
    unsigned month;
    unsigned day;
};

CivilDay civilFromDays(std::int64_t days) {
    days += 719468;
    const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const auto dayOfEra = static_cast<unsigned>(days - era * 146097);
    // The three corrections remove the leap days counted so far within the 400-year era before
    // dividing by 365.
    const unsigned yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const unsigned dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const unsigned shifted = (5 * dayOfYear + 2) / 153;
    const unsigned day = dayOfYear - (153 * shifted + 2) / 5 + 1;
    const unsigned month = shifted < 10 ? shifted + 3 : shifted - 9;
    // January and February belong to the next calendar year, because the computed year starts in
    // March.
    const std::int64_t year = static_cast<std::int64_t>(yearOfEra) + era * 400 + (month <= 2 ? 1 : 0);
    return {year, month, day};
}

bool isLeapYear(std::int64_t year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

unsigned daysInMonth(std::int64_t year, unsigned month) {
    static constexpr unsigned lengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // month must already lie in 1 to 12; civilSeconds checks this before it calls.
    return month == 2 && isLeapYear(year) ? 29 : lengths[month - 1];
}

// Beyond the years a Date can hold (about 292 million either way), small enough that their seconds
// stay far inside 64 bits.
constexpr std::int64_t largestYear = 300'000'000;

// Seconds since 1970 of a civil day and time in UTC; no value for an impossible one.
std::optional<std::int64_t> civilSeconds(std::int64_t year, int month, int day, int hour, int minute, int second) {
    // 300 million years is about 9.5e15 seconds, far below the 9.2e18 limit of int64.
    if (year < -largestYear || year > largestYear) return std::nullopt;
    if (month < 1 || month > 12 || day < 1) return std::nullopt;
    if (static_cast<unsigned>(day) > daysInMonth(year, static_cast<unsigned>(month))) return std::nullopt;
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) return std::nullopt;
    const std::int64_t days = daysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
    return days * 86'400 + hour * 3'600 + minute * 60 + second;
}

// The Date of whole seconds since 1970, when it can hold them.
std::optional<Date> dateOfSeconds(std::int64_t seconds) {
    constexpr std::int64_t most = std::numeric_limits<Date::rep>::max() / 1'000;
    constexpr std::int64_t least = std::numeric_limits<Date::rep>::min() / 1'000;
    // Dividing by 1000 first guarantees that seconds * 1000 below cannot overflow rep.
    if (seconds > most || seconds < least) return std::nullopt;
    return Date(milliseconds(seconds * 1'000));
}

// The year of a stored date: four digits, or more without a leading zero, after an optional "-".
// Gives the year and the offset just past it.
std::optional<std::pair<std::int64_t, std::size_t>> yearAt(std::string_view text) {
    std::size_t at = 0;
    const bool negative = !text.empty() && text[0] == '-';
    if (negative) ++at;
    const std::size_t first = at;
    std::int64_t year = 0;
    // At most ten digits are read, so the year cannot overflow, and civilSeconds later rejects
    // anything past largestYear.
    while (at < text.size() && text::isASCIIDigit(text[at]) && at - first < 10) {
        year = year * 10 + (text[at] - '0');
        ++at;
    }
    const std::size_t count = at - first;
    // Years with more than four digits may not start with zero, so each year has only one accepted
    // spelling.
    if (count < 4 || (count > 4 && text[first] == '0')) return std::nullopt;
    return std::pair{negative ? -year : year, at};
}

}  // namespace

Date dateFromSeconds(double secondsSince1970) {
    // floor rounds toward earlier times, so -0.0005 seconds becomes -1 millisecond.
    return Date(milliseconds(static_cast<long long>(std::floor(secondsSince1970 * 1000.0))));
}


std::optional<Date> civilDate(int year, int month, int day, int hour, int minute, int second) {
    const auto seconds = civilSeconds(year, month, day, hour, minute, second);
    if (!seconds) return std::nullopt;
    return dateOfSeconds(*seconds);
}

std::chrono::milliseconds timeBetween(Date from, Date to) {
    using Rep = milliseconds::rep;
    Rep difference = 0;
    if (__builtin_sub_overflow(to.time_since_epoch().count(), from.time_since_epoch().count(), &difference)) {
        // On overflow the result clamps toward the sign of the true difference instead of
        // wrapping.
        difference = to > from ? std::numeric_limits<Rep>::max() : std::numeric_limits<Rep>::min();
    }
    return milliseconds(difference);
}

Date movedBy(Date date, std::chrono::milliseconds by) {
    using Rep = milliseconds::rep;
    Rep moved = 0;
    if (__builtin_add_overflow(date.time_since_epoch().count(), by.count(), &moved)) {
        moved = by.count() > 0 ? std::numeric_limits<Rep>::max() : std::numeric_limits<Rep>::min();
    }
    return Date(milliseconds(moved));
}

std::string iso8601(Date date) {
    // Flooring keeps times before 1970 on the right day: -1 ms gives day -1 with 86399 seconds
    // left, which prints as 1969-12-31T23:59:59Z.
    const auto wholeSeconds = floor<std::chrono::seconds>(date);
    const auto day = floor<days>(wholeSeconds);
    const CivilDay civil = civilFromDays(day.time_since_epoch().count());
    const hh_mm_ss<std::chrono::seconds> time{wholeSeconds - day};
    // Years before 1 and after 9999 keep at least four digits, with a "-" before the years before 0.
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%s%04lld-%02u-%02uT%02d:%02d:%02dZ", civil.year < 0 ? "-" : "",
                  static_cast<long long>(civil.year < 0 ? -civil.year : civil.year), civil.month, civil.day,
                  static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
                  static_cast<int>(time.seconds().count()));
    return buffer;
}

std::optional<Date> parseISO8601(std::string_view text) {
    // yyyy-MM-ddTHH:mm:ss then Z, ±HH:mm or ±HHmm (the year as the writer gives it)
    const auto year = yearAt(text);
    if (!year) return std::nullopt;
    const std::size_t yearEnd = year->second;
    // For "-0001-..." or "12345-..." yearEnd is 5, so one character is dropped and the separators
    // fall at offsets 4, 7, 10, 13 and 16.
    text.remove_prefix(yearEnd - 4);  // the rest lines up as after a four-digit year
    // The fixed part takes 19 characters, and the zone needs at least one more.
    if (text.size() < 20) return std::nullopt;
    const auto month = digits(text, 5, 2);
    const auto day = digits(text, 8, 2);
    const auto hour = digits(text, 11, 2);
    const auto minute = digits(text, 14, 2);
    const auto second = digits(text, 17, 2);
    if (!month || !day || !hour || !minute || !second) return std::nullopt;
    if (text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' || text[16] != ':') return std::nullopt;
    const auto base = civilSeconds(year->first, *month, *day, *hour, *minute, *second);
    if (!base) return std::nullopt;

    const std::string_view zone = text.substr(19);
    if (zone == "Z") return dateOfSeconds(*base);
    if (zone.size() != 6 && zone.size() != 5) return std::nullopt;
    if (zone[0] != '+' && zone[0] != '-') return std::nullopt;
    const auto offsetHours = digits(zone, 1, 2);
    const bool colon = zone.size() == 6;
    if (colon && zone[3] != ':') return std::nullopt;
    const auto offsetMinutes = digits(zone, colon ? 4 : 3, 2);
    if (!offsetHours || !offsetMinutes || *offsetHours > 23 || *offsetMinutes > 59) return std::nullopt;
    const std::int64_t offset = *offsetHours * 3'600 + *offsetMinutes * 60;
    // A positive offset is ahead of UTC, so 12:00+02:00 is 10:00Z.
    return dateOfSeconds(zone[0] == '+' ? *base - offset : *base + offset);
}

}  // namespace quillmere
