#include "core/stack/search/code_search.hpp"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>

#include "core/model/text/unicode.hpp"
#include "core/stack/search/literal_matcher.hpp"
#include "core/stack/walk/code_extensions.hpp"
#include "core/stack/walk/repo_walker.hpp"
#include "core/stack/walk/repository_file.hpp"

namespace quillmere {
namespace {

// The symbols worth looking for: non-empty, each once, in the order given. A symbol that is not valid
// UTF-8 cannot stand for whole characters of a text, so it is never found.
std::vector<std::string> searchedSymbols(const std::vector<std::string>& symbols) {
    std::vector<std::string> kept;
    for (const auto& symbol : symbols) {
        if (symbol.empty() || !text::isValidUtf8(symbol)) continue;
        if (std::find(kept.begin(), kept.end(), symbol) != kept.end()) continue;
        kept.push_back(symbol);
    }
    return kept;
}

struct Hit {
    std::size_t offset;
    std::size_t symbol;  // index into the symbols still searched
};

// The 1-based lines of the hits, which are sorted by offset: the line feeds are counted once.
std::vector<int> linesOf(std::string_view text, const std::vector<Hit>& hits) {
    std::vector<int> lines;
    lines.reserve(hits.size());
    int line = 1;
    std::size_t counted = 0;
    for (const auto& hit : hits) {
        line += static_cast<int>(std::count(text.begin() + static_cast<std::ptrdiff_t>(counted),
                                            text.begin() + static_cast<std::ptrdiff_t>(hit.offset), '\n'));
        counted = hit.offset;
        lines.push_back(line);
    }
    return lines;
}

}  // namespace

std::optional<SymbolLocations> CodeSearch::find(const std::vector<std::string>& symbols,
                                                 const std::filesystem::path& folder,
                                                 const std::vector<std::string>& anchors, int limit) {
    auto open = searchedSymbols(symbols);
    if (open.empty()) return SymbolLocations{};
    if (limit <= 0) open.clear();

    // An empty anchor is part of every text.
    const bool anchored =
        !anchors.empty() && std::none_of(anchors.begin(), anchors.end(), [](const auto& a) { return a.empty(); });
    const LiteralMatcher anchorMatcher(anchored ? anchors : std::vector<std::string>{});
    LiteralMatcher symbolMatcher(open);
    SymbolLocations found;

    RepoWalker walker(folder);
    const auto outcome = walker.walk([&](const RepoWalker::File& file) {
        if (symbolMatcher.literals().empty() || !isCodeExtension(file.ext)) return;
        const auto bytes = readRepositoryFile(file.path);
        if (!bytes) return;
        const std::string_view text = *bytes;
        if (anchored && !anchorMatcher.containsAny(text)) return;

        const auto offsets = symbolMatcher.firstWholeIdentifiers(text);
        std::vector<Hit> hits;
        for (std::size_t i = 0; i < offsets.size(); ++i) {
            if (offsets[i] != LiteralMatcher::notFound) hits.push_back({offsets[i], i});
        }
        // Only a file that adds something needs to prove it is text.
        if (hits.empty() || !text::isValidUtf8(text)) return;

        std::sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) { return a.offset < b.offset; });
        const auto lines = linesOf(text, hits);
        bool someFull = false;
        for (std::size_t i = 0; i < hits.size(); ++i) {
            const auto& symbol = symbolMatcher.literals()[hits[i].symbol];
            auto& list = found[symbol];
            list.push_back(CodeLocation{file.rel, lines[i]});
            someFull = someFull || static_cast<int>(list.size()) >= limit;
        }
        // Symbols that have reached the limit are no longer looked for.
        if (someFull) {
            std::vector<std::string> stillOpen;
            for (const auto& symbol : symbolMatcher.literals()) {
                const auto entry = found.find(symbol);
                if (entry == found.end() || static_cast<int>(entry->second.size()) < limit) stillOpen.push_back(symbol);
            }
            symbolMatcher = LiteralMatcher(std::move(stillOpen));
        }
    });
    if (outcome == WalkOutcome::rootUnreadable) return std::nullopt;
    return found;
}

}  // namespace quillmere
