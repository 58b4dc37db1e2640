/*
 * Tests the quiet-hours range check by hour and by moment, and Notifier::inQuietHours reading that
 * range from Defaults on each call. The range runs from the start hour, inclusive, to the end
 * hour, exclusive, and wraps past midnight when the start is later than the end. Equal hours make
 * an empty range, and a switched-off range contains nothing. Each table case drives both the
 * integer-hour overload and the QDateTime overload, so the two must agree.
 */
#include <QDate>
#include <QDateTime>
#include <QSettings>
#include <QTime>

#include <gtest/gtest.h>

#include "app/platform/defaults.hpp"
#include "app/platform/notifier.hpp"
#include "app/platform/quiet_hours.hpp"
#include "support/scratch_settings.hpp"

namespace quillmere {
namespace {

using testing::ScratchSettings;

TEST(QuietHours, HoursWithinTheRangeAreQuiet) {
    struct Case {
        const char* name;
        QuietHours hours;
        QTime time;
        bool quiet;
    };
    // Start 22 and end 8: since 22 is greater than 8 the range wraps, covering hours 22 to 23 and
    // 0 to 7.
    const QuietHours overnight{true, 22, 8};
    const QuietHours daytime{true, 9, 17};
    // The edges show the rule: 22:00 and 09:00 are quiet, 08:00 and 17:00 are not. With 0 to 23,
    // 22:59 is quiet but 23:00 is not, so the end hour itself is never included.
    const Case cases[] = {
        {"21:59 before the evening start", overnight, QTime(21, 59), false},
        {"22:00 at the start", overnight, QTime(22, 0), true},
        {"23:30 before midnight", overnight, QTime(23, 30), true},
        {"00:00 at midnight", overnight, QTime(0, 0), true},
        {"07:59 before the end", overnight, QTime(7, 59), true},
        {"08:00 at the end", overnight, QTime(8, 0), false},
        {"12:00 midday", overnight, QTime(12, 0), false},
        {"08:59 before a daytime start", daytime, QTime(8, 59), false},
        {"09:00 at a daytime start", daytime, QTime(9, 0), true},
        {"16:59 before a daytime end", daytime, QTime(16, 59), true},
        {"17:00 at a daytime end", daytime, QTime(17, 0), false},
        {"equal hours at that hour", QuietHours{true, 5, 5}, QTime(5, 0), false},
        {"equal hours at another hour", QuietHours{true, 5, 5}, QTime(23, 0), false},
        {"0 to 23 at 22:59", QuietHours{true, 0, 23}, QTime(22, 59), true},
        {"0 to 23 at 23:00", QuietHours{true, 0, 23}, QTime(23, 0), false},
        {"switched off at 23:00", QuietHours{false, 22, 8}, QTime(23, 0), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Only the hour is passed here, so minutes never count: 21:59 is simply hour 21.
        EXPECT_EQ(c.hours.contain(c.time.hour()), c.quiet);
        // The day is fixed and arbitrary; it only serves to build a full moment for the QDateTime
        // overload.
        EXPECT_EQ(c.hours.contain(QDateTime(QDate(2026, 1, 14), c.time)), c.quiet);
    }
}

TEST(QuietHours, ReadFromTheSettingsOnEveryCall) {
    // A scratch settings file lets Defaults start from values that were never written.
    ScratchSettings file;
    Defaults defaults(file.path());
    const QDateTime night(QDate(2026, 1, 14), QTime(23, 0));
    const QDateTime morning(QDate(2026, 1, 14), QTime(10, 0));

    // Never written: on, 22 to 8.
    EXPECT_TRUE(Notifier::inQuietHours(night, defaults));
    EXPECT_FALSE(Notifier::inQuietHours(morning, defaults));

    // Moving the range to 9 to 17 flips both answers. This shows inQuietHours rereads Defaults
    // rather than keeping the first range it saw.
    defaults.setQuietFrom(9);
    defaults.setQuietTo(17);
    EXPECT_FALSE(Notifier::inQuietHours(night, defaults));
    EXPECT_TRUE(Notifier::inQuietHours(morning, defaults));

    // Switching off leaves the 9 to 17 hours stored. Switching back on brings them back, which the
    // last check shows.
    defaults.setQuietHours(false);
    EXPECT_FALSE(Notifier::inQuietHours(morning, defaults));

    defaults.setQuietHours(true);
    EXPECT_TRUE(Notifier::inQuietHours(morning, defaults));
}

TEST(QuietHours, AMomentCountsByItsHourInTheUsersTimeZone) {
    const QuietHours overnight{true, 22, 8};
    // The moment is built in local time. Its UTC and +5:30 forms name the same instant, so both
    // pass only if contain takes the hour after converting to the local zone, where it is 22:30.
    const QDateTime local(QDate(2026, 7, 1), QTime(22, 30));
    EXPECT_TRUE(overnight.contain(local.toUTC()));
    EXPECT_TRUE(overnight.contain(local.toOffsetFromUtc(5 * 3600 + 1800)));
}

}  // namespace
}  // namespace quillmere
