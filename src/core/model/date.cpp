#include "core/model/date.hpp"

#include <cmath>
#include <cstdio>

namespace quillmere {
namespace {

using namespace std::chrono;

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Reads exactly `count` ASCII digits at `at`.
std::optional<int> digits(std::string_view text, std::size_t at, std::size_t count) {
    if (at + count > text.size()) return std::nullopt;
    int value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (!isDigit(text[i])) return std::nullopt;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

}  // namespace

Date dateFromSeconds(double secondsSince1970) {
    return Date(milliseconds(static_cast<long long>(std::floor(secondsSince1970 * 1000.0))));
}

double secondsSince1970(Date date) { return static_cast<double>(date.time_since_epoch().count()) / 1000.0; }

std::optional<Date> civilDate(int year, int month, int day, int hour, int minute, int second) {
    if (month < 1 || month > 12 || day < 1 || day > 31) return std::nullopt;
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) return std::nullopt;
    const year_month_day ymd{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                             std::chrono::day{static_cast<unsigned>(day)}};
    if (!ymd.ok()) return std::nullopt;
    return Date(sys_days(ymd)) + hours(hour) + minutes(minute) + std::chrono::seconds(second);
}

std::string iso8601(Date date) {
    const auto wholeSeconds = floor<std::chrono::seconds>(date);
    const auto day = floor<days>(wholeSeconds);
    const year_month_day ymd{day};
    const hh_mm_ss<std::chrono::seconds> time{wholeSeconds - day};
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%04d-%02u-%02uT%02d:%02d:%02dZ", static_cast<int>(ymd.year()),
                  static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()),
                  static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
                  static_cast<int>(time.seconds().count()));
    return buffer;
}

std::optional<Date> parseISO8601(std::string_view text) {
    // yyyy-MM-ddTHH:mm:ss then Z, ±HH:mm or ±HHmm
    if (text.size() < 20) return std::nullopt;
    const auto year = digits(text, 0, 4);
    const auto month = digits(text, 5, 2);
    const auto day = digits(text, 8, 2);
    const auto hour = digits(text, 11, 2);
    const auto minute = digits(text, 14, 2);
    const auto second = digits(text, 17, 2);
    if (!year || !month || !day || !hour || !minute || !second) return std::nullopt;
    if (text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' || text[16] != ':') return std::nullopt;
    const auto base = civilDate(*year, *month, *day, *hour, *minute, *second);
    if (!base) return std::nullopt;

    const std::string_view zone = text.substr(19);
    if (zone == "Z") return base;
    if (zone.size() != 6 && zone.size() != 5) return std::nullopt;
    if (zone[0] != '+' && zone[0] != '-') return std::nullopt;
    const auto offsetHours = digits(zone, 1, 2);
    const bool colon = zone.size() == 6;
    if (colon && zone[3] != ':') return std::nullopt;
    const auto offsetMinutes = digits(zone, colon ? 4 : 3, 2);
    if (!offsetHours || !offsetMinutes || *offsetHours > 23 || *offsetMinutes > 59) return std::nullopt;
    const auto offset = hours(*offsetHours) + minutes(*offsetMinutes);
    return zone[0] == '+' ? *base - offset : *base + offset;
}

}  // namespace quillmere
