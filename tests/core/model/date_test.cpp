/*
 * Pins down how dates are written and read as ISO 8601 text and how date arithmetic behaves at the
 * ends of the range. Writing floors to the whole second and ends in Z. Reading accepts only that
 * shape, plus numeric offsets. A written date must read back as its floor to the second, and
 * timeBetween and movedBy clamp at the limits rather than wrap.
 */
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "core/model/date.hpp"

namespace quillmere {
namespace {

using std::chrono::milliseconds;

TEST(Date, WritesUtcWholeSecondsWithZ) {
    const auto noon = *civilDate(2024, 5, 1, 12, 0, 0);
    struct Case {
        Date date;
        const char* text;
    };
    // Writing floors rather than truncates: one millisecond before noon writes the previous
    // second, and -1000 ms writes the last second before the epoch. Year zero and negative years
    // keep four digits after any minus sign.
    const Case cases[] = {
        {noon, "2024-05-01T12:00:00Z"},
        {noon + milliseconds(999), "2024-05-01T12:00:00Z"},
        {noon - milliseconds(1), "2024-05-01T11:59:59Z"},
        {Date(milliseconds(0)), "1970-01-01T00:00:00Z"},
        {Date(milliseconds(-1000)), "1969-12-31T23:59:59Z"},
        {*civilDate(1, 1, 1), "0001-01-01T00:00:00Z"},
        {*civilDate(2024, 2, 29, 23, 59, 59), "2024-02-29T23:59:59Z"},
        // Years outside 1...9999 keep their true value.
        {*civilDate(9999, 12, 31, 23, 59, 59) + milliseconds(1000), "10000-01-01T00:00:00Z"},
        {Date(milliseconds(1'000'000'000'000'000)), "33658-09-27T01:46:40Z"},
        {*civilDate(1, 1, 1) - milliseconds(1000), "0000-12-31T23:59:59Z"},
        {*civilDate(-1, 3, 1), "-0001-03-01T00:00:00Z"},
        {Date(milliseconds(-1'000'000'000'000'000)), "-29719-04-05T22:13:20Z"},
    };
    for (const auto& c : cases) EXPECT_EQ(iso8601(c.date), c.text);
}

TEST(Date, ReadsTheStoredFormAndOffsets) {
    const auto noon = *civilDate(2024, 5, 1, 12, 0, 0);
    struct Case {
        const char* text;
        std::optional<Date> expected;
    };
    // Offsets are folded into UTC, so 14:00 at +02:00 and 07:30 at -04:30 both read as noon.
    // Refused forms include fractions, a lowercase T or Z, a missing offset, a space separator and
    // a one-digit offset hour. Trailing text, a leading plus, and a year shorter than four digits
    // or zero-padded past four are refused too.
    const Case cases[] = {
        {"2024-05-01T12:00:00Z", noon},
        {"2024-05-01T14:00:00+02:00", noon},
        {"2024-05-01T14:00:00+0200", noon},
        {"2024-05-01T07:30:00-04:30", noon},
        {"2024-05-01T12:00:00.000Z", std::nullopt},
        {"2024-05-01t12:00:00Z", std::nullopt},
        {"2024-05-01T12:00:00z", std::nullopt},
        {"2024-05-01T12:00:00", std::nullopt},
        {"2024-05-01 12:00:00Z", std::nullopt},
        {"2024-05-01", std::nullopt},
        {"2024-02-30T12:00:00Z", std::nullopt},
        {"2024-13-01T12:00:00Z", std::nullopt},
        {"2024-05-01T24:00:00Z", std::nullopt},
        {"2024-05-01T12:00:00+2:00", std::nullopt},
        {"2024-05-01T12:00:00Z ", std::nullopt},
        {"", std::nullopt},
        {"10000-01-01T00:00:00Z", *civilDate(10000, 1, 1)},
        {"-0001-03-01T00:00:00Z", *civilDate(-1, 3, 1)},
        {"02024-05-01T12:00:00Z", std::nullopt},
        {"024-05-01T12:00:00Z", std::nullopt},
        {"+2024-05-01T12:00:00Z", std::nullopt},
        {"999999999999-01-01T00:00:00Z", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(parseISO8601(c.text), c.expected);
    }
}

TEST(Date, WrittenDatesReadBackAtWholeSeconds) {
    // The largest values here give years of many digits, which must still read back, and the floor
    // to whole seconds must match what was written.
    for (long long ms : {0LL, 1714564800000LL, 1714564800999LL, -86400000LL, 4102444800000LL, -62135596801000LL,
                         253402300800000LL, 1'000'000'000'000'000LL, -1'000'000'000'000'000LL,
                         9'000'000'000'000'000'000LL, -9'000'000'000'000'000'000LL}) {
        SCOPED_TRACE(ms);
        const Date date{milliseconds(ms)};
        const auto back = parseISO8601(iso8601(date));
        ASSERT_TRUE(back);
        EXPECT_EQ(*back, std::chrono::floor<std::chrono::seconds>(date));
    }
}

// The earliest and latest whole seconds a date can hold, as the date reader can be given them.
const Date earliest{std::chrono::seconds(-9'223'372'036'854'775)};
// Both ends come from the millisecond limits. The maximum of 9,223,372,036,854,775,807 ms holds
// 9,223,372,036,854,775 whole seconds, and the minimum holds the same count negated.
const Date latest{std::chrono::seconds(9'223'372'036'854'775)};

TEST(Date, ArithmeticHoldsAtTheEndsOfTimeInsteadOfWrapping) {
    const auto noon = *civilDate(2024, 5, 1, 12, 0, 0);
    const auto longest = milliseconds::max();
    const auto mostNegative = milliseconds::min();
    struct Between {
        const char* label;
        Date from, to;
        milliseconds expected;
    };
    // A span too long for milliseconds clamps to the largest or smallest count. Earliest to noon
    // already exceeds the maximum, while latest back to noon still fits and is exact.
    const Between betweens[] = {
        {"an hour on", noon, noon + std::chrono::hours(1), std::chrono::hours(1)},
        {"an hour back", noon, noon - std::chrono::hours(1), -std::chrono::hours(1)},
        {"earliest to now", earliest, noon, longest},
        {"now to earliest", noon, earliest, mostNegative},
        {"earliest to latest", earliest, latest, longest},
        {"latest to earliest", latest, earliest, mostNegative},
        {"latest to now", latest, noon, noon - latest},
    };
    for (const auto& c : betweens) EXPECT_EQ(timeBetween(c.from, c.to), c.expected) << c.label;

    struct Move {
        const char* label;
        Date date;
        milliseconds by;
        Date expected;
    };
    // Moving past either end stops at Date::max() or Date::min(), and moving back from Date::max()
    // is ordinary subtraction again.
    const Move moves[] = {
        {"a day on", noon, std::chrono::hours(24), *civilDate(2024, 5, 2, 12, 0, 0)},
        {"a day back", noon, -std::chrono::hours(24), *civilDate(2024, 4, 30, 12, 0, 0)},
        {"past the last date", latest, std::chrono::hours(24), Date::max()},
        {"before the first date", earliest, -std::chrono::hours(24), Date::min()},
        {"back from the last date", Date::max(), -std::chrono::hours(24), Date::max() - std::chrono::hours(24)},
    };
    for (const auto& c : moves) EXPECT_EQ(movedBy(c.date, c.by), c.expected) << c.label;
}

}  // namespace
}  // namespace quillmere
