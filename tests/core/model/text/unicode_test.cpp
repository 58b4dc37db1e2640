#include <string>

#include <gtest/gtest.h>

#include "core/model/text/unicode.hpp"

namespace quillmere::text {
namespace {

TEST(Unicode, CountsUserPerceivedCharacters) {
    struct Case {
        const char* text;
        std::size_t graphemes;
        std::size_t utf16;
    };
    const Case cases[] = {
        {"", 0, 0},
        {"abc", 3, 3},
        {"e\u0301", 1, 2},
        {"\u26A0\uFE0F Breaking", 10, 11},
        {"😀", 1, 2},
        {"👨‍👩‍👧", 1, 8},
        {"🇬🇧x", 2, 5},
        {"\r\n", 1, 2},
        {"naïve", 5, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(graphemeCount(c.text), c.graphemes);
        EXPECT_EQ(utf16Length(c.text), c.utf16);
    }
}

TEST(Unicode, PrefixKeepsWholeCharacters) {
    EXPECT_EQ(graphemePrefix("e\u0301tude", 1), "e\u0301");
    EXPECT_EQ(graphemePrefix("👨‍👩‍👧 family", 2), "👨‍👩‍👧 ");
    EXPECT_EQ(graphemePrefix("abc", 10), "abc");
    EXPECT_EQ(graphemePrefix("abc", 0), "");
}

TEST(Unicode, TrimsTheTwoWhiteSpaceSets) {
    struct Case {
        const char* text;
        const char* blanksTrimmed;
        const char* whitespaceTrimmed;
    };
    const Case cases[] = {
        {"  a b  ", "a b", "a b"},
        {"\t\u00A0a\u3000", "a", "a"},
        {"\na\n", "\na\n", "a"},
        {"\r\n a \u2028", "\r\n a \u2028", "a"},
        {"\u0085x\u0085", "\u0085x\u0085", "x"},
        {"   ", "", ""},
        {"", "", ""},
        {"\u200Bzero\u200B", "\u200Bzero\u200B", "\u200Bzero\u200B"},  // zero-width space is neither
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(trimBlanks(c.text), c.blanksTrimmed);
        EXPECT_EQ(trimWhitespace(c.text), c.whitespaceTrimmed);
    }
}

TEST(Unicode, LowercasesFully) {
    EXPECT_EQ(lowercase("Hello WORLD"), "hello world");
    EXPECT_EQ(lowercase("ÉCOLE"), "école");
    EXPECT_EQ(lowercase("\u0130"), "i\u0307");  // İ lower-cases to two code points
    EXPECT_EQ(lowercase("ΣΑΣ"), "σας");
    EXPECT_EQ(lowercase(""), "");
}

TEST(Unicode, ValidatesUtf8) {
    EXPECT_TRUE(isValidUtf8("plain"));
    EXPECT_TRUE(isValidUtf8("é😀"));
    EXPECT_FALSE(isValidUtf8("\xff"));
    EXPECT_FALSE(isValidUtf8("\xc3"));             // truncated
    EXPECT_FALSE(isValidUtf8("\xc0\xaf"));         // overlong
    EXPECT_FALSE(isValidUtf8("\xed\xa0\x80"));     // surrogate
    EXPECT_FALSE(isValidUtf8("\xf4\x90\x80\x80"));  // beyond U+10FFFF
}

}  // namespace
}  // namespace quillmere::text
