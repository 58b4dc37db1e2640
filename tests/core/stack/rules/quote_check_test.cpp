#include <string>

#include <gtest/gtest.h>

#include "core/stack/rules/quote_check.hpp"

namespace quillmere {
namespace {

std::string repeated(const char* text, int count) {
    std::string out;
    for (int i = 0; i < count; ++i) out += text;
    return out;
}

TEST(QuoteCheck, NormaliseKeepsLettersMarksAndNumbersOfAnyScriptLowerCased) {
    struct Case {
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {"Hello, World!", "helloworld"},
        {"Drops `Node 18` \u2014 use v20+!", "dropsnode18usev20"},
        {"Gr\u00F6\u00DFe \u00C4NDERN", "gr\u00F6\u00DFe\u00E4ndern"},
        {"E\u0301te\u0301", "e\u0301te\u0301"},                            // combining marks stay
        {"\u65E5\u672C\u8A9E\u306E\u30C6\u30AD\u30B9\u30C8\u3002", "\u65E5\u672C\u8A9E\u306E\u30C6\u30AD\u30B9\u30C8"},
        {"\u0663 \u0661", "\u0663\u0661"},                                  // Arabic-Indic digits
        {"\u2168 and \u00BD", "\u2178and\u00BD"},                          // letter-like and fraction numbers
        {"_under_score_ \t\n", "underscore"},
        {"\u26A0\uFE0F Removed", "\uFE0Fremoved"},                          // the variation selector is a mark
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(QuoteCheck::normalise(c.text), c.expected);
    }
}

TEST(QuoteCheck, QuoteOfTwelveCharactersStandingInTheSourceIsQuoted) {
    const std::string source = "Breaking: the OLD token endpoint was removed. Drops Node16 support. Drops Node 180 support.";
    struct Case {
        const char* name;
        std::string quote;
        bool expected;
    };
    const Case cases[] = {
        {"punctuation, spacing and case never matter", "the old-token   endpoint, WAS removed", true},
        {"a quote that does not stand in the source", "the new token endpoint was removed", false},
        {"11 characters, standing in the source", "Drops Node16", false},
        {"12 characters", "Drops Node 180", true},
        {"characters, not code points: 11 letters with accents", repeated("e\u0301", 11), false},
        {"12 of them", repeated("e\u0301", 12), true},
        {"only punctuation", "...!!!???,,,;;;", false},
    };
    const std::string accented = "Now " + repeated("e\u0301", 12) + " here";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string& in = c.quote.starts_with("e\u0301") ? accented : source;
        EXPECT_EQ(QuoteCheck::isQuoted(c.quote, in), c.expected);
    }
}

}  // namespace
}  // namespace quillmere
