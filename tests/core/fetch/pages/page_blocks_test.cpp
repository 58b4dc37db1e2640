#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "core/fetch/pages/page_blocks.hpp"
#include "core/fetch/pages/page_matching.hpp"
#include "core/fetch/pages/page_patterns.hpp"
#include "core/model/text/html.hpp"
#include "core/model/text/unicode.hpp"

namespace quillmere::PageReaders {
namespace {

using Blocks = std::vector<std::pair<std::string, std::string>>;

Blocks flat(const std::vector<Block>& list) {
    Blocks out;
    for (const auto& block : list) out.emplace_back(block.tag, block.text);
    return out;
}

TEST(PageBlocks, MarkdownPagesAreReadByLines) {
    struct Case {
        const char* label;
        const char* page;
        Blocks expected;
    };
    const Case cases[] = {
        {"headings, items and a continuation", "## 2025-05-01\n- Added x\n  continued\n* Fixed y",
         {{"h2", "2025-05-01"}, {"li", "Added x continued"}, {"li", "Fixed y"}}},
        {"a heading after a line break", "Intro\n## May\n### Detail\n\tplain text",
         {{"p", "Intro"}, {"h2", "May"}, {"h3", "Detail"}, {"p", "plain text"}}},
        {"links, bold and code are cleaned; an emptied block goes",
         "## [v2](https://x.test/v2) **bold** `code`\n- ****\n- keep *one* _two_",
         {{"h2", "v2 bold code"}, {"li", "keep *one* _two_"}}},
        {"an indented line after an empty line fills the empty block", "## A\n\n  continued\n",
         {{"h2", "A"}, {"p", "continued"}}},
        {"a continuation goes to the last block whatever it was", "## A\n  more\n  again",
         {{"h2", "A more again"}}},
        {"indented list items and headings are blocks of their own", "## A\n  - item\n  # one\n  #### four",
         {{"h2", "A"}, {"li", "item"}, {"p", "# one"}, {"p", "#### four"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const auto markdown = markdownBlocks(c.page);
        ASSERT_TRUE(markdown.has_value());
        EXPECT_EQ(flat(*markdown), c.expected);
        EXPECT_EQ(flat(blocks(c.page)), c.expected);
    }
}

TEST(PageBlocks, TextIsMarkdownOnlyWithALevelTwoHeadingAndNoClosingTag) {
    EXPECT_FALSE(markdownBlocks("## A\n<p>x</p>").has_value());
    EXPECT_EQ(flat(blocks("## A\n<p>x</p>")), (Blocks{{"p", "x"}}));  // read as HTML
    EXPECT_FALSE(markdownBlocks("# A\n- item\n#  B").has_value());
    EXPECT_TRUE(blocks("# A\n- item\n#  B").empty());
    EXPECT_FALSE(markdownBlocks("").has_value());
    // Markdown with nothing left once cleaned: no blocks, and no second reading as HTML.
    ASSERT_TRUE(markdownBlocks("## [](x)\n``\n").has_value());
    EXPECT_TRUE(markdownBlocks("## [](x)\n``\n")->empty());
    // The line is trimmed before its heading mark is looked at: "## " alone is a paragraph "##".
    EXPECT_EQ(flat(blocks("## ")), (Blocks{{"p", "##"}}));
}

TEST(PageBlocks, HtmlBlocksEndAtTheFirstClosingTagOfTheirName) {
    struct Case {
        const char* label;
        const char* page;
        Blocks expected;
    };
    const Case cases[] = {
        {"a paragraph inside an item is the item's text", "<ul><li><p>One</p></li></ul><p>Two</p>",
         {{"li", "One"}, {"p", "Two"}}},
        {"a nested element of the same name cuts the outer short", "<li>a<li>b</li>c</li><p>d</p>",
         {{"li", "a b"}, {"p", "d"}}},
        {"script, style, nav and footer are removed first",
         "<script><p>no</p></script><style>p{}</style><nav><li>Home</li></nav><p>yes</p><footer><p>no</p></footer>",
         {{"p", "yes"}}},
        {"names count only before white space or >",
         "<pre>a</pre><picture>b</picture><link>c</link><track>d</track><p\nclass=\"x\">e</p><h2 id=v>f</h2>",
         {{"p", "e"}, {"h2", "f"}}},
        {"element names are lower case only", "<P>a</P><H2>b</H2><p>c</p>", {{"p", "c"}}},
        {"rows carry their cells' text; empty blocks go", "<table><tr><td>a</td><td>b</td></tr><tr> </tr></table><p>&nbsp;</p>",
         {{"tr", "a b"}}},
        {"an unclosed paragraph takes everything to the next closing tag", "<p>a<p>b</p><p>c", {{"p", "a b"}}},
        {"an element never closed is no block", "<li>a<p>b</p>", {{"p", "b"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(flat(blocks(c.page)), c.expected);
    }
}

TEST(PageBlocks, TablesPairEveryRowWithTheFirstRowsHeaders) {
    const std::string page =
        "<table><thead><tr><th>Model</th><th>Model</th><th>Shutdown <b>date</b></th></tr></thead>"
        "<tbody><tr><td>a</td><td>b</td><td>2025-06-05</td></tr>"
        "<tr><td>c</td></tr>"
        "<tr><td>d</td><td>e</td><td>f</td><td>extra</td></tr></tbody></table>"
        "<table><tr><th>Only</th><th>Headers</th></tr></table>"
        "<script><table><tr><td>X</td></tr><tr><td>y</td></tr></table></script>"
        "<table><tr><td>ÉTAT</td></tr><tr><th>up</th></tr></table>";
    const std::vector<Table> expected{
        {{{"model", "b"}, {"shutdown date", "2025-06-05"}},
         {{"model", ""}, {"shutdown date", ""}},
         {{"model", "e"}, {"shutdown date", "f"}}},
        {{{"état", "up"}}},
    };
    EXPECT_EQ(tables(page), expected);
    EXPECT_TRUE(tables("<p>no tables</p>").empty());
}

// About 2 MB of header cells, each header once and the last twice, over a short row and a full one. Pairing
// must not look every header up among the ones before it (the CTest timeout guards against that; the time is
// measured in page_blocks_bench).
TEST(PageBlocks, WideTablesPairEveryHeaderOnce) {
    constexpr std::size_t columns = 150'000;
    std::string page = "<table><tr>";
    std::string fullRow = "<tr>";
    for (std::size_t i = 0; i < columns; ++i) {
        page += "<th>H" + std::to_string(i) + "</th>";
        fullRow += "<td>" + std::to_string(i) + "</td>";
    }
    page += "<th>h0</th></tr><tr><td>first</td></tr>" + fullRow + "<td>last</td></tr></table>";
    const auto found = tables(page);
    ASSERT_EQ(found.size(), 1u);
    ASSERT_EQ(found[0].size(), 2u);
    for (const auto& row : found[0]) ASSERT_EQ(row.size(), columns);
    // The repeated header keeps its first position and the last occurrence's cell (missing in the short row).
    EXPECT_EQ(found[0][0][0], (std::pair<std::string, std::string>{"h0", ""}));
    EXPECT_EQ(found[0][0][1], (std::pair<std::string, std::string>{"h1", ""}));
    EXPECT_EQ(found[0][1][0], (std::pair<std::string, std::string>{"h0", "last"}));
    EXPECT_EQ(found[0][1][columns - 1], (std::pair<std::string, std::string>{"h149999", "149999"}));
}

// A table whose every row pairs with every header: thousands of headers over thousands of empty rows make
// pairs with the product of the two (this 70 KB page would take over 500 MB). Such a page reads as having no
// tables, while the same table with a row per header still reads.
TEST(PageBlocks, TablesThatWouldOutgrowTheirPageReadAsNone) {
    const std::string ordinary =
        "<table><tr><th>Model</th><th>Shutdown date</th></tr><tr><td>gpt-x</td><td>2026-03-03</td></tr></table>";
    std::string headers = "<tr>";
    for (int i = 0; i < 4000; ++i) headers += "<th>h" + std::to_string(i) + "</th>";
    headers += "</tr>";
    std::string emptyRows;
    for (int i = 0; i < 4000; ++i) emptyRows += "<tr></tr>";

    const auto hostile = tables(ordinary + "<table>" + headers + emptyRows + "</table>");
    EXPECT_TRUE(hostile.empty());

    const auto wide = tables(ordinary + "<table>" + headers + "<tr><td>only</td></tr></table>");
    ASSERT_EQ(wide.size(), 2u);
    EXPECT_EQ(wide[0], tables(ordinary)[0]);
    ASSERT_EQ(wide[1].size(), 1u);
    EXPECT_EQ(wide[1][0].size(), 4000u);
}

// The page read literally through the patterns, as the definition of blocks and tables.
Blocks referenceBlocks(const std::string& page) {
    const std::string kept = stripRe().replaceAll(page, "");
    Blocks out;
    for (const auto& match : groups(blockRe(), kept)) {
        std::string plain = HTML::text(match[2]);
        if (!plain.empty()) out.emplace_back(match[1], std::move(plain));
    }
    return out;
}

std::vector<std::vector<std::vector<std::string>>> referenceCells(const std::string& page) {
    const std::string kept = stripRe().replaceAll(page, "");
    std::vector<std::vector<std::vector<std::string>>> out;
    for (const auto& table : groups(tableRe(), kept)) {
        std::vector<std::vector<std::string>> rows;
        for (const auto& row : groups(rowRe(), table[0])) {
            std::vector<std::string> cells;
            for (const auto& cell : groups(cellRe(), row[1])) cells.push_back(HTML::text(cell[1]));
            rows.push_back(std::move(cells));
        }
        out.push_back(std::move(rows));
    }
    return out;
}

TEST(PageBlocks, GeneratedPagesReadAsThePatternsReadThem) {
    const std::vector<std::string> pieces{"<p>", "</p>", "<li>", "</li>", "<h2 id=x>", "</h2>", "<tr>", "</tr>", "<td>",
                                          "</td>", "<th>", "</th>", "<table>", "</table>", "<script>", "</script>",
                                          "<nav>", "</nav>", "<pre>", "word", "Mot", " ", "\n", "&amp;", "<b>", "</b>"};
    std::mt19937 random(7);
    std::uniform_int_distribution<std::size_t> length(0, 60);
    std::uniform_int_distribution<std::size_t> pick(0, pieces.size() - 1);
    for (int round = 0; round < 1500; ++round) {
        std::string page;
        for (std::size_t n = length(random); n > 0; --n) page += pieces[pick(random)];
        ASSERT_EQ(flat(blocks(page)), referenceBlocks(page)) << page;

        const auto expected = referenceCells(page);
        std::vector<Table> expectedTables;
        for (const auto& rows : expected) {
            if (rows.size() < 2) continue;
            std::vector<std::string> headers;
            for (const auto& cell : rows[0]) headers.push_back(text::lowercase(cell));
            Table table;
            for (std::size_t i = 1; i < rows.size(); ++i) {
                TableRow row;
                for (std::size_t h = 0; h < headers.size(); ++h) {
                    const std::string cell = h < rows[i].size() ? rows[i][h] : "";
                    bool repeated = false;
                    for (auto& pair : row) {
                        if (pair.first == headers[h]) {
                            pair.second = cell;
                            repeated = true;
                        }
                    }
                    if (!repeated) row.emplace_back(headers[h], cell);
                }
                table.push_back(std::move(row));
            }
            expectedTables.push_back(std::move(table));
        }
        ASSERT_EQ(tables(page), expectedTables) << page;
    }
}

// About 2 MB of paragraphs and list items whose closing tags were left out, after some ordinary blocks and a
// table. Read as a pattern this takes minutes; the scan reads it like the short page (the CTest timeout guards
// against a hang; the time is measured in page_blocks_bench).
TEST(PageBlocks, PagesFullOfUnclosedTagsReadLikeTheirShortForm) {
    const std::string head =
        "<h2>March 3, 2026</h2><ul><li>Added a thing</li></ul>"
        "<table><tr><th>Model</th><th>Retirement date</th></tr><tr><td>gpt-x</td><td>2026-03-03</td></tr></table>";
    std::string filler;
    while (filler.size() < 2'000'000) filler += "<p>Unclosed paragraph <li>item <tr><td>cell ";
    EXPECT_EQ(flat(blocks(head + filler)), flat(blocks(head)));
    EXPECT_EQ(flat(blocks(head)).size(), 4u);
    // A table whose rows are never closed, and one whose one row holds cells never closed.
    EXPECT_EQ(tables(head + "<table>" + filler + "</table>"), tables(head));
    EXPECT_EQ(tables(head + "<table><tr>" + filler + "</tr></table>"), tables(head));
    EXPECT_EQ(tables(head).size(), 1u);
}

}  // namespace
}  // namespace quillmere::PageReaders
