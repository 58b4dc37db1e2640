/*
 * Checks the number helpers StatusParser uses for epoch-second timestamps: turning seconds into a
 * Date, reading decimal text, printing seconds back as text, and the distantPast fallback.
 */
#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "core/fetch/status/epoch_seconds.hpp"
#include "core/fetch/status/status_fixtures.hpp"

namespace quillmere {
namespace {

using test_support::utc;

TEST(EpochSeconds, TheDistantPastIsTheFirstDayOfYearOne) {
    EXPECT_EQ(StatusParser::distantPast(), utc(1, 1, 1));
}

// Fractions survive as milliseconds, as -1.5 giving -1500 ms shows. Infinities, NaN and counts too
// large in either direction give no date instead of overflowing.
TEST(EpochSeconds, CountsNoDateCanHoldGiveNoDate) {
    EXPECT_EQ(StatusParser::dateFromEpochSeconds(1715680800), utc(2024, 5, 14, 10));
    EXPECT_EQ(StatusParser::dateFromEpochSeconds(-1.5), Date(std::chrono::milliseconds(-1500)));
    EXPECT_EQ(StatusParser::dateFromEpochSeconds(std::numeric_limits<double>::infinity()), std::nullopt);
    EXPECT_EQ(StatusParser::dateFromEpochSeconds(std::nan("")), std::nullopt);
    EXPECT_EQ(StatusParser::dateFromEpochSeconds(1e300), std::nullopt);
    EXPECT_EQ(StatusParser::dateFromEpochSeconds(-1e17), std::nullopt);
}

// The whole text must be the number, with at most one sign, a fraction and an exponent; any
// surrounding space or trailing letters reject it.
TEST(EpochSeconds, ReadsWholeDecimalTextsOnly) {
    struct Case {
        std::string text;
        std::optional<double> number;
    };
    const Case cases[] = {
        {"1715680800", 1715680800.0}, {"-3", -3.0},  {"+1.5e9", 1.5e9}, {"0.25", 0.25},
        {"", std::nullopt},           {" 12", std::nullopt}, {"12 ", std::nullopt}, {"12abc", std::nullopt},
        {"+-1", std::nullopt},        {"+", std::nullopt},   {"one", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(StatusParser::decimalNumber(c.text), c.number);
    }
}

// Whole values keep a trailing .0, while very large or very small values switch to exponent form
// with a sign and at least two exponent digits.
TEST(EpochSeconds, WritesSecondsLikeADefaultFloatingPointPrint) {
    EXPECT_EQ(StatusParser::secondsText(1715680800.0), "1715680800.0");
    EXPECT_EQ(StatusParser::secondsText(1715680800.123), "1715680800.123");
    EXPECT_EQ(StatusParser::secondsText(StatusParser::distantPastSeconds), "-62135596800.0");
    EXPECT_EQ(StatusParser::secondsText(0), "0.0");
    EXPECT_EQ(StatusParser::secondsText(1e16), "1e+16");
    EXPECT_EQ(StatusParser::secondsText(0.00005), "5e-05");
}

}  // namespace
}  // namespace quillmere
