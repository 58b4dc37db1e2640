#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/stack/signals/pattern_lines.hpp"

namespace quillmere {
namespace {

TEST(PatternLines, TakeTheFirstGroupAtTheLineWhereTheWholeMatchBegins) {
    const auto template_ = text::Regex::builtIn(R"((?m)^\s*(?:export\s+)?([A-Z][A-Z0-9_]+)\s*=)");
    // The blank line before KEY is part of the match, so KEY is reported on line 1.
    EXPECT_EQ(allPatternLines(template_, "\nKEY=1\nexport OTHER = 2\nlower=3\n"),
              (std::vector<PatternLine>{{"KEY", 1}, {"OTHER", 3}}));
}

TEST(PatternLines, TakeTheWholeMatchWithoutGroupsAndSkipUnsetGroups) {
    const auto word = text::Regex::builtIn(R"(claude-[a-z0-9-]+)");
    EXPECT_EQ(allPatternLines(word, "a\nuse claude-3-haiku\nclaude-x"),
              (std::vector<PatternLine>{{"claude-3-haiku", 2}, {"claude-x", 3}}));

    const auto optional = text::Regex::builtIn(R"(id(?::([0-9]+))?)");
    EXPECT_EQ(allPatternLines(optional, "id:7 id id:9"), (std::vector<PatternLine>{{"7", 1}, {"9", 1}}));
    EXPECT_TRUE(allPatternLines(word, "nothing here").empty());
}

TEST(PatternLines, ShareTheCallersLineIndex) {
    const std::string text = "a\nuse claude-3-haiku\nclaude-x";
    const LineIndex lines(text);
    const auto word = text::Regex::builtIn(R"(claude-[a-z0-9-]+)");
    EXPECT_EQ(allPatternLines(word, text, lines), allPatternLines(word, text));
    EXPECT_EQ(allPatternLines(word, text, lines), (std::vector<PatternLine>{{"claude-3-haiku", 2}, {"claude-x", 3}}));
}

}  // namespace
}  // namespace quillmere
