#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "core/fetch/text/dates.hpp"

namespace quillmere {
namespace {

using std::chrono::milliseconds;

Date at(int year, int month, int day, int hour, int minute, int second, int millis = 0) {
    return *civilDate(year, month, day, hour, minute, second) + milliseconds(millis);
}

struct ReadCase {
    const char* text;
    std::optional<Date> expected;
};

void expectReads(const ReadCase* begin, const ReadCase* end) {
    for (auto c = begin; c != end; ++c) {
        SCOPED_TRACE(std::string("'") + c->text + "'");
        EXPECT_EQ(Dates::parse(c->text), c->expected);
    }
}

TEST(Dates, ReadsISO8601WithAndWithoutFraction) {
    const ReadCase cases[] = {
        {"2024-03-05T10:00:00Z", at(2024, 3, 5, 10, 0, 0)},
        {"2024-03-05T10:00:00.250Z", at(2024, 3, 5, 10, 0, 0, 250)},
        {"2024-03-05T10:00:00.5+01:00", at(2024, 3, 5, 9, 0, 0, 500)},
        {"2024-03-05T10:00:00.123456Z", at(2024, 3, 5, 10, 0, 0, 123)},
        {"2024-03-05T10:00:00-05:00", at(2024, 3, 5, 15, 0, 0)},
        {"2024-03-05T10:00:00+0100", at(2024, 3, 5, 9, 0, 0)},
        {"2024-03-05T10:00:00.Z", std::nullopt},
        {"2024-03-05T10:00Z", std::nullopt},
        {"2024-03-05T10:00:00+2400", std::nullopt},
        {"2024-02-30T10:00:00Z", std::nullopt},
        {"2024-02-30T10:00:00.250Z", std::nullopt},
    };
    expectReads(std::begin(cases), std::end(cases));
}

TEST(Dates, ReadsADateTimeWithoutAZoneAsUtc) {
    const ReadCase cases[] = {
        {"2018-07-19T17:54:25", at(2018, 7, 19, 17, 54, 25)},
        {" 2018-07-19T17:54:25\n", at(2018, 7, 19, 17, 54, 25)},
        {"2024-03-05T10:00:00.25", at(2024, 3, 5, 10, 0, 0, 250)},
        {"2024-03-05T10:00:00.123456", at(2024, 3, 5, 10, 0, 0, 123)},
        // Still a whole date-time: no minutes-only times, no space for the T, no impossible days.
        {"2024-03-05T10:00", std::nullopt},
        {"2024-03-05 10:00:00", std::nullopt},
        {"2024-03-05t10:00:00", std::nullopt},
        {"2024-02-30T10:00:00", std::nullopt},
        {"2024-03-05T24:00:00", std::nullopt},
        {"2024-03-05T10:00:00+01", std::nullopt},
    };
    expectReads(std::begin(cases), std::end(cases));
}

TEST(Dates, ReadsTheMailStyleAndOffsetPatterns) {
    const ReadCase cases[] = {
        {"Tue, 05 Mar 2024 10:00:00 GMT", at(2024, 3, 5, 10, 0, 0)},
        {"Tue, 05 Mar 2024 10:00:00 UTC", at(2024, 3, 5, 10, 0, 0)},
        {"Tue, 05 Mar 2024 10:00:00 +0000", at(2024, 3, 5, 10, 0, 0)},
        {"Tue, 5 Mar 2024 10:00:00 +0100", at(2024, 3, 5, 9, 0, 0)},
        {"Tue, 5 Mar 2024 10:00:00 EST", at(2024, 3, 5, 15, 0, 0)},
        {"Thu, 29 Feb 2024 23:59:59 PDT", at(2024, 3, 1, 6, 59, 59)},
        {"Sat, 1 Jun 2024 08:00:00 -0430", at(2024, 6, 1, 12, 30, 0)},
        {"05 Mar 2024 10:00:00 +0000", at(2024, 3, 5, 10, 0, 0)},
        {"2024-03-05T10:00:00-0130", at(2024, 3, 5, 11, 30, 0)},
        // Names in any letter case; the weekday is not held against the date.
        {"tue, 05 MAR 2024 10:00:00 gmt", at(2024, 3, 5, 10, 0, 0)},
        {"Mon, 05 Mar 2024 10:00:00 GMT", at(2024, 3, 5, 10, 0, 0)},
    };
    expectReads(std::begin(cases), std::end(cases));
}

TEST(Dates, ReadsABareDayAsNoonUtcAfterTrimming) {
    const ReadCase cases[] = {
        {"2024-03-05", at(2024, 3, 5, 12, 0, 0)},
        {"  2024-03-05 ", at(2024, 3, 5, 12, 0, 0)},
        {"\t2024-03-05\r\n", at(2024, 3, 5, 12, 0, 0)},
        {"\u00a02024-03-05\u2028", at(2024, 3, 5, 12, 0, 0)},
        {"2024-02-29", at(2024, 2, 29, 12, 0, 0)},
        {"\n Tue, 05 Mar 2024 10:00:00 GMT \n", at(2024, 3, 5, 10, 0, 0)},
    };
    expectReads(std::begin(cases), std::end(cases));
}

TEST(Dates, RefusesOtherFormsAndImpossibleDays) {
    const ReadCase cases[] = {
        {"", std::nullopt},
        {" \n ", std::nullopt},
        {"2024/03/05", std::nullopt},
        {"March 5, 2024", std::nullopt},
        {"2024-03-05 10:00", std::nullopt},
        {"2024-3-05", std::nullopt},
        {"2024-03-5", std::nullopt},
        {"24-03-05", std::nullopt},
        {"2024-02-30", std::nullopt},
        {"2023-02-29", std::nullopt},
        {"2024-13-01", std::nullopt},
        {"2024-03-05x", std::nullopt},
        // Two-digit years are refused, not read as the first century.
        {"Tue, 05 Mar 24 10:00:00 GMT", std::nullopt},
        {"Tue, 5 Mar 24 10:00:00 +0000", std::nullopt},
        {"05 Mar 24 10:00:00 +0000", std::nullopt},
        {"Fri, 30 Feb 2024 10:00:00 GMT", std::nullopt},
        {"Tue, 05 Mar 2024 24:00:00 GMT", std::nullopt},
        {"Tue, 05 Mar 2024 10:60:00 GMT", std::nullopt},
        {"Tue, 05 Mar 2024 10:00:00", std::nullopt},
        {"Tue, 05 Mar 2024 10:00 GMT", std::nullopt},
        {"Tue, 05 Mar 2024 10:00:00 XYZ", std::nullopt},
        {"Tue, 05 Mar 2024 10:00:00 GMT later", std::nullopt},
        {"Tue, 05 Mar 2024 10:00:00 +01", std::nullopt},
        {"Tue, 05 Mar 2024 10:00:00 +00000", std::nullopt},
        {"Tue, 005 Mar 2024 10:00:00 GMT", std::nullopt},
        {"Tuesday, 05 Mar 2024 10:00:00 GMT", std::nullopt},
        {"Tue, 05 March 2024 10:00:00 GMT", std::nullopt},
        {"Tue,05 Mar 2024 10:00:00 GMT", std::nullopt},
        // Without a weekday only the two-digit day with a numeric offset is a known form.
        {"5 Mar 2024 10:00:00 +0000", std::nullopt},
        {"05 Mar 2024 10:00:00 GMT", std::nullopt},
    };
    expectReads(std::begin(cases), std::end(cases));
}

TEST(Dates, DayReadsItsTextUnchanged) {
    const ReadCase cases[] = {
        {"2024-03-05", at(2024, 3, 5, 12, 0, 0)},
        {"1999-12-31", at(1999, 12, 31, 12, 0, 0)},
        {" 2024-03-05", std::nullopt},
        {"2024-03-05\n", std::nullopt},
        {"2024-02-30", std::nullopt},
        {"2024-03-05T10:00:00Z", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("'") + c.text + "'");
        EXPECT_EQ(Dates::day(c.text), c.expected);
    }
}

TEST(Dates, DayStringIsTheUtcDay) {
    // 23:30 on 5 March at UTC-05:00 is already the 6th in UTC.
    EXPECT_EQ(Dates::dayString(*Dates::parse("2024-03-05T23:30:00-05:00")), "2024-03-06");
    EXPECT_EQ(Dates::dayString(Date(milliseconds(0))), "1970-01-01");
    EXPECT_EQ(Dates::dayString(Date(milliseconds(-1))), "1969-12-31");
    EXPECT_EQ(Dates::dayString(at(2024, 12, 31, 23, 59, 59, 999)), "2024-12-31");
    // Far dates (from epoch numbers in outside data) keep their real year.
    EXPECT_EQ(Dates::dayString(*civilDate(40000, 2, 29, 6)), "40000-02-29");
    const Date someMoment = at(2031, 7, 9, 3, 4, 5);
    EXPECT_EQ(Dates::day(Dates::dayString(someMoment)), at(2031, 7, 9, 12, 0, 0));
}

}  // namespace
}  // namespace quillmere
