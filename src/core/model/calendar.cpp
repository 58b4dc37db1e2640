#include "core/model/calendar.hpp"

#include <algorithm>
#include <memory>

#include <unicode/timezone.h>
#include <unicode/unistr.h>

namespace quillmere {
namespace {

using namespace std::chrono;

constexpr std::string_view utcName = "UTC";

std::unique_ptr<icu::TimeZone> zoneNamed(std::string_view name) {
    return std::unique_ptr<icu::TimeZone>(
        icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(icu::StringPiece(name.data(), static_cast<int32_t>(name.size())))));
}

bool isUnknown(const icu::TimeZone& zone) {
    icu::UnicodeString id;
    zone.getID(id);
    icu::UnicodeString unknown;
    icu::TimeZone::getUnknown().getID(unknown);
    return id == unknown;
}

// The zone's offset from UTC at a moment, standard and daylight parts together.
milliseconds offsetAt(const icu::TimeZone& zone, Date date) {
    UErrorCode status = U_ZERO_ERROR;
    int32_t raw = 0;
    int32_t daylight = 0;
    zone.getOffset(static_cast<UDate>(date.time_since_epoch().count()), false, raw, daylight, status);
    if (U_FAILURE(status)) return milliseconds(0);
    return milliseconds(static_cast<long long>(raw) + daylight);
}

// The day a date falls on in the zone, as days since 1970. The offset is added without wrapping at the
// ends of time.
days localDay(const std::string& zoneName, Date date) {
    const auto zone = zoneNamed(zoneName);
    const Date local = zone ? movedBy(date, offsetAt(*zone, date)) : date;
    return floor<days>(local).time_since_epoch();
}

}  // namespace

std::optional<Calendar> Calendar::inZone(std::string_view zoneName) {
    const auto zone = zoneNamed(zoneName);
    if (!zone || isUnknown(*zone)) return std::nullopt;
    return Calendar(std::string(zoneName));
}

Calendar Calendar::utc() { return Calendar(std::string(utcName)); }

Calendar Calendar::current() {
    const std::unique_ptr<icu::TimeZone> host(icu::TimeZone::detectHostTimeZone());
    if (!host || isUnknown(*host)) return utc();
    icu::UnicodeString id;
    host->getID(id);
    std::string name;
    id.toUTF8String(name);
    return inZone(name).value_or(utc());
}

year_month_day Calendar::civilDay(Date date) const {
    // A civil day names the years -32767 to 32767; a day beyond them is held at the first or last of them
    // rather than wrapped round into a near year.
    static constexpr sys_days first{year::min() / January / 1};
    static constexpr sys_days last{year::max() / December / 31};
    return year_month_day{std::clamp(sys_days{localDay(zone_, date)}, first, last)};
}

Date Calendar::startOfDay(year_month_day day) const {
    const Date midnight{sys_days{day}};
    const auto zone = zoneNamed(zone_);
    if (!zone) return midnight;
    const auto dayOf = [&](Date moment) { return floor<days>(moment + offsetAt(*zone, moment)); };
    // The offsets in force a day before and a day after; a change of offset that day leaves two candidates.
    const Date first = midnight - offsetAt(*zone, midnight - days(1));
    const Date second = midnight - offsetAt(*zone, midnight + days(1));
    const Date earlier = std::min(first, second);
    const Date later = std::max(first, second);
    for (const Date candidate : {earlier, later}) {
        if (candidate + offsetAt(*zone, candidate) == midnight) return candidate;
    }
    // Midnight falls in a gap: the day begins at the change, the first moment that reads as this day.
    Date low = earlier;
    Date high = later;
    while (high - low > milliseconds(1)) {
        const Date middle = low + (high - low) / 2;
        (dayOf(middle) < sys_days{day} ? low : high) = middle;
    }
    return high;
}

long long Calendar::daysBetween(Date from, Date to) const {
    return static_cast<long long>((localDay(zone_, to) - localDay(zone_, from)).count());
}

}  // namespace quillmere
