/*
 * Reads the time line a status page writes above each update (month, day, time of day and zone,
 * with no year) into a Date, choosing the year from the entry's publication. The markup is reduced
 * to text and split on spaces and commas, and there must be exactly four words: month, day, time
 * and zone. Each helper gives nullopt for anything it cannot read, so one bad part drops the whole
 * line. Zone names are looked up in Dates' table before a numeric offset is tried.
 */
#include "core/fetch/status/posted_time.hpp"

#include <array>
#include <chrono>
#include <string>
#include <vector>

#include "core/fetch/text/dates.hpp"
#include "core/model/text/ascii.hpp"
#include "core/model/text/html.hpp"

namespace quillmere::StatusParser {
namespace {

using namespace std::chrono;

constexpr std::array<std::string_view, 12> monthNames{"january", "february", "march",     "april",   "may",      "june",
                                                      "july",    "august",   "september", "october", "november", "december"};

std::optional<int> month(std::string_view word) {
    for (std::size_t i = 0; i < monthNames.size(); ++i) {
        const std::string_view name = monthNames[i];
        // Either the whole name or its first three letters matches, so "Sep" and "SEPTEMBER" both
        // give 9 but "Sept" gives nothing.
        if (text::equalsIgnoringASCIICase(word, name) || text::equalsIgnoringASCIICase(word, name.substr(0, 3))) {
            return static_cast<int>(i) + 1;
        }
    }
    return std::nullopt;
}

// A run of one to `most` ASCII digits making up the whole text.
std::optional<int> number(std::string_view digits, std::size_t most) {
    if (digits.empty() || digits.size() > most) return std::nullopt;
    int value = 0;
    for (const char c : digits) {
        if (!text::isASCIIDigit(c)) return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

// "+08", "-0330" or "+05:30", as minutes east of UTC.
std::optional<int> numericOffset(std::string_view zone) {
    if (zone.empty() || (zone[0] != '+' && zone[0] != '-')) return std::nullopt;
    const std::string_view rest = zone.substr(1);
    std::string_view minuteDigits;
    // The two-digit form has no minutes, so they count as zero: "+08" gives 480.
    if (rest.size() == 2) minuteDigits = "00";
    else if (rest.size() == 4) minuteDigits = rest.substr(2);
    else if (rest.size() == 5 && rest[2] == ':') minuteDigits = rest.substr(3);
    else return std::nullopt;
    const auto hours = number(rest.substr(0, 2), 2);
    const auto minutes = number(minuteDigits, 2);
    if (!hours || !minutes || *hours > 23 || *minutes > 59) return std::nullopt;
    // "-0330" gives -(3 * 60 + 30) = -210 and "+05:30" gives 330.
    return (zone[0] == '-' ? -1 : 1) * (*hours * 60 + *minutes);
}

std::optional<int> zoneOffset(std::string_view zone) {
    if (const auto named = Dates::pageZoneOffsetMinutes(zone)) return named;
    return numericOffset(zone);
}

// The line's words: runs between spaces and the comma after the day.
std::vector<std::string_view> words(std::string_view line) {
    std::vector<std::string_view> found;
    std::size_t at = 0;
    while (at < line.size()) {
        while (at < line.size() && (line[at] == ' ' || line[at] == ',')) ++at;
        const std::size_t start = at;
        while (at < line.size() && line[at] != ' ' && line[at] != ',') ++at;
        // Runs of separators produce no empty words, so "Apr 28, 16:30 UTC" gives exactly four
        // words.
        if (at > start) found.push_back(line.substr(start, at - start));
    }
    return found;
}

// "16:30" or "9:05" as hours and minutes.
std::optional<std::pair<int, int>> timeOfDay(std::string_view word) {
    const std::size_t colon = word.find(':');
    if (colon == std::string_view::npos) return std::nullopt;
    const auto hour = number(word.substr(0, colon), 2);
    const std::string_view minuteDigits = word.substr(colon + 1);
    // The minutes must be exactly two digits, so "9:05" reads but "9:5" does not, while the hour
    // may be one or two digits.
    const auto minute = minuteDigits.size() == 2 ? number(minuteDigits, 2) : std::nullopt;
    if (!hour || !minute || *hour > 23 || *minute > 59) return std::nullopt;
    return std::pair{*hour, *minute};
}

}  // namespace

std::optional<Date> postedTime(std::string_view timeLine, Date published) {
    const std::string line = HTML::text(timeLine);
    const auto parts = words(line);
    // A time range, a missing zone or extra words change the count, and the line gives no time.
    if (parts.size() != 4) return std::nullopt;
    const auto monthNumber = month(parts[0]);
    const auto day = number(parts[1], 2);
    const auto time = timeOfDay(parts[2]);
    const auto offset = zoneOffset(parts[3]);
    if (!monthNumber || !day || !time || !offset) return std::nullopt;

    const Date latest = movedBy(published, hours(24));
    const int year = static_cast<int>(year_month_day{floor<days>(published)}.year());
    // The years are tried newest first, so the latest placement that is not past `latest` wins.
    // Published 2 January, "Dec 31, 23:30 UTC" fails for the next year and this year, and reads in
    // the year before. Published 31 December 23:00 UTC, "Jan 1, 08:00 +09" reads in the next year.
    for (const int candidate : {year + 1, year, year - 1}) {
        const auto local = civilDate(candidate, *monthNumber, *day, time->first, time->second);
        // A candidate year with no such date is skipped.
        if (!local) continue;
        // Subtracting the offset turns local time into UTC: 16:30 at +05:30 is 11:00 UTC.
        const Date at = movedBy(*local, minutes(-*offset));
        if (at <= latest) return at;
    }
    return std::nullopt;
}

}  // namespace quillmere::StatusParser
