#include "core/model/text/invisible_characters.hpp"

#include <string>

#include <gtest/gtest.h>

#include "core/model/text/unicode.hpp"

namespace quillmere::text {
namespace {

TEST(InvisibleCharacters, AreControlsFormatCharactersAndSeparatorsOfEveryScript) {
    struct Case {
        char32_t c;
        bool invisible;
    };
    const Case cases[] = {
        {U'a', false},        {U'\u00E9', false},   {U'\u4F8B', false},   {U'-', false},      {U'_', false},
        {U' ', true},         {U'\t', true},        {U'\n', true},        {U'\u0085', true},  {U'\u00A0', true},
        {U'\u2009', true},    {U'\u3000', true},    {U'\u2028', true},    {U'\u2029', true},  {U'\u200B', true},
        {U'\u200D', true},    {U'\u2060', true},    {U'\uFEFF', true},    {U'\u00AD', true},  {U'\u200F', true},
        {U'\u202E', true},    {U'\U000E0001', true},
        // Controls that are not white space are trimmed at the ends as well, and refused inside.
        {U'\0', true},        {U'\x7F', true},      {U'\u009B', true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(isInvisible(c.c), c.invisible) << std::hex << static_cast<unsigned>(c.c);
        std::string around;
        appendUtf8(around, c.c);
        const std::string framed = around + "k" + around;
        EXPECT_EQ(trimInvisible(framed), c.invisible ? "k" : framed) << std::hex << static_cast<unsigned>(c.c);
    }
}

TEST(InvisibleCharacters, AreAlsoMarksAndLettersThatShowAsNothing) {
    const char32_t blank[] = {
        U'\uFE00',     U'\uFE0F',     U'\U000E0100', U'\U000E01EF',  // variation selectors
        U'\u180B',     U'\u180F',                                    // Mongolian free variation selectors
        U'\u034F',                                                    // combining grapheme joiner
        U'\u115F',     U'\u1160',     U'\u3164',     U'\uFFA0',      // Hangul fillers
        U'\u2800',                                                    // braille pattern blank
        U'\u17B4',     U'\u17B5',                                    // Khmer inherent vowels
    };
    for (const char32_t c : blank) EXPECT_TRUE(isInvisible(c)) << std::hex << static_cast<unsigned>(c);
    // Their neighbours that show something stay.
    for (const char32_t c : {U'\u2801', U'\u1161', U'\u0301', U'\u3131', U'\uFE10'}) {
        EXPECT_FALSE(isInvisible(c)) << std::hex << static_cast<unsigned>(c);
    }
}

TEST(InvisibleCharacters, TrimmingTakesEveryInvisibleCharacterFromBothEndsOnly) {
    EXPECT_EQ(trimInvisible("\uFEFF rk_live_1\u200B\r\n"), "rk_live_1");
    EXPECT_EQ(trimInvisible("\u2060rk\u200Blive\u2028"), "rk\u200Blive");
    EXPECT_EQ(trimInvisible("rk_live_1\x7F"), "rk_live_1");
    // Marks and letters that show as nothing are trimmed as they are refused inside, so none is left at an end.
    EXPECT_EQ(trimInvisible("rk_live_1\uFE0F"), "rk_live_1");
    EXPECT_EQ(trimInvisible("rk_live_1\u034F\u2800"), "rk_live_1");
    EXPECT_EQ(trimInvisible("\u3164\u115Frk_live_1\U000E0100"), "rk_live_1");
    EXPECT_EQ(trimInvisible("rk\uFE0Flive"), "rk\uFE0Flive");
    EXPECT_EQ(trimInvisible("\u200B\u00A0\u2029"), "");
    EXPECT_EQ(trimInvisible(""), "");
}

}  // namespace
}  // namespace quillmere::text
