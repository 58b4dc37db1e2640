#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "core/model/text/unicode.hpp"
#include "core/stack/rules/breaking_lines.hpp"

namespace quillmere {
namespace {

using BreakingLines::Piece;
using Lines = std::vector<BreakingLine>;
using Pieces = std::vector<Piece>;

std::string repeated(std::string_view text, std::size_t count) {
    std::string out;
    for (std::size_t i = 0; i < count; ++i) out += text;
    return out;
}

// `first` followed by " word" as often as fits and padded with "x" to exactly `characters` characters.
std::string words(const std::string& first, std::size_t characters) {
    std::string text = first;
    while (text.size() + 5 <= characters) text += " word";
    text += std::string(characters - text.size(), 'x');
    return text;
}

TEST(BreakingLines, PiecesCutMarkupAtBlockTagsAndLineFeeds) {
    struct Case {
        const char* name;
        const char* html;
        Pieces expected;
    };
    const Case cases[] = {
        {"no block tags: one p piece per line, empty lines kept", "one\ntwo\n\nthree",
         {{"p", "one"}, {"p", "two"}, {"p", ""}, {"p", "three"}}},
        {"text after a closing tag is a p piece", "<ul><li>One</li>tail</ul>",
         {{"p", ""}, {"ul", ""}, {"li", "One"}, {"p", "tail"}, {"p", ""}}},
        {"tag names are lower-cased, attributes ignored", "<H2 class=\"x\">Title</H2>\n<DIV id=a>Body",
         {{"p", ""}, {"h2", "Title"}, {"p", ""}, {"p", ""}, {"div", "Body"}}},
        {"a line break opens a br piece", "a<br/>b<br>c", {{"p", "a"}, {"br", "b"}, {"br", "c"}}},
        {"inline and unknown tags stay in the markup", "<pre>x</pre><param><h7>y</h7>",
         {{"p", "<pre>x</pre><param><h7>y</h7>"}}},
        {"every block tag of the list", "<tr>a</tr><blockquote>b<ol>c<h6>d",
         {{"p", ""}, {"tr", "a"}, {"p", ""}, {"blockquote", "b"}, {"ol", "c"}, {"h6", "d"}}},
        {"markup inside a block keeps its line feeds apart", "<li>one\n<code>two</code></li>",
         {{"p", ""}, {"li", "one"}, {"li", "<code>two</code>"}, {"p", ""}}},
        {"empty markup", "", {{"p", ""}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(BreakingLines::pieces(c.html), c.expected);
    }
}

TEST(BreakingLines, SectionHeadingPatternNamesBreakingSections) {
    struct Case {
        const char* text;
        bool heading;
    };
    const Case cases[] = {
        {"Breaking changes", true},
        {"BREAKING CHANGE", true},
        {"breaking", true},
        {"## Breaking Changes:", true},
        {"** Removed", true},
        {"**Removed**", false},  // nothing may follow but spaces and a colon
        {"Removals", true},
        {"Deprecated :", true},
        {"Deprecations:", true},
        {"\u26A0\uFE0F Breaking changes", true},   // the warning sign with its emoji selector
        {"\u26A0 Breaking changes", true},         // without it
        {"\uFE0F\u26A0 Removed", true},            // each is a member of its own
        {"\u26A0\uFE0F\u26A0\uFE0F Deprecated", true},
        {"\U0001F4A5 Breaking changes", false},     // another sign is not passed over
        {"Breaking changes::", false},
        {"Breaking API updates", false},
        {"Removed features", false},
        {"- Removed", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(BreakingLines::sectionHeading().search(c.text), c.heading);
    }
}

TEST(BreakingLines, FindsKeywordLinesAnywhereAndEveryLineInsideASection) {
    struct Case {
        const char* name;
        std::string html;
        std::vector<std::string> expected;
    };
    const std::string body = "<p>The client uses the new endpoint</p>";
    const Case cases[] = {
        {"a heading opens a section", "<h2>Breaking changes</h2>" + body, {"The client uses the new endpoint"}},
        {"outside a section a text needs a keyword", body, {}},
        {"a Markdown heading in a plain line", "## \u26A0\uFE0F BREAKING CHANGES:\nThe client uses the new endpoint",
         {"The client uses the new endpoint"}},
        {"a Markdown heading line closes it",
         "## Breaking changes\nThe client uses the new endpoint\n### Features\nFaster uploads for everyone\n"
         "#1203 the old flag was removed",
         {"The client uses the new endpoint", "#1203 the old flag was removed"}},
        {"seven hashes make no Markdown heading", "## Breaking\n####### Seven hashes make text",
         {"####### Seven hashes make text"}},
        {"a later heading closes it", "<h2>Breaking changes</h2>" + body + "<h2>Improvements</h2><p>Faster uploads for everyone</p>",
         {"The client uses the new endpoint"}},
        {"a heading that mentions breaking keeps it open",
         "<h2>Breaking changes</h2><h3>Breaking API updates</h3>" + body, {"The client uses the new endpoint"}},
        {"a heading is never a line itself", "<h2>Removed the legacy endpoints</h2>", {}},
        {"a short paragraph naming a section is a heading", "<p>Deprecations:</p>" + body,
         {"The client uses the new endpoint"}},
        {"a paragraph of 39 characters can be a heading", "<p>" + std::string(31, '*') + " Removed</p>" + body,
         {"The client uses the new endpoint"}},
        {"one of 40 characters cannot", "<p>" + std::string(32, '*') + " Removed</p>" + body, {}},
        {"a short paragraph that does not name a section is text",
         "<h2>Breaking changes</h2><p>Breaking API updates</p><p>Another line in the section</p>",
         {"Breaking API updates", "Another line in the section"}},
        {"empty texts change nothing", "<h2>Breaking</h2><p></p><p>&nbsp;</p>" + body, {"The client uses the new endpoint"}},
        {"keywords in any case", "<p>The v1 API is DEPRECATED now</p><p>We Renamed the client class</p>",
         {"The v1 API is DEPRECATED now", "We Renamed the client class"}},
        {"the warning sign alone is a keyword", "<li>\u26A0 The token format changed</li>", {"\u26A0 The token format changed"}},
        {"each keyword", "<p>Support ends: end of life on 1 May</p><p>The old API will be shut down</p>"
                         "<p>Webhooks now requires a signing secret</p><p>A token is now required here</p>"
                         "<p>Calls must now pass a version</p><p>We dropped support for Node 16</p>"
                         "<p>Plans to drop support for iOS 15</p><p>Polling will stop next month</p>",
         {"Support ends: end of life on 1 May", "The old API will be shut down", "Webhooks now requires a signing secret",
          "A token is now required here", "Calls must now pass a version", "We dropped support for Node 16",
          "Plans to drop support for iOS 15", "Polling will stop next month"}},
        {"a negation keeps a keyword line out, but not inside a section",
         "<p>You no longer need to call setup()</p><h2>Breaking</h2><p>You no longer need to call setup()</p>",
         {"You no longer need to call setup()"}},
        {"each negation",
         "<p>Keys no longer require a prefix</p><p>You no longer have to pin it</p><p>It is no longer necessary to retry</p>",
         {}},
        {"\"no longer\" without a negation is a keyword", "<p>The SDK no longer retries on 429</p>",
         {"The SDK no longer retries on 429"}},
        {"two list items with the same text give one line",
         "<ul><li>Removed the <b>legacy</b> mode</li><li>Removed the legacy mode</li></ul>",
         {"Removed the legacy mode"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> texts;
        for (const auto& line : BreakingLines::find(c.html)) texts.push_back(line.text);
        EXPECT_EQ(texts, c.expected);
    }
}

TEST(BreakingLines, OnlyTextsOfTwelveToSixHundredCharactersAndThreeWordsCount) {
    struct Case {
        const char* name;
        std::string text;
        bool line;
    };
    const Case cases[] = {
        {"11 characters", "Ab cd ef gh", false},
        {"12 characters and three words", "Ab cd ef ghi", true},
        {"two long words", "Supercalifragilistic expialidocious", false},
        {"three words apart by several spaces", "Alpha      beta", false},
        {"600 characters", words("Removed", 600), true},
        {"601 characters", words("Removed", 601), false},
        {"600 characters of two bytes each", "Ab cd " + repeated("\u00E9", 594), true},
        {"characters, not bytes", "\u00C9t\u00E9 \u00E9t\u00E9 \u00E9t\u00E9", false},  // 11 characters, 17 bytes
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto found = BreakingLines::find("<h2>Breaking changes</h2><p>" + c.text + "</p>");
        EXPECT_EQ(found.size(), c.line ? 1u : 0u);
    }
    EXPECT_EQ(text::graphemeCount(words("Removed", 600)), 600u);
}

TEST(BreakingLines, CodeSpansComeFromCodeElementsThenBackticks) {
    struct Case {
        const char* name;
        std::string html;
        Lines expected;
    };
    const Case cases[] = {
        {"code elements as readable text first, then backtick spans as written",
         "<li>Removed `second()` and <code>first &amp;&amp; co</code> and <CODE class=\"x\">third</CODE></li>",
         {{"Removed `second()` and first && co and third", {"first && co", "third", "second()"}}}},
        {"backtick spans of 2 to 80 characters",
         "<li>Removed `a` from here</li><li>Removed `ab` from here</li><li>Removed `" + std::string(80, 'c') +
             "` from here</li><li>Removed `" + std::string(81, 'd') + "` from here</li>",
         {{"Removed `a` from here", {}},
          {"Removed `ab` from here", {"ab"}},
          {"Removed `" + std::string(80, 'c') + "` from here", {std::string(80, 'c')}},
          {"Removed `" + std::string(81, 'd') + "` from here", {}}}},
        {"text between two backticks is a span too", "<p>Removed `a`, `b` and more</p>",
         {{"Removed `a`, `b` and more", {", "}}}},
        {"a backtick span inside a code element counts twice", "<p>Renamed <code>`oldName`</code> here</p>",
         {{"Renamed `oldName` here", {"`oldName`", "oldName"}}}},
        {"the earlier of two equal lines keeps its code",
         "<li>Removed <code>oldThing</code> now</li><li>Removed <i>oldThing</i> now</li>",
         {{"Removed oldThing now", {"oldThing"}}}},
        {"a text without spans has none", "<p>The legacy mode was removed</p>", {{"The legacy mode was removed", {}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(BreakingLines::find(c.html), c.expected);
    }
}

TEST(BreakingLine, EqualLinesHashAlike) {
    const BreakingLine line{"Removed fetchUser", {"fetchUser"}};
    EXPECT_EQ(std::hash<BreakingLine>{}(line), std::hash<BreakingLine>{}(BreakingLine{line}));
    EXPECT_NE(line, (BreakingLine{"Removed fetchUser", {}}));
    EXPECT_NE(std::hash<BreakingLine>{}(line), std::hash<BreakingLine>{}(BreakingLine{"Removed fetchUser", {}}));
}

}  // namespace
}  // namespace quillmere
