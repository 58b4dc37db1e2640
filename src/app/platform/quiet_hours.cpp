/*
 * Decides whether an hour or moment is quiet, from settings read by `read`.
 */
#include "app/platform/quiet_hours.hpp"

#include <QDateTime>

#include "app/platform/defaults.hpp"

namespace quillmere {

QuietHours QuietHours::read(const Defaults& defaults) {
    return {defaults.quietHours().value_or(true), defaults.quietFrom(), defaults.quietTo()};
}

bool QuietHours::contain(int hour) const {
    if (!on) return false;
    if (to >= from) return from <= hour && hour < to;
    // Over midnight, e.g. {22, 8}: 23 and 7 are quiet, 12 is not.
    return hour >= from || hour < to;
}

bool QuietHours::contain(const QDateTime& moment) const { return contain(moment.toLocalTime().time().hour()); }

}  // namespace quillmere
