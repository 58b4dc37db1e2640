#pragma once

class QDateTime;

namespace quillmere {

class Defaults;

// The user's quiet hours: from `from` o'clock up to but not including `to` o'clock, running over midnight when
// `to` is less than `from`. Equal hours are never quiet.
//
//     {on, 22, 8}: 21:59 no, 22:00 yes, 07:59 yes, 08:00 no      {on, 9, 17}: 09:00 to 16:59
struct QuietHours {
    bool on = true;
    int from = 22;
    int to = 8;

    // The settings as they stand now: "quietHours" never written counts as on.
    static QuietHours read(const Defaults& defaults);

    // Whether an hour of the day (0 to 23) is quiet.
    bool contain(int hour) const;
    // Whether a moment is quiet, by its hour in the user's time zone.
    bool contain(const QDateTime& moment) const;
};

}  // namespace quillmere
