#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "core/model/text/ascii.hpp"

namespace quillmere::text {
namespace {

TEST(ASCII, TellsDigitsAndLowerCasesOnlyAToZ) {
    EXPECT_TRUE(isASCIIDigit('0'));
    EXPECT_TRUE(isASCIIDigit('9'));
    EXPECT_FALSE(isASCIIDigit('a'));
    EXPECT_FALSE(isASCIIDigit('\xD9'));
    EXPECT_EQ(asciiLowercase("Content-Type: ÄB"), "content-type: Äb");
    EXPECT_EQ(asciiLowercase(""), "");
}

TEST(ASCII, ComparesIgnoringASCIICaseOnly) {
    EXPECT_TRUE(equalsIgnoringASCIICase("If-None-Match", "if-none-match"));
    EXPECT_TRUE(equalsIgnoringASCIICase("", ""));
    EXPECT_FALSE(equalsIgnoringASCIICase("Cookie", "Cookies"));
    EXPECT_FALSE(equalsIgnoringASCIICase("Ä", "ä"));
}

TEST(ASCII, SplitsAtASeparatorDroppingEmptyParts) {
    using Parts = std::vector<std::string_view>;
    EXPECT_EQ(nonEmptyParts("/a//b/", '/'), (Parts{"a", "b"}));
    EXPECT_EQ(nonEmptyParts("a.b.c", '.'), (Parts{"a", "b", "c"}));
    EXPECT_EQ(nonEmptyParts("abc", '.'), (Parts{"abc"}));
    EXPECT_EQ(nonEmptyParts("...", '.'), Parts{});
    EXPECT_EQ(nonEmptyParts("", '.'), Parts{});
}

TEST(ASCII, TrimsSpacesAndTabsOnly) {
    EXPECT_EQ(trimSpacesAndTabs(" \t1.5\t "), "1.5");
    EXPECT_EQ(trimSpacesAndTabs("a b"), "a b");
    EXPECT_EQ(trimSpacesAndTabs(" \t "), "");
    EXPECT_EQ(trimSpacesAndTabs("\n1\r"), "\n1\r");
}

TEST(TrimSpacesAndTabs, TrimsOnlyAsciiSpacesAndTabsAtBothEnds) {
    EXPECT_EQ(trimSpacesAndTabs("  hostctl deploy\t"), "hostctl deploy");
    EXPECT_EQ(trimSpacesAndTabs("\t a b \t"), "a b");
    EXPECT_EQ(trimSpacesAndTabs(" \t "), "");
    EXPECT_EQ(trimSpacesAndTabs(""), "");
    EXPECT_EQ(trimSpacesAndTabs("\nx\r"), "\nx\r");
    EXPECT_EQ(trimSpacesAndTabs("\u00a0x\u00a0"), "\u00a0x\u00a0");
}

}  // namespace
}  // namespace quillmere::text
