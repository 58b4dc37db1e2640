#pragma once

// The days a screen speaks of, as one window of time: the last `count` calendar days up to today in the user's
// calendar, from the start of the first to the start of the day after today. Every screen that speaks of "the
// week" or "the last 8 days" (the strips, the app page's cards and inspector, the history, the overview's week
// card) speaks of the same eight days.
//
//     8 days at 10:00 on Wed 16 Dec (UTC)   -> 00:00 Tue 9 Dec to 00:00 Thu 17 Dec

#include "core/model/calendar.hpp"
#include "core/model/date.hpp"

namespace quillmere {

struct DayWindow {
    Date start{};
    Date end{};

    friend bool operator==(const DayWindow&, const DayWindow&) = default;
};

// The week every screen speaks of: the last eight calendar days, today among them.
inline constexpr int weekDays = 8;

DayWindow lastDays(int count, Date now, const Calendar& calendar);

}  // namespace quillmere
