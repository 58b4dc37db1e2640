#include "core/model/text/invisible_characters.hpp"

#include <string>

#include <gtest/gtest.h>

namespace quillmere::text {
namespace {

TEST(InvisibleCharacters, AreControlsFormatCharactersAndSeparatorsOfEveryScript) {
    struct Case {
        char32_t c;
        bool invisible;
        bool trimmed;
    };
    const Case cases[] = {
        {U'a', false, false},      {U'\u00E9', false, false}, {U'\u4F8B', false, false}, {U'-', false, false},
        {U'_', false, false},      {U' ', true, true},        {U'\t', true, true},       {U'\n', true, true},
        {U'\u0085', true, true},   {U'\u00A0', true, true},   {U'\u2009', true, true},   {U'\u3000', true, true},
        {U'\u2028', true, true},   {U'\u2029', true, true},   {U'\u200B', true, true},   {U'\u200D', true, true},
        {U'\u2060', true, true},   {U'\uFEFF', true, true},   {U'\u00AD', true, true},   {U'\u200F', true, true},
        {U'\u202E', true, true},   {U'\U000E0001', true, true},
        // Controls that are not white space are kept at the ends, to be refused there as inside.
        {U'\0', true, false},      {U'\x7F', true, false},    {U'\u009B', true, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(isInvisible(c.c), c.invisible) << std::hex << static_cast<unsigned>(c.c);
        EXPECT_EQ(isSpaceOrFormat(c.c), c.trimmed) << std::hex << static_cast<unsigned>(c.c);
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

TEST(InvisibleCharacters, TrimmingTakesWhiteSpaceAndFormatCharactersFromBothEndsOnly) {
    EXPECT_EQ(trimSpaceAndFormat("\uFEFF rk_live_1\u200B\r\n"), "rk_live_1");
    EXPECT_EQ(trimSpaceAndFormat("\u2060rk\u200Blive\u2028"), "rk\u200Blive");
    EXPECT_EQ(trimSpaceAndFormat("rk_live_1\x7F"), "rk_live_1\x7F");
    EXPECT_EQ(trimSpaceAndFormat("\u200B\u00A0\u2029"), "");
    EXPECT_EQ(trimSpaceAndFormat(""), "");
}

}  // namespace
}  // namespace quillmere::text
