#include <string>

#include <gtest/gtest.h>

#include "core/stack/walk/code_extensions.hpp"
#include "core/stack/walk/line_index.hpp"

namespace quillmere {
namespace {

TEST(LineIndex, CountsLineFeedsBeforeTheOffset) {
    struct Case {
        std::string text;
        std::size_t offset;
        int line;
    };
    const Case cases[] = {
        {"", 0, 1},
        {"no feeds at all", 0, 1},
        {"no feeds at all", 14, 1},
        {"no feeds at all", 500, 1},
        {"one\ntwo\nthree", 3, 1},    // the line feed itself belongs to the line it ends
        {"one\ntwo\nthree", 4, 2},    // just after the first line feed
        {"one\ntwo\nthree", 8, 3},
        {"one\ntwo\nthree", 100, 3},  // past the end: the last line
        {"a\r\nb", 2, 1},             // CR LF ends one line
        {"a\r\nb", 3, 2},
        {"a\rb\rc", 4, 1},            // a lone CR ends none
        {"\n\n\n", 3, 4},
        {"a\n", 2, 2},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LineIndex(c.text).line(c.offset), c.line) << testing::PrintToString(c.text) << " at " << c.offset;
    }
}

TEST(LineIndex, CountsOffsetsInTheSameUnitAsTheText) {
    // Characters of several bytes before a line feed move the next line's start by their byte length.
    const std::string text = "\xF0\x9F\x98\x80\xC3\xA9\n\xE2\x82\xAC";  // U+1F600, é, LF, €
    const LineIndex index(text);
    EXPECT_EQ(index.line(6), 1);
    EXPECT_EQ(index.line(7), 2);
}

TEST(CodeExtensions, AreTheFourteenLowercaseCodeExtensions) {
    EXPECT_EQ(codeExt.size(), 14u);
    for (const char* ext : {"js", "mjs", "cjs", "ts", "tsx", "jsx", "vue", "svelte", "swift", "py", "go", "rb", "kt", "java"}) {
        EXPECT_TRUE(isCodeExtension(ext)) << ext;
    }
    for (const char* ext : {"TS", "json", "md", "sh", "c", ""}) {
        EXPECT_FALSE(isCodeExtension(ext)) << ext;
    }
}

}  // namespace
}  // namespace quillmere
