#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "core/model/coding/json.hpp"
#include "core/model/coding/quick_parse.hpp"

namespace quillmere {
namespace {

using json::Json;

std::optional<Json> nlohmannParse(const std::string& text) {
    try {
        return Json::parse(text);
    } catch (const Json::exception&) {
        return std::nullopt;
    }
}

// The same value with the same kind at every level: nlohmann's == calls 0 and -0 equal, and 1 and 1u.
void expectSameValue(const Json& actual, const Json& expected, const std::string& where) {
    ASSERT_EQ(actual.type_name(), expected.type_name()) << where;
    ASSERT_EQ(actual.is_number_unsigned(), expected.is_number_unsigned()) << where;
    if (actual.is_structured()) {
        ASSERT_EQ(actual.size(), expected.size()) << where;
        for (auto left = actual.begin(), right = expected.begin(); left != actual.end(); ++left, ++right) {
            if (actual.is_object()) {
                ASSERT_EQ(left.key(), right.key()) << where;
            }
            expectSameValue(*left, *right, where);
        }
    } else if (actual.is_number_float()) {
        EXPECT_EQ(actual.get<double>(), expected.get<double>()) << where;
        EXPECT_EQ(std::signbit(actual.get<double>()), std::signbit(expected.get<double>())) << where;
    } else {
        EXPECT_EQ(actual, expected) << where;
    }
}

TEST(QuickParse, ReadsWhatNlohmannReadsIntoTheSameValue) {
    const std::vector<std::string> texts = {
        R"({"page":{"id":"kctbh9vrtdwd","updated_at":"2026-12-14T09:12:44.123Z"},"components":[{"position":1,)"
        R"("group":false,"group_id":null,"status":"operational"}],"incidents":[]})",
        R"([0, 7, -7, 18446744073709551615, -9223372036854775808, 12.50, 4e2, -0.0, 1e-400, 1.7976931348623157e308])",
        R"({"a":1,"b":2,"a":{"kept":"the last"}})",
        R"({"\u00e9\ud83d\ude00":"x\u0000y\n\"\\\/"})",
        R"("a bare string")",
        "  \t\r\n{}\n",
        R"({"date":"2026-01-05","offset":"-0500","zero":0})",
    };
    for (const auto& text : texts) {
        const auto quick = json::quickParse(text);
        const auto reference = nlohmannParse(text);
        ASSERT_TRUE(reference) << text;
        ASSERT_TRUE(quick) << "the quick reader reads " << text;
        expectSameValue(*quick, *reference, text);
    }
}

TEST(QuickParse, LeavesToNlohmannWhatItCannotReadTheSameWay) {
    const std::vector<std::string> texts = {
        "-0",                            // a signed integer to nlohmann, read as 0 by simdjson
        R"({"zero": -0, "other": 0})",   //
        "18446744073709551616",          // beyond 64 bits: a floating number to nlohmann
        "-9223372036854775809",          //
        "\xEF\xBB\xBF{\"marked\":true}",  // a byte order mark, which nlohmann skips
        std::string(300, '[') + std::string(300, ']'),
        std::string("{\"a\":1}\0 what follows a NUL byte", 32),  // nlohmann ends the text at the NUL
    };
    for (const auto& text : texts) {
        EXPECT_FALSE(json::quickParse(text)) << text;
        const auto parsed = json::parse(text);
        const auto reference = nlohmannParse(text);
        ASSERT_TRUE(parsed) << text;
        ASSERT_TRUE(reference) << text;
        expectSameValue(*parsed, *reference, text);
    }
}

TEST(QuickParse, AnEmptyViewWithoutAnAddressIsNotJson) {
    EXPECT_FALSE(json::quickParse(std::string_view()));
    const auto parsed = json::parse(std::string_view());
    ASSERT_FALSE(parsed);
    EXPECT_EQ(parsed.error().description(), json::parse("").error().description());
}

TEST(QuickParse, TextThatIsNotJsonFailsWithNlohmannsWords) {
    const std::vector<std::string> texts = {
        "", "{", R"({"cut":[1,2)", R"({"a":1,})", "[1] [2]", "\"\xFF\xFE\"", R"("\ud800")", R"("\udc00")",
        "1e400", "// comment\n{}", "nul", "[01]",
    };
    for (const auto& text : texts) {
        EXPECT_FALSE(json::quickParse(text)) << text;
        const auto parsed = json::parse(text);
        ASSERT_FALSE(parsed) << text;
        try {
            const Json read = Json::parse(text);
            ADD_FAILURE() << "nlohmann reads " << text << " as " << read.dump();
        } catch (const Json::exception& error) {
            EXPECT_EQ(parsed.error().description(), json::notJson(error).description()) << text;
        }
    }
}

}  // namespace
}  // namespace quillmere
