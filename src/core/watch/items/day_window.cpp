#include "core/watch/items/day_window.hpp"

#include <algorithm>
#include <chrono>

namespace quillmere {

DayWindow lastDays(int count, Date now, const Calendar& calendar) {
    using std::chrono::days;
    using std::chrono::sys_days;
    using std::chrono::year_month_day;
    const sys_days today{calendar.civilDay(now)};
    return {calendar.startOfDay(year_month_day{today - days(std::max(count, 1) - 1)}),
            calendar.startOfDay(year_month_day{today + days(1)})};
}

}  // namespace quillmere
