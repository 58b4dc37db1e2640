#pragma once

// The one reader of dates found in outside text (status pages, feeds, registration records,
// workflow runs, catalogue editions), and the "yyyy-MM-dd" day strings of the UTC calendar.
//
// `parse` trims white space and line ends, then tries in turn:
//   1. ISO 8601 with fractional seconds   "2024-03-05T10:00:00.250Z", "...250+01:00"
//   2. ISO 8601 without them              "2024-03-05T10:00:00Z", "2024-03-05T11:00:00+01:00"
//      (in both, a time written without a zone is UTC: "2024-03-05T10:00:00", "2024-03-05T10:00:00.250")
//   3. six fixed patterns (English names, Unicode date-field syntax), first that fits wins:
//        "EEE, dd MMM yyyy HH:mm:ss zzz"   "Tue, 05 Mar 2024 10:00:00 GMT"
//        "EEE, dd MMM yyyy HH:mm:ss Z"     "Tue, 05 Mar 2024 10:00:00 +0000"
//        "EEE, d MMM yyyy HH:mm:ss Z"      "Tue, 5 Mar 2024 10:00:00 +0100"
//        "EEE, d MMM yyyy HH:mm:ss zzz"    "Tue, 5 Mar 2024 10:00:00 EST"
//        "dd MMM yyyy HH:mm:ss Z"          "05 Mar 2024 10:00:00 +0000"
//        "yyyy-MM-dd'T'HH:mm:ssZ"          "2024-03-05T10:00:00+0100"
//   4. a bare day "2024-03-05", read as noon UTC of that day.
// A form must cover the whole text. Fields are strict: "yyyy" is exactly four digits (a two-digit
// year is refused rather than read as the first century), "dd", "MM", "HH", "mm", "ss" are two
// digits, "d" is one or two; weekday and month names are the English abbreviations in any letter
// case (the weekday is not checked against the date); "Z" is a sign and four digits; "zzz" is one
// of GMT, UTC, UT and the North American zone abbreviations (EST, EDT, CST, CDT, MST, MDT, PST,
// PDT, AKST, AKDT, HST, HDT, AST, ADT). Impossible calendar days and times are refused.

#include <optional>
#include <string>
#include <string_view>

#include "core/model/date.hpp"

namespace quillmere::Dates {

// Any of the forms above, or no date.
std::optional<Date> parse(std::string_view text);

// Minutes east of UTC of a zone name the mail-style forms accept ("EST" -> -300, "gmt" -> 0).
std::optional<int> zoneOffsetMinutes(std::string_view name);

// The same, and also the names hosted status pages write for zones of Europe, Asia and Australia
// ("CET" -> 60, "IST" -> 330 for India, "AEST" -> 600).
std::optional<int> pageZoneOffsetMinutes(std::string_view name);

// The date's calendar day in UTC: "2024-03-06" for 23:30 on 5 March at UTC-05:00.
std::string dayString(Date date);

// A "yyyy-MM-dd" day string read exactly as given (no trimming): noon UTC of that day, or no date.
std::optional<Date> day(std::string_view text);

}  // namespace quillmere::Dates
