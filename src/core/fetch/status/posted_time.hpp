#pragma once

// The time of one update posted on a hosted status page, as its history feed writes it above the
// update: month, day, time of day and the page's zone, without a year, the numbers sometimes
// wrapped in <var> elements:
//     "Apr <var data-var='date'>28</var>, <var data-var='time'>16:30</var> UTC"
//     "Dec <var data-var='date'> 3</var>, <var data-var='time'>09:05</var> CET"

#include <optional>
#include <string_view>

#include "core/model/date.hpp"

namespace quillmere::StatusParser {

// The line read as a time no more than a day after `published` (the entry's publication, which is
// its newest update): the year is the one of `published` in UTC, or the year before or after when
// that puts the time at or before it ("Dec 31, 23:30 UTC" under a publication on 2 January is the
// last day of the year before). Month names are the English ones, abbreviated or whole, in any
// letter case; the time is 24-hour "H:MM" or "HH:MM"; the zone is UTC, GMT, a North American,
// European, Asian or Australian abbreviation, or a numeric offset ("+08", "-0330", "+05:30").
// Anything else (a missing or unknown zone, a time range, an impossible day) gives no time.
std::optional<Date> postedTime(std::string_view timeLine, Date published);

}  // namespace quillmere::StatusParser
