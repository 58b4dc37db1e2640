#include "core/stack/readers/reader_text.hpp"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <unordered_set>

namespace quillmere {

std::optional<int> quotedLine(std::string_view whole, const LineIndex& lines, std::string_view name) {
    std::string quoted;
    quoted.reserve(name.size() + 2);
    quoted.append("\"").append(name).append("\"");
    const auto at = whole.find(quoted);
    if (at == std::string_view::npos) return std::nullopt;
    return lines.line(at);
}

namespace {

// A name in double quotes, "p1"p2"..."pk" for a name with k - 1 double quotes of its own, can only stand
// where a double quote of the text begins it, so it stands exactly where k pieces of the text in a row (the
// runs between one double quote and the next) equal its k pieces. All names are looked for at once in the
// sequence of pieces, with a trie of the names' pieces and failure links (Aho-Corasick with pieces for
// letters): the text is read once, however many names there are and whatever they hold.
class QuotedNameSearch {
public:
    explicit QuotedNameSearch(const std::vector<std::string>& names) {
        nodes_.push_back(Node{});
        for (const auto& name : names) add(name);
        linkFailures();
    }

    // Each name that stands in double quotes, with the offset of the double quote that begins its first
    // occurrence.
    std::unordered_map<std::string, std::size_t> firstOffsets(std::string_view whole) {
        std::unordered_map<std::string, std::size_t> found;
        std::vector<std::size_t> quotes;  // offsets of the text's double quotes met so far
        std::uint32_t state = 0;
        for (auto at = whole.find('"'); at != std::string_view::npos && found.size() < names_.size();) {
            quotes.push_back(at);
            const auto close = whole.find('"', at + 1);
            if (close == std::string_view::npos) break;
            state = step(state, whole.substr(at + 1, close - at - 1));
            // Every name ending with this piece and not found before begins `depth` pieces back.
            for (auto node = unfoundFrom(state); node != 0; node = unfoundFrom(node)) {
                const std::size_t first = quotes.size() - nodes_[node].depth;
                found.emplace(*names_[*nodes_[node].name], quotes[first]);
                nodes_[node].next = nodes_[node].output;  // found: later reports pass it by
            }
            at = close;
        }
        return found;
    }

private:
    struct Node {
        std::uint32_t failure = 0;
        std::uint32_t output = 0;  // the nearest node on the failure chain that ends a name; 0 for none
        std::uint32_t next = 0;    // itself while it ends a name not yet found, else a node further along the output chain
        std::uint32_t depth = 0;   // pieces from the root
        std::optional<std::size_t> name;  // the name this node ends, an index into names_
    };

    static std::uint64_t edgeKey(std::uint32_t node, std::uint32_t piece) {
        return (static_cast<std::uint64_t>(node) << 32) | piece;
    }

    std::optional<std::uint32_t> child(std::uint32_t node, std::uint32_t piece) const {
        const auto found = edges_.find(edgeKey(node, piece));
        if (found == edges_.end()) return std::nullopt;
        return found->second;
    }

    void add(const std::string& name) {
        std::uint32_t node = 0;
        std::size_t pieceStart = 0;
        while (true) {
            const std::size_t quote = name.find('"', pieceStart);
            const std::string_view piece =
                std::string_view(name).substr(pieceStart, quote == std::string::npos ? quote : quote - pieceStart);
            const auto id = pieces_.try_emplace(piece, static_cast<std::uint32_t>(pieces_.size())).first->second;
            const auto [edge, added] = edges_.try_emplace(edgeKey(node, id), static_cast<std::uint32_t>(nodes_.size()));
            if (added) {
                nodes_.push_back(Node{.depth = nodes_[node].depth + 1, .name = std::nullopt});
                order_.push_back({node, id});
            }
            node = edge->second;
            if (quote == std::string::npos) break;
            pieceStart = quote + 1;
        }
        if (!nodes_[node].name) {
            nodes_[node].name = names_.size();
            nodes_[node].next = node;
            names_.push_back(&name);
        }
    }

