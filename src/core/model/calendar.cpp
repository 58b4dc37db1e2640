#include "core/model/calendar.hpp"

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
    const auto zone = zoneNamed(zone_);
    const Date local = zone ? date + offsetAt(*zone, date) : date;
    return year_month_day{floor<days>(local)};
}

long long Calendar::daysBetween(Date from, Date to) const {
    const sys_days first{civilDay(from)};
    const sys_days second{civilDay(to)};
    return static_cast<long long>((second - first).count());
}

}  // namespace quillmere
