#include <gtest/gtest.h>

#include "app/screens/export/inline_markdown.hpp"

namespace quillmere {
namespace {

InlineRun plain(const char* text) { return {QString::fromUtf8(text)}; }
InlineRun code(const char* text) { return {QString::fromUtf8(text), true}; }
InlineRun strong(const char* text) { return {QString::fromUtf8(text), false, true}; }
InlineRun emphasis(const char* text) { return {QString::fromUtf8(text), false, false, true}; }
InlineRun both(const char* text) { return {QString::fromUtf8(text), false, true, true}; }

struct Case {
    const char* line;
    std::vector<InlineRun> runs;
};

TEST(InlineMarkdown, ReadsCodeStrongAndEmphasis) {
    const std::vector<Case> cases = {
        {"", {}},
        {"plain words", {plain("plain words")}},
        {"Run `npm ci` now", {plain("Run "), code("npm ci"), plain(" now")}},
        {"**4 services** watched", {strong("4 services"), plain(" watched")}},
        {"_Read on this computer._", {emphasis("Read on this computer.")}},
        {"*one* and __two__", {emphasis("one"), plain(" and "), strong("two")}},
        {"***both***", {both("both")}},
        {"**a *b* c**", {strong("a "), both("b"), strong(" c")}},
        {"`` a`b ``", {code("a`b")}},
        {"` padded `", {code("padded")}},
        {"**`charges.create`** gone", {{QStringLiteral("charges.create"), true, true, false}, plain(" gone")}},
        {"“Removed `charges.create`” · x", {plain("“Removed "), code("charges.create"), plain("” · x")}},
    };
    for (const Case& c : cases) EXPECT_EQ(inlineRuns(QString::fromUtf8(c.line)), c.runs) << c.line;
}

TEST(InlineMarkdown, KeepsOnlyTheTextOfLinksAndStrikethrough) {
    const std::vector<Case> cases = {
        {"See [the docs](https://example.com/a_(b)) first", {plain("See the docs first")}},
        {"[**bold** link](x)", {strong("bold"), plain(" link")}},
        {"~~old~~ new", {plain("old new")}},
        {"[not a link] (x)", {plain("[not a link] (x)")}},
    };
    for (const Case& c : cases) EXPECT_EQ(inlineRuns(QString::fromUtf8(c.line)), c.runs) << c.line;
}

TEST(InlineMarkdown, LeavesUnmatchedMarkersAndBlockSyntaxLiteral) {
    const std::vector<Case> cases = {
        {"**unclosed", {plain("**unclosed")}},
        {"`unclosed code", {plain("`unclosed code")}},
        {"1. step", {plain("1. step")}},
        {"> quoted", {plain("> quoted")}},
        {"# not a title", {plain("# not a title")}},
        {"- not an item", {plain("- not an item")}},
        {"snake_case_name", {plain("snake_case_name")}},
        {"2 * 3 * 4", {plain("2 * 3 * 4")}},
        {"\\*escaped\\* and C:\\Users", {plain("*escaped* and C:\\Users")}},
        {"**one*", {plain("*"), emphasis("one")}},
        {"~~~three~~~", {plain("~~~three~~~")}},
    };
    for (const Case& c : cases) EXPECT_EQ(inlineRuns(QString::fromUtf8(c.line)), c.runs) << c.line;
}

}  // namespace
}  // namespace quillmere
