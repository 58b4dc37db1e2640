/*
 * Pins the polling and retry rules of Politeness: exponential back-off, the Retry-After, Age and
 * max-age headers, and how a source's stored state becomes an interval, a due check and a daily
 * poll count. Every clock-dependent case is measured against one fixed instant, so results never
 * depend on when the tests run.
 */
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "core/fetch/polite/politeness.hpp"

namespace quillmere {
namespace {

using Politeness::after;

// The fixed clock used throughout; after(noon, s) is the instant s seconds later, and a negative s
// goes back.
const Date noon = *civilDate(2024, 3, 5, 12, 0, 0);

TEST(Politeness, BackoffDoublesFromAMinuteUpToSixHours) {
    // The delay is 60 seconds times 2 to the failure count, capped at 21600. For example, 8
    // failures give 60 × 256 = 15360, while 9 would give 30720 and so stop at the cap. Counts up
    // to the int64 maximum must reach the cap without overflowing, and negative counts fall back
    // to the 60-second base.
    const std::vector<std::pair<std::int64_t, double>> cases{
        {0, 60},      {1, 120},     {2, 240},     {3, 480},    {4, 960},
        {5, 1920},    {6, 3840},    {7, 7680},    {8, 15360},  {9, 21600},
        {10, 21600},  {63, 21600},  {64, 21600},  {1000, 21600},
        {std::numeric_limits<std::int64_t>::max(), 21600},
        {-1, 60},     {std::numeric_limits<std::int64_t>::min(), 60},
    };
    for (const auto& [failures, delay] : cases) EXPECT_EQ(Politeness::backoffDelay(failures), delay) << failures;
}

TEST(Politeness, RetryAfterLengthensButNeverShortensTheBackoff) {
    // The result is the larger of the back-off and a non-negative Retry-After, then capped. So
    // 86400 becomes 21600 and -300 is ignored, and with 2 failures the 240-second back-off
    // outweighs a 30-second hint.
    EXPECT_EQ(Politeness::errorDelay(0, std::nullopt), 60);
    EXPECT_EQ(Politeness::errorDelay(0, 3600), 3600);
    EXPECT_EQ(Politeness::errorDelay(0, 86400), 21600);
    EXPECT_EQ(Politeness::errorDelay(0, -300), 60);
    EXPECT_EQ(Politeness::errorDelay(2, 30), 240);
    EXPECT_EQ(Politeness::errorDelay(20, 1e300), 21600);
}

TEST(Politeness, ReadsRetryAfterAsFiniteDecimalSeconds) {
    // Only plain decimal numbers are read. Spaces and tabs around them are trimmed, and a sign, a
    // bare point or an exponent is allowed. NaN, infinity, hex, values beyond a double, unit
    // suffixes, doubled signs and a trailing newline all yield nothing.
    const std::vector<std::pair<std::string, std::optional<double>>> cases{
        {"120", 120},        {" \t1.5\t ", 1.5}, {"+5", 5},         {"-5", -5},
        {"1e3", 1000},       {".5", 0.5},        {"0", 0},          {"3600.", 3600},
        {"nan", {}},         {"inf", {}},        {"-infinity", {}}, {"NaN", {}},
        {"0x10", {}},        {"1e999", {}},      {"", {}},          {" ", {}},
        {"12 s", {}},        {"+-5", {}},        {"5\n", {}},       {"abc", {}},
    };
    for (const auto& [header, seconds] : cases) EXPECT_EQ(Politeness::retryAfter(header, noon), seconds) << header;
}

TEST(Politeness, ReadsRetryAfterDatesAsSecondsFromTheClock) {
    // An HTTP date becomes its distance from the clock, so 13:00 against noon is 3600 and a past
    // date is negative; an impossible day of the month yields nothing.
    EXPECT_EQ(Politeness::retryAfter("Tue, 05 Mar 2024 13:00:00 GMT", noon), 3600);
    EXPECT_EQ(Politeness::retryAfter("Tue, 05 Mar 2024 11:59:00 GMT", noon), -60);
    EXPECT_EQ(Politeness::retryAfter("Tue, 35 Mar 2024 13:00:00 GMT", noon), std::nullopt);
    // A date at the far end of time is as far off as a time can be, not wrapped round to the other side.
    const Date earliest{std::chrono::seconds(-9'223'372'036'854'775)};
    const Date latest{std::chrono::seconds(9'223'372'036'854'775)};
    EXPECT_LT(*Politeness::retryAfter(iso8601(earliest), noon), -9.2e15);
    EXPECT_GT(*Politeness::retryAfter(iso8601(latest), Date::min()), 9.2e15);
}

TEST(Politeness, AServersTimeIsItsDateMovedOnByTheAgeACacheHeldTheAnswer) {
    const std::string date = "Tue, 05 Mar 2024 12:00:00 GMT";
    // Age counts only as a whole non-negative decimal, trimmed of whitespace and capped at 86400;
    // a negative, fractional or empty Age counts as zero. Date may also be ISO 8601, and a bad or
    // missing Date gives no time even with an Age.
    const struct {
        std::optional<std::string> date;
        std::optional<std::string> age;
        std::optional<Date> sent;
    } cases[] = {
        {date, std::nullopt, noon},
        {date, "120", after(noon, 120)},
        {date, " 0\t", noon},
        {date, "99999999999999999999999", after(noon, 86'400)},
        {date, "-5", noon},
        {date, "1.5", noon},
        {date, "", noon},
        {"2024-03-05T12:00:00Z", std::nullopt, noon},
        {"Tue, 35 Mar 2024 12:00:00 GMT", "10", std::nullopt},
        {"yesterday", std::nullopt, std::nullopt},
        {std::nullopt, "10", std::nullopt},
    };
    for (const auto& c : cases) {
        const auto view = [](const std::optional<std::string>& text) {
            return text ? std::optional<std::string_view>(*text) : std::nullopt;
        };
        EXPECT_EQ(Politeness::serverTime(view(c.date), view(c.age)), c.sent)
            << c.date.value_or("(no date)") << " / " << c.age.value_or("(no age)");
    }
}

TEST(Politeness, ReadsMaxAgeAsWrittenInLowerCase) {
    // The first lower-case max-age directive wins, and s-maxage never matches. Its value must be
    // ASCII digits, so an empty value or no directive gives nothing.
    const std::vector<std::pair<std::string, std::optional<double>>> cases{
        {"public, max-age=3600", 3600},
        {"max-age=999999", 999999},
        {"max-age=60, max-age=120", 60},
        {"s-maxage=10, max-age=20", 20},
        {"max-age=0", 0},
        {"Max-Age=3600", {}},
        {"MAX-AGE=3600", {}},
        {"no-cache", {}},
        {"max-age=", {}},
        {"max-age=\xD9\xA3", {}},  // an Arabic-Indic digit three
        {"", {}},
    };
    for (const auto& [header, seconds] : cases) EXPECT_EQ(Politeness::maxAge(header), seconds) << header;
    // Four hundred nines exceed a double's range, and the value is clamped to the largest finite
    // double rather than refused.
    EXPECT_EQ(Politeness::maxAge("max-age=" + std::string(400, '9')), std::numeric_limits<double>::max());
}

struct IntervalCase {
    std::string name;
    SourceState state;
    double poll;
    double interval;
};

TEST(Politeness, EffectiveIntervalRaisesThePollForMissingValidatorsAndMaxAge) {
    SourceState answered;
    answered.lastSuccess = noon;
    SourceState tagged = answered;
    tagged.etag = "\"a\"";
    SourceState hourAge = tagged;
    hourAge.maxAge = 3600;
    SourceState longAge = tagged;
    longAge.maxAge = 999999;
    SourceState neverAnsweredWithAge;
    neverAnsweredWithAge.maxAge = 120;
    // A record that has succeeded without ETag or Last-Modified is polled at most every 600
    // seconds. A max-age raises the interval to that age, capped at 86400, even before any
    // success. The larger of the poll and these floors wins.
    const std::vector<IntervalCase> cases{
        {"new record", SourceState{}, 60, 60},
        {"answered without validators", answered, 60, 600},
        {"long poll above the floor", answered, 7200, 7200},
        {"answered with an etag", tagged, 60, 60},
        {"max-age of an hour", hourAge, 60, 3600},
        {"max-age beyond a day", longAge, 60, 86400},
        {"max-age below the poll", hourAge, 7200, 7200},
        {"max-age before any success", neverAnsweredWithAge, 60, 120},
    };
    for (const auto& c : cases) EXPECT_EQ(Politeness::effectiveInterval(c.state, c.poll), c.interval) << c.name;
}

struct DueCase {
    std::string name;
    SourceState state;
    double poll;
    bool due;
};

TEST(Politeness, DueOnceBackoffAndIntervalHavePassed) {
    SourceState waiting;
    waiting.notBefore = after(noon, 1);
    SourceState recent;
    recent.lastAttempt = after(noon, -299);
    recent.etag = "\"a\"";
    SourceState tooRecent = recent;
    tooRecent.lastAttempt = after(noon, -298.5);
    SourceState backedOff = recent;
    backedOff.lastAttempt = after(noon, -30);
    backedOff.notBefore = after(noon, -1);
    SourceState backoffOver = backedOff;
    backoffOver.lastAttempt = after(noon, -400);
    SourceState backoffAtNow = backoffOver;
    backoffAtNow.notBefore = noon;
    // A source is due once notBefore is not after now and the effective interval, less one second
    // of slack, has passed since lastAttempt. With a 300-second interval, 299 seconds pass but
    // 298.5 do not. A never-attempted record is due unless its back-off still runs.
    const std::vector<DueCase> cases{
        {"never attempted, any poll", SourceState{}, 1e9, true},
        {"never attempted but backing off", waiting, 60, false},
        {"one second of slack", recent, 300, true},
        {"more than a second early", tooRecent, 300, false},
        {"back-off over, interval not", backedOff, 300, false},
        {"back-off and interval over", backoffOver, 300, true},
        {"back-off ends now", backoffAtNow, 300, true},
    };
    for (const auto& c : cases) EXPECT_EQ(Politeness::isDue(c.state, c.poll, noon), c.due) << c.name;
}

TEST(Politeness, PollsPerDayFollowTheIntervalWithACapForValidators) {
    SourceState answered;
    answered.lastSuccess = noon;
    SourceState tagged = answered;
    tagged.etag = "\"a\"";
    // The count is 86400 over the effective interval, so the 600-second floor gives 144. With an
    // ETag it is capped at 48, even for a zero poll, while an hourly poll gives 24.
    EXPECT_EQ(Politeness::pollsPerDay(answered, 60), 144);
    EXPECT_EQ(Politeness::pollsPerDay(tagged, 60), 48);
    EXPECT_EQ(Politeness::pollsPerDay(tagged, 3600), 24);
    EXPECT_EQ(Politeness::pollsPerDay(tagged, 0), 48);
}

}  // namespace
}  // namespace quillmere
