/*
 * Checks that trimSpacesAndTabs strips only ASCII spaces and tabs from both ends, keeps newlines,
 * carriage returns and no-break spaces, and turns blank input into empty text.
 */
#include <gtest/gtest.h>

#include "core/model/text/trim_spaces.hpp"

namespace quillmere {
namespace {

TEST(TrimSpacesAndTabs, TrimsOnlyAsciiSpacesAndTabsAtBothEnds) {
    EXPECT_EQ(text::trimSpacesAndTabs("  hostctl deploy\t"), "hostctl deploy");
    EXPECT_EQ(text::trimSpacesAndTabs("\t a b \t"), "a b");
    EXPECT_EQ(text::trimSpacesAndTabs(" \t "), "");
    EXPECT_EQ(text::trimSpacesAndTabs(""), "");
    EXPECT_EQ(text::trimSpacesAndTabs("\nx\r"), "\nx\r");
    EXPECT_EQ(text::trimSpacesAndTabs("\u00a0x\u00a0"), "\u00a0x\u00a0");
}

}  // namespace
}  // namespace quillmere
