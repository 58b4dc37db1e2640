#pragma once

// A time as servers write it in their Date header: "Wed, 20 Jan 2027 03:50:00 GMT".

#include <chrono>
#include <cstdio>
#include <string>

#include "core/model/date.hpp"

namespace quillmere::testing {

inline std::string httpDate(Date at) {
    static const char* const weekdays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const auto day = std::chrono::floor<std::chrono::days>(at);
    const std::chrono::year_month_day date{day};
    const std::chrono::hh_mm_ss time{std::chrono::floor<std::chrono::seconds>(at - day)};
    char text[40];
    std::snprintf(text, sizeof text, "%s, %02u %s %d %02ld:%02ld:%02ld GMT",
                  weekdays[std::chrono::weekday{day}.c_encoding()], static_cast<unsigned>(date.day()),
                  months[static_cast<unsigned>(date.month()) - 1], static_cast<int>(date.year()),
                  static_cast<long>(time.hours().count()), static_cast<long>(time.minutes().count()),
                  static_cast<long>(time.seconds().count()));
    return text;
}

}  // namespace quillmere::testing
