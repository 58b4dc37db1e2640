/*
 * Turns fetched page HTML into retirement rows or dated entries, with one reading routine per page
 * layout. pageReaders holds the table from id to routine, and pageReader and read look an id up
 * there and run its routine. Retirement tables are read row by row: columns are found by words in
 * their headers, and model cells are split into ids. Changelog and requirement pages are read as a
 * flat list of blocks, where a heading or dated paragraph opens an entry and later blocks fill it.
 * retirementRows and apple drop all their output once repeated text would exceed the page's size.
 */
#include "core/fetch/pages/page_readers.hpp"

#include <algorithm>
#include <array>
#include <initializer_list>

#include "core/fetch/pages/output_budget.hpp"
#include "core/fetch/pages/page_blocks.hpp"
#include "core/fetch/pages/page_matching.hpp"
#include "core/model/text/unicode.hpp"

namespace quillmere::PageReaders {
namespace {

// Plain, case-sensitive substring tests: a header "Model" does not contain "model".
bool containsAny(std::string_view text, std::initializer_list<std::string_view> pieces) {
    return std::any_of(pieces.begin(), pieces.end(),
                       [text](std::string_view piece) { return text.find(piece) != std::string_view::npos; });
}

// The position of the first pair whose header passes the test.
template <class Test>
std::optional<std::size_t> column(const TableRow& row, Test test) {
    const auto found = std::find_if(row.begin(), row.end(), [&](const auto& pair) { return test(pair.first); });
    if (found == row.end()) return std::nullopt;
    return static_cast<std::size_t>(found - row.begin());
}

// Takes group 1 of each modelRe match. A cell with no match, an empty one included, becomes a
// single id holding the whole cell.
std::vector<std::string> modelIDs(const std::string& cell) {
    std::vector<std::string> ids;
    for (auto& match : groups(modelRe(), cell)) ids.push_back(std::move(match[1]));
    if (ids.empty()) ids.push_back(cell);
    return ids;
}

// The retirements of one table row, one per model id; false when they are more than the budget allows.
bool appendRows(const TableRow& row, std::string_view source, OutputBudget& budget, std::vector<RetirementRow>& out) {
    if (row.empty()) return true;
    // A header such as "replacement model" names a model, but it is left for the replacement
    // column.
    const auto model = column(row, [](std::string_view header) {
        return containsAny(header, {"model"}) && !containsAny(header, {"replace", "recommend"});
    });
    const auto date = column(row, [](std::string_view header) { return containsAny(header, {"retire", "shutdown", "discontinu"}); });
    // A row without both columns adds nothing, and the scan still goes on to later rows.
    if (!model || !date) return true;
    const auto replacementColumn = column(row, [](std::string_view header) { return containsAny(header, {"replace", "recommend"}); });
    const auto stateColumn = column(row, [](std::string_view header) { return containsAny(header, {"state", "status"}); });

    const auto parsed = parseDate(row[*date].second);
    std::optional<std::string> replacement;
    if (replacementColumn && !row[*replacementColumn].second.empty()) replacement = row[*replacementColumn].second;
    std::optional<std::string> state;
    if (stateColumn) state = row[*stateColumn].second;

    // Each id repeats the row's replacement and state: a cell naming thousands of ids under a long replacement
    // must not copy it thousands of times.
    const std::size_t repeated = (replacement ? replacement->size() : 0) + (state ? state->size() : 0);
    // Only the repeated replacement and state text is charged, once per id, before that id's row
    // is built, so the id that runs over the budget is never added.
    for (auto& id : modelIDs(row[*model].second)) {
        if (!budget.spend(repeated)) return false;
        RetirementRow retirement;
        retirement.model = std::move(id);
        // An unreadable date leaves both retires and qualifier absent, and the row is still kept.
        if (parsed) {
            retirement.retires = parsed->date;
            retirement.qualifier = parsed->qualifier;
        }
        retirement.replacement = replacement;
        retirement.state = state;
        retirement.source = std::string(source);
        out.push_back(std::move(retirement));
    }
    return true;
}

ReaderEntry entry(std::string date, std::string title) {
    ReaderEntry made;
    made.date = std::move(date);
    made.title = std::move(title);
    return made;
}

// Only h2 to h4 set the heading in apple; h1, h5 and h6 do not.
bool isHeading(const Block& block) { return block.tag == "h2" || block.tag == "h3" || block.tag == "h4"; }

}  // namespace

const text::Regex& modelRe() {
    // The trailing \b drops final punctuation. In "use gpt-4o." the greedy class first takes
    // "4o.", finds no word boundary after the dot, and gives back until the match is "gpt-4o".
    static const text::Regex pattern = text::Regex::builtIn(
        R"(\b(claude-[a-z0-9.-]+|gemini-[a-z0-9.-]+|imagen-[a-z0-9.-]+|veo-[a-z0-9.-]+|text-embedding-[a-z0-9-]+|)"
        R"(gpt-[a-z0-9.-]+|o[134](?:-[a-z0-9.-]+)?|dall-e-[a-z0-9-]+|whisper-[a-z0-9-]+|tts-[a-z0-9-]+)\b)");
    return pattern;
}

const text::Regex& stripeVersion() {
    static const text::Regex pattern = text::Regex::builtIn(R"(^20\d{2}-\d{2}-\d{2}\.[a-z]+$)");
    return pattern;
}

// Captureless lambdas convert to plain function pointers, which lets the table be constexpr.
// pageReader returns the first row whose id matches.
std::span<const PageReader> pageReaders() {
    // Deprecation tables give retirement rows, one per model id; changelogs give dated entries.
    static constexpr auto table = std::to_array<PageReader>({
        {"anthropic-deprecations", [](std::string_view html) { return ReaderOutput::retirements(retirementRows(html, "anthropic")); }},
        {"vertex-model-versions", [](std::string_view html) { return ReaderOutput::retirements(retirementRows(html, "vertex")); }},
        {"openai-deprecations", [](std::string_view html) { return ReaderOutput::retirements(retirementRows(html, "openai")); }},
        {"stripe-api-changelog", [](std::string_view html) { return ReaderOutput::entries(stripe(html)); }},
        {"firebase-releases", [](std::string_view html) { return ReaderOutput::entries(datedSections(html, "h3")); }},
        {"gemini-api-changelog", [](std::string_view html) { return ReaderOutput::entries(datedSections(html, "li")); }},
        {"apple-upcoming-requirements", [](std::string_view html) { return ReaderOutput::entries(apple(html)); }},
    });
    return table;
}

const PageReader* pageReader(std::string_view id) {
    const auto readers = pageReaders();
    const auto found = std::find_if(readers.begin(), readers.end(), [id](const PageReader& reader) { return reader.id == id; });
    return found == readers.end() ? nullptr : &*found;
}

std::optional<ReaderOutput> read(std::string_view id, std::string_view html) {
    const PageReader* reader = pageReader(id);
    if (reader == nullptr) return std::nullopt;
    return reader->read(html);
}

std::vector<RetirementRow> retirementRows(std::string_view html, std::string_view source) {
    OutputBudget budget(html.size());
    std::vector<RetirementRow> out;
    for (const auto& table : tables(html)) {
        for (const auto& row : table) {
            // One row over the budget discards every row already read from the page.
            if (!appendRows(row, source, budget, out)) return {};
        }
    }
    return out;
}

std::vector<ReaderEntry> stripe(std::string_view html) {
    std::vector<ReaderEntry> out;
    for (const auto& block : blocks(html)) {
        // Each version heading opens an entry dated by its first ten graphemes, so
        // "2025-03-31.basil" is dated "2025-03-31". h4 headings before the first version heading
        // are dropped.
        if ((block.tag == "h2" || block.tag == "h3") && stripeVersion().search(block.text)) {
            out.push_back(entry(std::string(text::graphemePrefix(block.text, 10)), "API version " + block.text));
        } else if (block.tag == "h4" && !out.empty()) {
            out.back().items.push_back(block.text);
        }
    }
    return out;
}

std::vector<ReaderEntry> datedSections(std::string_view html, std::string_view itemTag) {
    constexpr std::size_t longestHeading = 39;
    constexpr std::size_t mostItems = 6;
    constexpr std::size_t longestItem = 160;
    std::vector<ReaderEntry> out;
    for (const auto& block : blocks(html)) {
        // A dated h2 opens an entry titled by its full text; "March 5, 2026" is dated
        // "2026-03-05". The continue keeps that h2 from also counting as an item when itemTag is
        // h2.
        if (block.tag == "h2" && text::utf16Length(block.text) <= longestHeading) {
            if (const auto date = parseDate(block.text)) {
                out.push_back(entry(date->date, block.text));
                continue;
            }
        }
        // Items before the first dated heading are dropped. An h2 that states no date falls
        // through to this test.
        if (block.tag == itemTag && !out.empty() && out.back().items.size() < mostItems) {
            out.back().items.push_back(jsPrefix(block.text, longestItem));
        }
    }
    return out;
}

std::vector<ReaderEntry> apple(std::string_view html) {
    constexpr std::size_t longestDateParagraph = 60;
    constexpr std::size_t longestText = 280;
    const auto pageBlocks = blocks(html);
    OutputBudget budget(html.size());
    std::vector<ReaderEntry> out;
    // Points into pageBlocks, which the loop never changes, so the pointer stays valid.
    const std::string* heading = nullptr;  // the nearest heading before the block at i
    for (std::size_t i = 0; i < pageBlocks.size(); ++i) {
        const Block& block = pageBlocks[i];
        if (isHeading(block)) heading = &block.text;
        if (block.tag != "p" || text::utf16Length(block.text) > longestDateParagraph) continue;
        const auto date = parseDate(block.text);
        if (!date) continue;
        std::string title = heading ? *heading : std::string();
        // The next block is taken whatever its tag. For the page's last block, text is set to an
        // empty string rather than left absent.
        std::string after = i + 1 < pageBlocks.size() ? jsPrefix(pageBlocks[i + 1].text, longestText) : std::string();
        // Every dated paragraph under a heading takes a copy of it, however long the heading is.
        if (!budget.spend(title.size() + after.size())) return {};
        ReaderEntry made = entry(date->date, std::move(title));
        made.text = std::move(after);
        // Only a dated paragraph that starts with "since", in any case, sets past; any other start
        // sets it false.
        made.past = text::lowercase(block.text).starts_with("since");
        out.push_back(std::move(made));
    }
    return out;
}

}  // namespace quillmere::PageReaders
