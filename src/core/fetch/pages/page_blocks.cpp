#include "core/fetch/pages/page_blocks.hpp"

#include <algorithm>

#include "core/fetch/pages/element_scan.hpp"
#include "core/fetch/pages/page_patterns.hpp"
#include "core/fetch/text/html.hpp"
#include "core/model/text/unicode.hpp"

namespace quillmere::PageReaders {
namespace {

std::string_view innerOf(std::string_view text, const ElementMatch& match) {
    return text.substr(match.innerStart, match.innerEnd - match.innerStart);
}

// The page without its script, style, navigation and footer elements.
std::string stripped(std::string_view page) {
    std::string out;
    out.reserve(page.size());
    std::size_t copied = 0;
    for (const auto& match : scanElements(page, stripRules())) {
        out.append(page.substr(copied, match.start - copied));
        copied = match.end;
    }
    out.append(page.substr(copied));
    return out;
}

bool startsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

void removeAll(std::string& text, std::string_view piece) {
    std::string out;
    out.reserve(text.size());
    std::size_t copied = 0;
    for (std::size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, copied)) {
        out.append(text, copied, at - copied);
        copied = at + piece.size();
    }
    out.append(text, copied);
    text = std::move(out);
}

std::string cleanMarkdown(std::string_view raw) {
    std::string cleaned = mdLinkRe().replaceAll(raw, "$1");
    removeAll(cleaned, "**");
    removeAll(cleaned, "`");
    return std::string(text::trimBlanks(cleaned));
}

bool isMarkdown(std::string_view text) {
    if (text.find("</") != std::string_view::npos) return false;
    return startsWith(text, "## ") || text.find("\n## ") != std::string_view::npos;
}

TableRow pairRow(const std::vector<std::string>& headers, const std::vector<std::string>& cells) {
    TableRow row;
    row.reserve(headers.size());
    for (std::size_t i = 0; i < headers.size(); ++i) {
        std::string cell = i < cells.size() ? cells[i] : std::string();
        const auto existing = std::find_if(row.begin(), row.end(), [&](const auto& pair) { return pair.first == headers[i]; });
        if (existing != row.end()) {
            existing->second = std::move(cell);
        } else {
            row.emplace_back(headers[i], std::move(cell));
        }
    }
    return row;
}

}  // namespace

std::optional<std::vector<Block>> markdownBlocks(std::string_view text) {
    if (!isMarkdown(text)) return std::nullopt;

    std::vector<Block> raw;
    std::size_t lineStart = 0;
    while (true) {
        const std::size_t lineEnd = text.find('\n', lineStart);
        const std::string_view line = text.substr(lineStart, lineEnd == std::string_view::npos ? lineEnd : lineEnd - lineStart);
        const std::string_view t = text::trimBlanks(line);
        const bool continues = !t.empty() && !startsWith(t, "#") && !startsWith(t, "- ") && !startsWith(t, "* ") &&
                               startsWith(line, "  ") && !raw.empty();
        if (continues) {
            raw.back().text += " ";
            raw.back().text += t;
        } else if (startsWith(t, "### ")) {
            raw.push_back({"h3", std::string(t.substr(4))});
        } else if (startsWith(t, "## ")) {
            raw.push_back({"h2", std::string(t.substr(3))});
        } else if (startsWith(t, "- ") || startsWith(t, "* ")) {
            raw.push_back({"li", std::string(t.substr(2))});
        } else {
            raw.push_back({"p", std::string(t)});
        }
        if (lineEnd == std::string_view::npos) break;
        lineStart = lineEnd + 1;
    }

    std::vector<Block> kept;
    for (auto& block : raw) {
        std::string cleaned = cleanMarkdown(block.text);
        if (!cleaned.empty()) kept.push_back({std::move(block.tag), std::move(cleaned)});
    }
    return kept;
}

std::vector<Block> blocks(std::string_view text) {
    if (auto markdown = markdownBlocks(text)) return std::move(*markdown);
    const std::string page = stripped(text);
    const auto& rules = blockRules();
    std::vector<Block> out;
    for (const auto& match : scanElements(page, rules)) {
        std::string plain = HTML::text(innerOf(page, match));
        if (!plain.empty()) out.push_back({std::string(rules[match.rule].name), std::move(plain)});
    }
    return out;
}

std::vector<Table> tables(std::string_view text) {
    const std::string page = stripped(text);
    std::vector<Table> out;
    for (const auto& tableMatch : scanElements(page, tableRules())) {
        const std::string_view table = std::string_view(page).substr(tableMatch.start, tableMatch.end - tableMatch.start);
        std::vector<std::vector<std::string>> rows;
        for (const auto& rowMatch : scanElements(table, rowRules())) {
            const std::string_view row = innerOf(table, rowMatch);
            std::vector<std::string> cells;
            for (const auto& cellMatch : scanElements(row, cellRules())) cells.push_back(HTML::text(innerOf(row, cellMatch)));
            rows.push_back(std::move(cells));
        }
        if (rows.size() < 2) continue;

        std::vector<std::string> headers;
        headers.reserve(rows.front().size());
        for (const auto& cell : rows.front()) headers.push_back(text::lowercase(cell));
        Table result;
        result.reserve(rows.size() - 1);
        for (std::size_t i = 1; i < rows.size(); ++i) result.push_back(pairRow(headers, rows[i]));
        out.push_back(std::move(result));
    }
    return out;
}

}  // namespace quillmere::PageReaders
