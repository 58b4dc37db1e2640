#include "core/fetch/pages/page_blocks.hpp"

#include <algorithm>
#include <unordered_map>

#include "core/fetch/pages/element_scan.hpp"
#include "core/fetch/pages/output_budget.hpp"
#include "core/fetch/pages/page_patterns.hpp"
#include "core/model/text/html.hpp"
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
    return text.starts_with("## ") || text.find("\n## ") != std::string_view::npos;
}

// A table's headers once each, in order of first occurrence, and for every header position the index of
// its pair in a row. Worked out once per table, so pairing a row takes one pass over its cells.
struct HeaderSlots {
    std::vector<std::string> distinct;
    std::vector<std::size_t> slotOf;
    std::size_t distinctBytes = 0;  // what one row's copies of the headers take
};

HeaderSlots headerSlots(const std::vector<std::string>& headers) {
    HeaderSlots slots;
    std::unordered_map<std::string_view, std::size_t> seen;
    slots.slotOf.reserve(headers.size());
    for (const auto& header : headers) {
        const auto [at, added] = seen.try_emplace(header, slots.distinct.size());
        if (added) {
            slots.distinct.push_back(header);
            slots.distinctBytes += sizeof(TableRow::value_type) + header.size();
        }
        slots.slotOf.push_back(at->second);
    }
    return slots;
}

// What pairing a row builds: a pair for every header, and a copy of every cell that has a header.
std::size_t pairingCost(const HeaderSlots& slots, const std::vector<std::string>& cells) {
    std::size_t cost = slots.distinctBytes;
    const std::size_t paired = std::min(cells.size(), slots.slotOf.size());
    for (std::size_t i = 0; i < paired; ++i) cost += cells[i].size();
    return cost;
}

// A repeated header keeps the position of its first occurrence and the cell of its last.
TableRow pairRow(const HeaderSlots& slots, const std::vector<std::string>& cells) {
    TableRow row;
    row.reserve(slots.distinct.size());
    for (const auto& header : slots.distinct) row.emplace_back(header, std::string());
    for (std::size_t i = 0; i < slots.slotOf.size(); ++i) row[slots.slotOf[i]].second = i < cells.size() ? cells[i] : std::string();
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
        const bool continues = !t.empty() && !t.starts_with("#") && !t.starts_with("- ") && !t.starts_with("* ") &&
                               line.starts_with("  ") && !raw.empty();
        if (continues) {
            raw.back().text += " ";
            raw.back().text += t;
        } else if (t.starts_with("### ")) {
            raw.push_back({"h3", std::string(t.substr(4))});
        } else if (t.starts_with("## ")) {
            raw.push_back({"h2", std::string(t.substr(3))});
        } else if (t.starts_with("- ") || t.starts_with("* ")) {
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
    OutputBudget budget(text.size());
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
        const HeaderSlots slots = headerSlots(headers);
        Table result;
        result.reserve(rows.size() - 1);
        for (std::size_t i = 1; i < rows.size(); ++i) {
            // Every row pairs with every header: on a hostile page that is more than the page can pay for.
            if (!budget.spend(pairingCost(slots, rows[i]))) return {};
            result.push_back(pairRow(slots, rows[i]));
        }
        out.push_back(std::move(result));
    }
    return out;
}

}  // namespace quillmere::PageReaders
