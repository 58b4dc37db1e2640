#include "core/fetch/polite/day_bytes.hpp"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <limits>

namespace quillmere::DayBytes {
namespace {

std::string formatDay(long long year, unsigned month, unsigned day) {
    char text[32];
    std::snprintf(text, sizeof text, "%04lld-%02u-%02u", year, month, day);
    return text;
}

std::int64_t saturatingAdd(std::int64_t a, std::int64_t b) {
    std::int64_t sum = 0;
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    return b > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
}

}  // namespace

std::string dayKey(Date date) {
    using namespace std::chrono;
    const std::time_t seconds = static_cast<std::time_t>(floor<std::chrono::seconds>(date).time_since_epoch().count());
    std::tm local{};
    if (localtime_r(&seconds, &local) != nullptr)
        return formatDay(static_cast<long long>(local.tm_year) + 1900, static_cast<unsigned>(local.tm_mon + 1),
                         static_cast<unsigned>(local.tm_mday));
    // A date the C library cannot place in the local zone: its UTC day.
    const year_month_day day{floor<days>(date)};
    return formatDay(static_cast<int>(day.year()), static_cast<unsigned>(day.month()), static_cast<unsigned>(day.day()));
}

void count(BytesByDay& totals, std::int64_t bytes, Date date) {
    auto& total = totals[dayKey(date)];
    total = saturatingAdd(total, bytes);
    while (totals.size() > daysKept) totals.erase(totals.begin());
}

std::int64_t total(const BytesByDay& totals, Date date) {
    const auto found = totals.find(dayKey(date));
    return found == totals.end() ? 0 : found->second;
}

}  // namespace quillmere::DayBytes
