#include <gtest/gtest.h>

#include "core/model/calendar.hpp"

namespace quillmere {
namespace {

using namespace std::chrono;

TEST(Calendar, KnowsZonesByNameAndRefusesUnknownOnes) {
    ASSERT_TRUE(Calendar::inZone("Europe/London").has_value());
    EXPECT_EQ(Calendar::inZone("Europe/London")->timeZone(), "Europe/London");
    EXPECT_FALSE(Calendar::inZone("Europe/Atlantis").has_value());
    EXPECT_FALSE(Calendar::inZone("").has_value());
    EXPECT_EQ(Calendar::utc().timeZone(), "UTC");
    // Whatever the machine's zone is, it is one the calendar knows.
    EXPECT_TRUE(Calendar::inZone(Calendar::current().timeZone()).has_value());
}

TEST(Calendar, CivilDayFollowsTheZoneAndDaylightSaving) {
    const auto london = *Calendar::inZone("Europe/London");
    const auto tokyo = *Calendar::inZone("Asia/Tokyo");
    const auto newYork = *Calendar::inZone("America/New_York");
    // 23:30 UTC on 1 July is 00:30 BST on 2 July; on 31 December (GMT) it stays on the 31st.
    EXPECT_EQ(london.civilDay(*civilDate(2026, 7, 1, 23, 30)), 2026y / July / 2);
    EXPECT_EQ(london.civilDay(*civilDate(2026, 12, 31, 23, 30)), 2026y / December / 31);
    EXPECT_EQ(tokyo.civilDay(*civilDate(2026, 12, 31, 15, 0)), 2027y / January / 1);
    EXPECT_EQ(newYork.civilDay(*civilDate(2027, 1, 1, 4, 59)), 2026y / December / 31);
    EXPECT_EQ(Calendar::utc().civilDay(*civilDate(2027, 1, 1, 0, 0)), 2027y / January / 1);
}

TEST(Calendar, CountsCivilDaysNotDayLengths) {
    const auto london = *Calendar::inZone("Europe/London");
    struct Case {
        Date from, to;
        long long days;
    };
    const Case cases[] = {
        // One minute before midnight BST and one minute after it.
        {*civilDate(2026, 7, 1, 22, 59), *civilDate(2026, 7, 1, 23, 1), 1},
        {*civilDate(2026, 7, 1, 23, 1), *civilDate(2026, 7, 1, 22, 59), -1},
        // Saturday noon to 00:30 on Monday across the spring change: 35.5 hours, two days.
        {*civilDate(2026, 3, 28, 12, 0), *civilDate(2026, 3, 29, 23, 30), 2},
        // 23:30 BST on Saturday to 00:30 GMT on Monday across the autumn change: 26 hours, two days.
        {*civilDate(2026, 10, 24, 22, 30), *civilDate(2026, 10, 26, 0, 30), 2},
        {*civilDate(2026, 10, 25, 0, 0), *civilDate(2026, 10, 25, 23, 59), 0},
        {*civilDate(2026, 1, 1, 0, 0), *civilDate(2028, 1, 1, 0, 0), 730},
    };
    for (const auto& c : cases) EXPECT_EQ(london.daysBetween(c.from, c.to), c.days);
}

TEST(Calendar, FarDatesNeitherWrapNorOverflow) {
    const auto tokyo = *Calendar::inZone("Asia/Tokyo");
    const auto london = *Calendar::inZone("Europe/London");
    const Date newYear = *civilDate(2026, 1, 1, 12, 0);
    const Date farFuture = *parseISO8601("100000-01-01T12:00:00Z");
    // Day 20454 since 1970 is 1 January 2026; the last day a date reaches is day 106751991167.
    EXPECT_EQ(tokyo.daysBetween(newYear, Date::max()), 106'751'991'167 - 20'454);
    EXPECT_EQ(tokyo.daysBetween(Date::max(), newYear), -(106'751'991'167 - 20'454));
    EXPECT_EQ(london.daysBetween(newYear, farFuture), 35'784'268);
    EXPECT_EQ(london.daysBetween(Date::min(), Date::max()), 106'751'991'167 + 106'751'991'168);
    // Days outside the years a civil day can name are held at their ends.
    EXPECT_EQ(london.civilDay(farFuture), year::max() / December / 31);
    EXPECT_EQ(tokyo.civilDay(Date::max()), year::max() / December / 31);
    EXPECT_EQ(london.civilDay(Date::min()), year::min() / January / 1);
}

TEST(Calendar, StartOfDayIsTheFirstMomentThatReadsAsThatDay) {
    const struct {
        const char* zone;
        year_month_day day;
        Date start;
    } cases[] = {
        {"UTC", 2026y / March / 29, *civilDate(2026, 3, 29)},
        // London's clocks go forward at 01:00 UTC on 29 March: that day starts at GMT midnight, the next in summer time.
        {"Europe/London", 2026y / March / 29, *civilDate(2026, 3, 29)},
        {"Europe/London", 2026y / March / 30, *civilDate(2026, 3, 29, 23)},
        {"Europe/London", 2026y / October / 26, *civilDate(2026, 10, 26)},
        {"Asia/Tokyo", 2026y / July / 1, *civilDate(2026, 6, 30, 15)},
        // Beirut and Santiago jump from midnight to 01:00: the day starts at the jump.
        {"Asia/Beirut", 2026y / March / 29, *civilDate(2026, 3, 28, 22)},
        {"America/Santiago", 2026y / September / 6, *civilDate(2026, 9, 6, 4)},
        // Santiago's clocks go back from midnight to 23:00: 5 April starts at its one midnight, an hour later.
        {"America/Santiago", 2026y / April / 5, *civilDate(2026, 4, 5, 4)},
    };
    for (const auto& [zone, day, start] : cases) {
        SCOPED_TRACE(zone);
        const auto calendar = *Calendar::inZone(zone);
        EXPECT_EQ(calendar.startOfDay(day), start);
        EXPECT_EQ(calendar.civilDay(start), day);
        EXPECT_NE(calendar.civilDay(start - milliseconds(1)), day);
    }
}

}  // namespace
}  // namespace quillmere
