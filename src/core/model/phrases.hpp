#pragma once

// The shared English wording of lists, days, day distances and long texts. Pure: the current time
// and the calendar (with its time zone) are arguments.
//
//     list({"Auth", "", "Billing", "Search"})   -> "Auth, Billing and Search"
//     day(5 Sep 2027, now in 2027, calendar)     -> "5 Sept"       (en_GB month abbreviations)
//     day(5 Sep 2027, now in 2026, calendar)     -> "5 Sept 2027"
//     dayAndMonth(5 Sep 2027, calendar)          -> "5 September"
//     longDay(5 Sep 2027, calendar)              -> "5 September 2027"
//     relative(date 21 days ahead, now, cal)     -> "in 3 weeks"
//     formatted(21 Oct 2026, utc, "EEE d")       -> "Wed 21"
//     clip("ab cdé", 4)                          -> "ab…"
//     fullStopAfter("in 3 weeks")                -> "."
//     spelled(3) -> "three"; spelled(10) -> "ten"; spelled(12) -> "12"; spelled(-1) -> "minus one"

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/calendar.hpp"
#include "core/model/date.hpp"

namespace quillmere::Phrases {

// The non-empty strings joined in English: "a", "a and b", "a, b and c"; "" when none is left.
// Strings made only of spaces count as non-empty.
std::string list(const std::vector<std::string>& items);

// The date's day in the calendar's zone as "d MMM" (en_GB), with " yyyy" added when its year
// differs from the year of `now` in the same calendar.
std::string day(Date date, Date now, const Calendar& calendar);

// The date in the calendar's zone written with an ICU date pattern in the en_GB locale, the Gregorian rules
// applied to every year: "MMM" -> "Sept", "EEE d" -> "Wed 21", "HH:mm" -> "18:48"; empty for a pattern ICU
// refuses.
std::string formatted(Date date, const Calendar& calendar, std::string_view pattern);

// The date's day and full month name in the calendar's zone, "d MMMM" (en_GB): "28 October", "5 September".
std::string dayAndMonth(Date date, const Calendar& calendar);

// A civil day's day and full month name, as dayAndMonth writes them, worked out without a date formatter:
// {2027y, September, 5d} -> "5 September". A day or month out of range gives an empty text.
std::string dayAndMonth(std::chrono::year_month_day day);

// The date's day, full month name and year in the calendar's zone, "d MMMM yyyy" (en_GB): "28 October 2026".
std::string longDay(Date date, const Calendar& calendar);

// The distance in civil days from the day of `now` to the day of `date`, in words: "yesterday",
// "today", "tomorrow", "N days ago" however far back, "in N days" up to 13, then whole weeks up to
// 59 days, months of 30 days up to 729 days, and years of 365 days beyond.
std::string relative(Date date, Date now, const Calendar& calendar);

// The text when it has at most `maximum` user-perceived characters; otherwise its first
// `maximum` - 1 characters with spaces and tabs trimmed from both ends, then "…". A maximum below
// 1 counts as 1.
std::string clip(std::string_view text, int maximum);

// The full stop a text needs before another sentence may follow it: none when it already ends a sentence ("."
// "!", "?" or "…", also before closing quotes and brackets, or when it is empty), else ".".
//   "in 3 weeks" -> "."      "Nothing needs you." -> ""      "Partial outage.”" -> ""
std::string_view fullStopAfter(std::string_view text);

// A whole number up to 10 in English words, as the en_GB spell-out formatter writes it ("zero", "three",
// "minus two"); a larger number, or one the formatter gives nothing for, as its decimal digits.
std::string spelled(long long number);

}  // namespace quillmere::Phrases
