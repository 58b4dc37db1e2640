#include <chrono>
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

}  // namespace
}  // namespace quillmere
