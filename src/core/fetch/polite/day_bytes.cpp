/*
 * Keeps byte totals per civil day of the calendar, adds with saturation, and trims from the map's
 * front. The front holds the oldest day because zero-padded keys sort in date order.
 */
#include "core/fetch/polite/day_bytes.hpp"

#include <chrono>
#include <cstdio>
#include <limits>

#include "core/model/saturating.hpp"

namespace quillmere::DayBytes {
namespace {

std::string formatDay(long long year, unsigned month, unsigned day) {
    char text[32];
    std::snprintf(text, sizeof text, "%04lld-%02u-%02u", year, month, day);
    return text;
}

}  // namespace

std::string dayKey(Date date, const Calendar& calendar) {
    const std::chrono::year_month_day day = calendar.civilDay(date);
    return formatDay(static_cast<int>(day.year()), static_cast<unsigned>(day.month()), static_cast<unsigned>(day.day()));
}

void count(BytesByDay& totals, std::int64_t bytes, Date date, const Calendar& calendar) {
    auto& total = totals[dayKey(date, calendar)];
    // A date older than all fourteen kept days is inserted and then erased at once, so its bytes
    // are lost.
    total = saturatingAdd(total, bytes);
    while (totals.size() > daysKept) totals.erase(totals.begin());
}

std::int64_t total(const BytesByDay& totals, Date date, const Calendar& calendar) {
    const auto found = totals.find(dayKey(date, calendar));
    return found == totals.end() ? 0 : found->second;
}

}  // namespace quillmere::DayBytes
