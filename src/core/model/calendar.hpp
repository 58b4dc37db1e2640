#pragma once

// The calendar argument of everything that words dates or counts days: the Gregorian calendar in
// one time zone. Callers pass the user's current calendar; tests fix the zone with `inZone`.
//
//     const auto london = *Calendar::inZone("Europe/London");
//     london.daysBetween(23:59 on 30 March 2025, 00:01 on 31 March 2025) == 1

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "core/model/date.hpp"

namespace quillmere {

class Calendar {
public:
    // A calendar in a time zone known by its IANA name ("Europe/London", "UTC"); no value for an
    // unknown name.
    static std::optional<Calendar> inZone(std::string_view zoneName);
    static Calendar utc();
    // The machine's own time zone (UTC when it cannot be told).
    static Calendar current();

    const std::string& timeZone() const { return zone_; }

    // The civil day a date falls on in this calendar's zone; a date beyond the years a civil day can name
    // (-32767 to 32767) gives the first or last day of them.
    std::chrono::year_month_day civilDay(Date date) const;
    // Whole civil days from the day of `from` to the day of `to` in this calendar's zone: 1 from
    // one minute before midnight to one minute after it, also across a daylight-saving change;
    // negative when `to` is on an earlier day; never wrapped round, however far apart the dates are.
    long long daysBetween(Date from, Date to) const;
    // The first moment of a civil day in this calendar's zone: its midnight, or, where the clocks jump over
    // midnight, the moment they jump to. The start of the next day follows from `day` + 1.
    Date startOfDay(std::chrono::year_month_day day) const;

    friend bool operator==(const Calendar&, const Calendar&) = default;

private:
    explicit Calendar(std::string zone) : zone_(std::move(zone)) {}
    std::string zone_;
};

}  // namespace quillmere