    // Failure and output links, shallower nodes first, so a node's links are set before any deeper node needs them.
    void linkFailures() {
        std::vector<std::uint32_t> byDepth(nodes_.size() - 1);
        for (std::uint32_t node = 1; node < nodes_.size(); ++node) byDepth[node - 1] = node;
        std::stable_sort(byDepth.begin(), byDepth.end(),
                         [this](std::uint32_t a, std::uint32_t b) { return nodes_[a].depth < nodes_[b].depth; });
        for (const std::uint32_t node : byDepth) {
            const auto [parent, piece] = order_[node - 1];
            std::uint32_t failure = 0;
            if (parent != 0) {
                std::uint32_t candidate = nodes_[parent].failure;
                while (candidate != 0 && !child(candidate, piece)) candidate = nodes_[candidate].failure;
                failure = child(candidate, piece).value_or(0);
            }
            nodes_[node].failure = failure;
            nodes_[node].output = nodes_[failure].name ? failure : nodes_[failure].output;
            if (!nodes_[node].name) nodes_[node].next = nodes_[node].output;
        }
    }

    // The state after reading one more piece of the text.
    std::uint32_t step(std::uint32_t state, std::string_view text) const {
        const auto id = pieces_.find(text);
        if (id == pieces_.end()) return 0;
        while (true) {
            if (const auto next = child(state, id->second)) return *next;
            if (state == 0) return 0;
            state = nodes_[state].failure;
        }
    }

    // The first node from `node` along the output chain whose name is not yet found (0 for none); the nodes
    // passed by are pointed straight at it, so each found name is passed by only a few times.
    std::uint32_t unfoundFrom(std::uint32_t node) {
        std::uint32_t target = node;
        while (target != 0 && nodes_[target].next != target) target = nodes_[target].next;
        while (node != target) {
            const std::uint32_t following = nodes_[node].next;
            nodes_[node].next = target;
            node = following;
        }
        return target;
    }

    std::vector<Node> nodes_;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> order_;  // each node's parent and piece, by node - 1
    std::unordered_map<std::uint64_t, std::uint32_t> edges_;
    std::unordered_map<std::string_view, std::uint32_t> pieces_;
    std::vector<const std::string*> names_;  // the distinct names, in the order first given
};

// The names, none holding a double quote, that stand in double quotes, with the offset of the double quote that
// begins each one's first occurrence. Such a name in double quotes is exactly one run between a double quote of
// the text and the next, so one look-up per run finds them all.
std::unordered_map<std::string_view, std::size_t> firstQuotedRuns(std::string_view whole,
                                                                  const std::vector<std::string>& names) {
    std::unordered_map<std::string_view, std::size_t> found;
    const std::unordered_set<std::string_view> wanted(names.begin(), names.end());
    for (auto at = whole.find('"'); at != std::string_view::npos && found.size() < wanted.size();) {
        const auto close = whole.find('"', at + 1);
        if (close == std::string_view::npos) break;
        const std::string_view run = whole.substr(at + 1, close - at - 1);
        if (wanted.count(run) != 0) found.try_emplace(run, at);
        at = close;
    }
    return found;
}

}  // namespace

std::unordered_map<std::string, int> quotedLines(std::string_view whole, const LineIndex& lines,
                                                 const std::vector<std::string>& names) {
    std::unordered_map<std::string, int> found;
    const bool plainNames = std::none_of(names.begin(), names.end(), [](const std::string& name) {
        return name.find('"') != std::string::npos;
    });
    if (plainNames) {
        for (const auto& [name, offset] : firstQuotedRuns(whole, names)) found.emplace(name, lines.line(offset));
        return found;
    }
    for (const auto& [name, offset] : QuotedNameSearch(names).firstOffsets(whole)) found.emplace(name, lines.line(offset));
    return found;
}

std::string lastPart(std::string_view path) {
    std::size_t end = path.size();
    while (end > 0) {
        const auto slash = path.rfind('/', end - 1);
        const std::size_t start = slash == std::string_view::npos ? 0 : slash + 1;
        if (start < end) return std::string(path.substr(start, end - start));
        if (slash == std::string_view::npos) break;
        end = slash;
    }
    return std::string(path);
}

}  // namespace quillmere
