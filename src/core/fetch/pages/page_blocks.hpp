#pragma once

// The two flat shapes the page readers see a changelog or deprecation page in, without a document tree:
// a list of blocks (headings, paragraphs, list items and table rows in page order, each one line of plain
// text) and a list of tables (rows of header and cell pairs).
//
// HTML is read by patterns: an element ends at the first closing tag of its name, so inner elements are part
// of the outer one's text and a nested element of the same name cuts the outer one short:
//     "<li><p>One</p></li><p>Two</p>"  ->  li "One", p "Two"
// Script, style, navigation and footer elements are removed before anything else is read.
//
// A Markdown page (no "</" anywhere, and a "## " heading at its start or after a line break) is read by lines:
//     "## 2025-05-01\n- Added x\n  continued\n* Fixed y"  ->  h2 "2025-05-01", li "Added x continued", li "Fixed y"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quillmere::PageReaders {

// One block of a page: for HTML the element name as written (h1 to h6, p, li or tr), for Markdown "h2", "h3",
// "li" or "p"; the text is one line of plain text, never empty in a result.
struct Block {
    std::string tag;
    std::string text;
};

// (header, cell) pairs in header order; headers are lower-cased.
using TableRow = std::vector<std::pair<std::string, std::string>>;
using Table = std::vector<TableRow>;

// The blocks of a Markdown page, or no value when the text is not Markdown.
std::optional<std::vector<Block>> markdownBlocks(std::string_view text);

// The blocks of a page in page order: the Markdown reading when the text is Markdown, else the HTML reading.
std::vector<Block> blocks(std::string_view text);

// The tables of an HTML page with at least two rows each. The first row gives the headers (header or data
// cells alike); each later row pairs every header with its cell ("" when the row is short; cells beyond the
// last header are dropped). A repeated header keeps the position of its first occurrence and the cell of its last.
// A page whose pairs would take far more than its own size (see output_budget.hpp) reads as having no tables.
std::vector<Table> tables(std::string_view text);

}  // namespace quillmere::PageReaders
