#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "core/watch/rating/rating_moment.hpp"

namespace quillmere {
namespace {

using std::chrono::milliseconds;

TEST(RatingMoment, FirstOpenedIsWrittenAsSecondsSinceTheStartOf2001) {
    struct Case {
        Date firstOpened;
        const char* seconds;
    };
    const Case cases[] = {
        {*civilDate(2026, 10, 28, 15), "814892400"},
        {*civilDate(2026, 10, 28, 15) + milliseconds(500), "814892400.5"},
        {*civilDate(2001, 1, 1), "0"},
        {*civilDate(2000, 12, 31, 23, 59, 59), "-1"},
        {*civilDate(2024, 5, 1) + milliseconds(123), "736214400.123"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seconds);
        const RatingMoment moment{c.firstOpened, 2, std::nullopt};
        const std::string text = *json::encodeText(moment);
        EXPECT_EQ(text, std::string(R"({"firstOpened":)") + c.seconds + R"(,"goodResults":2})");
        const auto back = json::decodeText<RatingMoment>(text);
        ASSERT_TRUE(back.ok()) << back.error().description();
        EXPECT_EQ(*back, moment);
    }
}

TEST(RatingMoment, AskedInIsOptionalAndTheOtherTwoKeysAreRequired) {
    const RatingMoment asked{*civilDate(2026, 10, 28, 15), 3, "1.4"};
    EXPECT_EQ(*json::encodeText(asked), R"({"askedIn":"1.4","firstOpened":814892400,"goodResults":3})");

    struct Case {
        const char* text;
        bool decodes;
    };
    const Case cases[] = {
        {R"({"firstOpened":814892400,"goodResults":0})", true},
        {R"({"firstOpened":814892400.0,"goodResults":0,"askedIn":null})", true},
        {R"({"firstOpened":814892400,"goodResults":0,"askedIn":"1.4","other":1})", true},
        {R"({"firstOpened":814892400})", false},
        {R"({"goodResults":0})", false},
        {R"({"firstOpened":"2026-10-28T15:00:00Z","goodResults":0})", false},
        {R"({"firstOpened":814892400,"goodResults":0.5})", false},
        {R"({"firstOpened":1e300,"goodResults":0})", false},
        {R"({"firstOpened":814892400,"goodResults":0,"askedIn":14})", false},
        {R"(not json)", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto decoded = json::decodeText<RatingMoment>(c.text);
        ASSERT_EQ(decoded.ok(), c.decodes);
        if (c.decodes) {
            EXPECT_EQ(decoded->firstOpened, *civilDate(2026, 10, 28, 15));
        }
    }
}

TEST(RatingMoment, AsksOnlyAfterTwoGoodResultsAndThreeDaysOncePerVersion) {
    const Date opened = *civilDate(2026, 10, 25, 15);
    const milliseconds threeDays = std::chrono::hours(72);
    struct Case {
        const char* name;
        std::int64_t goodResults;
        std::optional<std::string> askedIn;
        milliseconds age;
        const char* version;
        bool asks;
    };
    const Case cases[] = {
        {"two results, exactly three days", 2, std::nullopt, threeDays, "1.4", true},
        {"one result, however old", 1, std::nullopt, threeDays * 100, "1.4", false},
        {"no results", 0, std::nullopt, threeDays, "1.4", false},
        {"ten results after one day", 10, std::nullopt, std::chrono::hours(24), "1.4", false},
        {"a moment short of three days", 2, std::nullopt, threeDays - milliseconds(1), "1.4", false},
        {"a clock before the first launch", 5, std::nullopt, -threeDays, "1.4", false},
        {"asked in this very version", 3, "1.4", threeDays * 2, "1.4", false},
        {"asked in an earlier version", 3, "1.3", threeDays * 2, "1.4", true},
        {"asked in a version differing only in case", 3, "1.4-Beta", threeDays * 2, "1.4-beta", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RatingMoment moment{opened, c.goodResults, c.askedIn};
        EXPECT_EQ(moment.shouldAsk(c.version, opened + c.age), c.asks);
        // Only a true answer changes the record, and then only to remember the version.
        const RatingMoment expected{opened, c.goodResults, c.asks ? std::optional<std::string>(c.version) : c.askedIn};
        EXPECT_EQ(moment, expected);
    }
}

TEST(RatingMoment, TrueOncePerVersionThenAgainForTheNextVersion) {
    const Date opened = *civilDate(2026, 10, 25, 15);
    RatingMoment moment{opened, 0, std::nullopt};
    moment.goodResult();
    EXPECT_FALSE(moment.shouldAsk("1.4", opened + std::chrono::hours(72)));
    moment.goodResult();
    EXPECT_EQ(moment.goodResults, 2);
    EXPECT_TRUE(moment.shouldAsk("1.4", opened + std::chrono::hours(72)));
    EXPECT_EQ(moment.askedIn, "1.4");
    for (int later = 1; later <= 3; ++later) {
        moment.goodResult();
        EXPECT_FALSE(moment.shouldAsk("1.4", opened + std::chrono::hours(72 * later * 10)));
    }
    EXPECT_TRUE(moment.shouldAsk("1.5", opened + std::chrono::hours(80)));
    EXPECT_EQ(moment, (RatingMoment{opened, 5, "1.5"}));
    EXPECT_EQ(RatingMoment::minimumDays, 3.0);
}

}  // namespace
}  // namespace quillmere
