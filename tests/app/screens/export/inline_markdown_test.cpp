/*
 * Checks inlineRuns, which splits one line of markdown into runs of text, each flagged as code,
 * strong, emphasis or both. Link targets and strikethrough markers are dropped, while unmatched
 * markers, block syntax and literal backslashes stay as text. Most cases compare the whole run
 * vector. The hostile cases compare only the joined text of lines large enough to expose deep
 * recursion or quadratic matching.
 */
#include <gtest/gtest.h>

#include "app/screens/export/inline_markdown.hpp"

namespace quillmere {
namespace {

// The helpers fill InlineRun positionally as text, then code, strong and emphasis flags; the
// explicit brace in the first test sets code and strong together.
InlineRun plain(const char* text) { return {QString::fromUtf8(text)}; }
InlineRun code(const char* text) { return {QString::fromUtf8(text), true}; }
InlineRun strong(const char* text) { return {QString::fromUtf8(text), false, true}; }
InlineRun emphasis(const char* text) { return {QString::fromUtf8(text), false, false, true}; }
InlineRun both(const char* text) { return {QString::fromUtf8(text), false, true, true}; }

// A line and the exact runs expected from it; the empty line gives no runs at all.
struct Case {
    const char* line;
    std::vector<InlineRun> runs;
};

// Inner emphasis splits a strong run into three, with the middle run both; double backticks let a
// backtick stand inside code, and one space is stripped at each end of a code span.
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

// A link keeps only its text, even when its target holds parentheses; with a space between ] and (
// there is no link, and the line stays as typed.
TEST(InlineMarkdown, KeepsOnlyTheTextOfLinksAndStrikethrough) {
    const std::vector<Case> cases = {
        {"See [the docs](https://example.com/a_(b)) first", {plain("See the docs first")}},
        {"[**bold** link](x)", {strong("bold"), plain(" link")}},
        {"~~old~~ new", {plain("old new")}},
        {"[not a link] (x)", {plain("[not a link] (x)")}},
    };
    for (const Case& c : cases) EXPECT_EQ(inlineRuns(QString::fromUtf8(c.line)), c.runs) << c.line;
}

// In "**one*" the opener has two stars but the closer only one, so one star is left as plain text
// ahead of the emphasis. A backslash before a star is dropped, while the one in C:\Users stays.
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

QString repeated(const char* unit, int times) { return QString::fromUtf8(unit).repeated(times); }

// Joins the runs' text, so the hostile cases can check the words without depending on where runs
// split.
QString textOf(const std::vector<InlineRun>& runs) {
    QString text;
    for (const InlineRun& run : runs) text += run.text;
    return text;
}

// Only the innermost link becomes a link, and the outer brackets and target stay as typed; code
// spans bind tighter than link brackets, so a bracket inside backticks does not close a link.
TEST(InlineMarkdown, ALinkInsideALinkKeepsTheOuterBracketsAsTyped) {
    const std::vector<Case> cases = {
        {"[a [b](x) c](y)", {plain("[a b c](y)")}},
        {"[[a](x)](y)", {plain("[a](y)")}},
        {"*a [b* c](x)", {plain("*a b* c")}},
        {"[`]`](x)", {code("]")}},
        {"[not a `link](/foo`)", {plain("[not a "), code("link](/foo"), plain(")")}},
    };
    for (const Case& c : cases) EXPECT_EQ(inlineRuns(QString::fromUtf8(c.line)), c.runs) << c.line;
}

// Lines of outside text built to make a reader recurse without end or match in quadratic time: each must be read
// at once, whatever its size, and give its text back.
TEST(InlineMarkdown, ReadsHostileLinesInOnePass) {
    // 8000 levels of nesting and 65536 repeats of each unit.
    const int nest = 8000;
    const int times = 1 << 16;
    struct Hostile {
        const char* name;
        QString line;
        QString text;
    };
    // Nested links lose one level: only the innermost pair becomes a link, so nest - 1 outer
    // brackets and targets are kept, as in the previous test.
    const std::vector<Hostile> cases = {
        {"nested links", repeated("[", nest) + QStringLiteral("x") + repeated("](y)", nest),
         repeated("[", nest - 1) + QStringLiteral("x") + repeated("](y)", nest - 1)},
        {"unclosed brackets", repeated("[", 4 * times), repeated("[", 4 * times)},
        {"unclosed link targets", repeated("[a](", times), repeated("[a](", times)},
        {"closers without openers", repeated("a* ", times), repeated("a* ", times)},
        {"openers without closers", repeated(" *a", times), repeated(" *a", times)},
        {"nested emphasis", repeated("*a ", times) + QStringLiteral("b") + repeated(" a*", times),
         repeated("a ", times) + QStringLiteral("b") + repeated(" a", times)},
        {"code spans", repeated("`a` ", times), repeated("a ", times)},
        {"underscores in words", repeated("a_b_", times), repeated("a_b_", times)},
        {"escapes", repeated("\\\\[", times), repeated("\\[", times)},
    };
    for (const Hostile& c : cases) EXPECT_EQ(textOf(inlineRuns(c.line)), c.text) << c.name;
}

}  // namespace
}  // namespace quillmere
