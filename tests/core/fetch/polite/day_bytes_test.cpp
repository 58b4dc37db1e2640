/*
 * Pins down how DayBytes files byte counts under local calendar days. dayKey turns an instant into
 * a zero-padded YYYY-MM-DD string in a given Calendar. count adds to that day's entry in a
 * BytesByDay map and trims the map to its fourteen newest days, and total reads one day back. The
 * map is ordered by key, so begin() is the oldest day kept and rbegin() the newest.
 */
#include <limits>

#include <gtest/gtest.h>

#include "core/fetch/polite/day_bytes.hpp"

namespace quillmere {
namespace {

// Etc/GMT-2 is two hours ahead of UTC; the sign in these zone names runs opposite to the offset.
const Calendar twoHoursEast = *Calendar::inZone("Etc/GMT-2");  // no daylight saving
const Calendar fiveHoursWest = *Calendar::inZone("Etc/GMT+5");
const Calendar utc = Calendar::utc();

TEST(LocalDayBytes, DayKeysFollowTheLocalCalendar) {
    // 21:59 UTC is 23:59 local and 22:01 UTC is 00:01 on the next local day, so two minutes apart
    // fall under two keys.
    EXPECT_EQ(DayBytes::dayKey(*civilDate(2024, 3, 5, 21, 59, 0), twoHoursEast), "2024-03-05");
    EXPECT_EQ(DayBytes::dayKey(*civilDate(2024, 3, 5, 22, 1, 0), twoHoursEast), "2024-03-06");
    // Five hours west, 03:00 UTC on the first of January is still 22:00 on the last day of the
    // year before.
    EXPECT_EQ(DayBytes::dayKey(*civilDate(2024, 1, 1, 3, 0, 0), fiveHoursWest), "2023-12-31");
    // Years below 1000 are padded to four digits, keeping every key the same width.
    EXPECT_EQ(DayBytes::dayKey(*civilDate(812, 7, 9, 12, 0, 0), fiveHoursWest), "0812-07-09");
}

TEST(LocalDayBytes, BytesJustBeforeAndAfterLocalMidnightLandOnTwoDays) {
    const Calendar& local = twoHoursEast;
    BytesByDay totals;
    const Date lateEvening = *civilDate(2024, 3, 5, 21, 59, 0);  // 23:59 local
    const Date earlyMorning = *civilDate(2024, 3, 5, 22, 1, 0);  // 00:01 local
    DayBytes::count(totals, 100, lateEvening, local);
    DayBytes::count(totals, 50, lateEvening, local);
    DayBytes::count(totals, 7, earlyMorning, local);
    EXPECT_EQ(totals, (BytesByDay{{"2024-03-05", 150}, {"2024-03-06", 7}}));
    // total looks up the local day of the instant given; a day with no entry reads as 0.
    EXPECT_EQ(DayBytes::total(totals, lateEvening, local), 150);
    EXPECT_EQ(DayBytes::total(totals, earlyMorning, local), 7);
    EXPECT_EQ(DayBytes::total(totals, *civilDate(2024, 3, 9), local), 0);
}

TEST(LocalDayBytes, KeepsOnlyTheFourteenNewestDays) {
    BytesByDay totals;
    for (int day = 1; day <= 14; ++day) DayBytes::count(totals, day, *civilDate(2024, 3, day, 12), utc);
    ASSERT_EQ(totals.size(), 14u);
    // The fifteenth day pushes out the oldest, 2024-03-01, so the size stays at fourteen.
    DayBytes::count(totals, 15, *civilDate(2024, 3, 15, 12), utc);
    EXPECT_EQ(totals.size(), 14u);
    EXPECT_FALSE(totals.contains("2024-03-01"));
    EXPECT_EQ(totals.begin()->first, "2024-03-02");
    EXPECT_EQ(totals.rbegin()->second, 15);
    // A day older than all kept ones is dropped at once.
    DayBytes::count(totals, 99, *civilDate(2024, 2, 1, 12), utc);
    EXPECT_FALSE(totals.contains("2024-02-01"));
    EXPECT_EQ(totals.size(), 14u);
}

TEST(LocalDayBytes, TrimsALoadedMapThatHoldsTooManyDays) {
    BytesByDay totals;
    // Writes twenty days straight into the map, bypassing the trimming in count, as a map loaded
    // from storage might hold.
    for (int day = 1; day <= 20; ++day) totals[DayBytes::dayKey(*civilDate(2024, 4, day, 12), utc)] = day;
    // One count call trims to the newest fourteen, 04-07 through 04-20, and adds 1 to day 20's
    // existing 20.
    DayBytes::count(totals, 1, *civilDate(2024, 4, 20, 12), utc);
    EXPECT_EQ(totals.size(), 14u);
    EXPECT_EQ(totals.begin()->first, "2024-04-07");
    EXPECT_EQ(totals.at("2024-04-20"), 21);
}

TEST(LocalDayBytes, TotalsStopAtTheLargestCount) {
    BytesByDay totals;
    const Date day = *civilDate(2024, 3, 5, 12);
    // max - 1 plus 10 would overflow an int64; the day's total instead reads as the int64 maximum.
    DayBytes::count(totals, std::numeric_limits<std::int64_t>::max() - 1, day, utc);
    DayBytes::count(totals, 10, day, utc);
    EXPECT_EQ(DayBytes::total(totals, day, utc), std::numeric_limits<std::int64_t>::max());
}

}  // namespace
}  // namespace quillmere
