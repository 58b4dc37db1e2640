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

TEST(InvisibleCharacters, TrimmingTakesWhiteSpaceAndFormatCharactersFromBothEndsOnly) {
    EXPECT_EQ(trimSpaceAndFormat("\uFEFF rk_live_1\u200B\r\n"), "rk_live_1");
    EXPECT_EQ(trimSpaceAndFormat("\u2060rk\u200Blive\u2028"), "rk\u200Blive");
    EXPECT_EQ(trimSpaceAndFormat("rk_live_1\x7F"), "rk_live_1\x7F");
    EXPECT_EQ(trimSpaceAndFormat("\u200B\u00A0\u2029"), "");
    EXPECT_EQ(trimSpaceAndFormat(""), "");
}

}  // namespace
}  // namespace quillmere::text
