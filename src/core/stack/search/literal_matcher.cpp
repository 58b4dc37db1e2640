#include "core/stack/search/literal_matcher.hpp"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <deque>
#include <utility>

namespace quillmere {
namespace {

// The bytes most common in source code, most common first. Bytes not listed count as rare.
constexpr std::string_view commonBytes =
    " etaonisrl\nc.du()p;mh=f,g\"'_:b/y{}v-wkTSx[]E<>RACINOPL0D1MF*U+2q&B#j!z|VHG3Y94X5876K%JWQZ\t?@\\`$^~";

// Lower is rarer.
std::size_t byteRank(unsigned char byte) {
    const auto at = commonBytes.find(static_cast<char>(byte));
    return at == std::string_view::npos ? 0 : commonBytes.size() - at;
}

std::size_t rarestOffset(std::string_view literal) {
    std::size_t best = 0;
    for (std::size_t i = 1; i < literal.size(); ++i) {
        if (byteRank(static_cast<unsigned char>(literal[i])) < byteRank(static_cast<unsigned char>(literal[best]))) {
            best = i;
        }
    }
    return best;
}

constexpr unsigned pieceHashBits = 16;
constexpr std::size_t longestStride = 8;

// A multiplicative hash of the `Bytes` bytes (three or four) at `at`.
template <std::size_t Bytes>
std::uint32_t pieceHash(const char* at) {
    std::uint32_t key = 0;
    if constexpr (Bytes == 4) {
        std::memcpy(&key, at, sizeof key);
    } else {
        // Read as two loads, not one copy of three bytes, which the processor cannot hand on to the load
        // of the whole key.
        std::uint16_t low = 0;
        std::memcpy(&low, at, sizeof low);
        key = low | static_cast<std::uint32_t>(static_cast<unsigned char>(at[2])) << 16;
    }
    return (key * 2654435761u) >> (32 - pieceHashBits);
}

}  // namespace

bool LiteralMatcher::isIdentifierByte(unsigned char byte) {
    return (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || (byte >= '0' && byte <= '9') ||
           byte == '_' || byte == '$';
}

LiteralMatcher::LiteralMatcher(std::vector<std::string> literals) : literals_(std::move(literals)) {
    searchable_ = static_cast<std::size_t>(
        std::count_if(literals_.begin(), literals_.end(), [](const std::string& literal) { return !literal.empty(); }));
    if (searchable_ == 0) return;
    std::size_t shortest = SIZE_MAX;
    for (const auto& literal : literals_) {
        if (!literal.empty()) shortest = std::min(shortest, literal.size());
    }
    if (literals_.size() == 1) {
        strategy_ = Strategy::single;
        rareOffset_ = rarestOffset(literals_.front());
    } else if (shortest >= shortPieceLength) {
        strategy_ = Strategy::sampled;
        pieceBytes_ = std::min(shortest, pieceLength);
        stride_ = std::min(shortest - pieceBytes_ + 1, longestStride);
        buildSampled();
    } else {
        strategy_ = Strategy::automaton;
        buildAutomaton();
    }
}

void LiteralMatcher::buildSampled() {
    // A sample at offset p finds an occurrence starting at p - offset for every offset below the stride.
    pieceBits_.assign((std::size_t{1} << pieceHashBits) / 64, 0);
    for (std::uint32_t index = 0; index < literals_.size(); ++index) {
        if (literals_[index].empty()) continue;
        for (std::uint32_t offset = 0; offset < stride_; ++offset) {
            const char* piece = literals_[index].data() + offset;
            const std::uint32_t hash = pieceBytes_ == pieceLength ? pieceHash<pieceLength>(piece) : pieceHash<shortPieceLength>(piece);
            pieceBits_[hash / 64] |= std::uint64_t{1} << (hash % 64);
            pieces_.push_back({hash, index, offset});
        }
    }
    // Within one sample, the occurrences of one literal then come in text order.
    std::sort(pieces_.begin(), pieces_.end(), [](const Piece& a, const Piece& b) {
        if (a.hash != b.hash) return a.hash < b.hash;
        if (a.literal != b.literal) return a.literal < b.literal;
        return a.offset > b.offset;
    });
}

void LiteralMatcher::buildAutomaton() {
    // Bytes that occur in no literal share class 0 and keep the table narrow.
    for (const auto& literal : literals_) {
        for (const char c : literal) {
            auto& cls = classOf_[static_cast<unsigned char>(c)];
            if (cls == 0) cls = static_cast<std::uint16_t>(classes_++);
        }
    }
    constexpr std::uint32_t none = ~0u;
    const std::uint32_t width = classes_;

    // The trie of the literals, one row of `width` transitions per state.
    std::vector<std::uint32_t> next(width, none);
    std::vector<std::vector<std::uint32_t>> ends(1);
    for (std::uint32_t index = 0; index < literals_.size(); ++index) {
        const auto& literal = literals_[index];
        if (literal.empty()) continue;
        std::uint32_t state = 0;
        for (const char c : literal) {
            const std::size_t slot = state * width + classOf_[static_cast<unsigned char>(c)];
            if (next[slot] == none) {
                next[slot] = static_cast<std::uint32_t>(ends.size());
                ends.emplace_back();
                next.resize(next.size() + width, none);
            }
            state = next[slot];
        }
        ends[state].push_back(index);
    }

    // Breadth first: each state's fallback is the longest proper suffix that is also a trie state; it
    // inherits that state's endings, and missing transitions are taken from it.
    const auto states = static_cast<std::uint32_t>(ends.size());
    std::vector<std::uint32_t> fallback(states, 0);
    std::deque<std::uint32_t> queue;
    for (std::uint32_t cls = 0; cls < width; ++cls) {
        auto& slot = next[cls];
        if (slot == none) {
            slot = 0;
        } else {
            queue.push_back(slot);
        }
    }
    while (!queue.empty()) {
        const std::uint32_t state = queue.front();
        queue.pop_front();
        const auto& inherited = ends[fallback[state]];
        ends[state].insert(ends[state].end(), inherited.begin(), inherited.end());
        for (std::uint32_t cls = 0; cls < width; ++cls) {
            auto& slot = next[state * width + cls];
            const std::uint32_t viaFallback = next[fallback[state] * width + cls];
            if (slot == none) {
                slot = viaFallback;
            } else {
                fallback[slot] = viaFallback;
                queue.push_back(slot);
            }
        }
    }

    next_.resize(next.size());
    for (std::size_t i = 0; i < next.size(); ++i) {
        const std::uint32_t target = next[i];
        next_[i] = target * width | (ends[target].empty() ? 0 : matchFlag);
    }
    outputStart_.reserve(states + 1);
    for (const auto& ending : ends) {
        outputStart_.push_back(static_cast<std::uint32_t>(outputs_.size()));
        outputs_.insert(outputs_.end(), ending.begin(), ending.end());
    }
    outputStart_.push_back(static_cast<std::uint32_t>(outputs_.size()));
}

template <class OnHit>
void LiteralMatcher::scanSingle(std::string_view text, OnHit&& hit) const {
    const std::string_view literal = literals_.front();
    if (text.size() < literal.size()) return;
    const char rare = literal[rareOffset_];
    const char* const begin = text.data();
    // Occurrences start at 0 ... size - length, so the rare byte lies in [rareOffset, last].
    const char* at = begin + rareOffset_;
    const char* const last = begin + (text.size() - literal.size()) + rareOffset_;
    while (at <= last) {
        const auto* found = static_cast<const char*>(std::memchr(at, rare, static_cast<std::size_t>(last - at) + 1));
        if (found == nullptr) return;
        const char* start = found - rareOffset_;
        if (std::memcmp(start, literal.data(), literal.size()) == 0 &&
            hit(std::uint32_t{0}, static_cast<std::size_t>(start - begin) + literal.size())) {
            return;
        }
        at = found + 1;
    }
}

template <std::size_t Bytes, class OnHit>
void LiteralMatcher::scanSampled(std::string_view text, OnHit&& hit) const {
    if (text.size() < Bytes) return;
    const char* const begin = text.data();
    const std::uint64_t* bits = pieceBits_.data();
    const std::size_t last = text.size() - Bytes;
    for (std::size_t sample = 0; sample <= last; sample += stride_) {
        const std::uint32_t hash = pieceHash<Bytes>(begin + sample);
        if (((bits[hash / 64] >> (hash % 64)) & 1) == 0) continue;
        auto piece = std::lower_bound(pieces_.begin(), pieces_.end(), hash,
                                      [](const Piece& candidate, std::uint32_t wanted) { return candidate.hash < wanted; });
        for (; piece != pieces_.end() && piece->hash == hash; ++piece) {
            if (piece->offset > sample) continue;
            const std::size_t start = sample - piece->offset;
            const auto& literal = literals_[piece->literal];
            if (literal.size() <= text.size() - start && std::memcmp(begin + start, literal.data(), literal.size()) == 0 &&
                hit(piece->literal, start + literal.size())) {
                return;
            }
        }
    }
}

template <class OnHit>
void LiteralMatcher::scanAutomaton(std::string_view text, OnHit&& hit) const {
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t size = text.size();
    const std::uint32_t* next = next_.data();
    const std::uint16_t* classOf = classOf_;
    std::uint32_t row = 0;
    for (std::size_t i = 0; i < size; ++i) {
        const std::uint32_t entry = next[row + classOf[bytes[i]]];
        row = entry & ~matchFlag;
        if (entry & matchFlag) {
            const std::uint32_t state = row / classes_;
            for (std::uint32_t k = outputStart_[state]; k < outputStart_[state + 1]; ++k) {
                if (hit(outputs_[k], i + 1)) return;
            }
        }
    }
}

template <class OnHit>
void LiteralMatcher::scan(std::string_view text, OnHit&& hit) const {
    switch (strategy_) {
        case Strategy::nothing: return;
        case Strategy::single: return scanSingle(text, hit);
        case Strategy::sampled:
            if (pieceBytes_ == pieceLength) return scanSampled<pieceLength>(text, hit);
            return scanSampled<shortPieceLength>(text, hit);
        case Strategy::automaton: return scanAutomaton(text, hit);
    }
}

bool LiteralMatcher::containsAny(std::string_view text) const {
    bool found = false;
    scan(text, [&](std::uint32_t, std::size_t) { return found = true; });
    return found;
}

void LiteralMatcher::forEachOccurrence(std::string_view text, const std::function<bool(std::size_t)>& found) const {
    scan(text, [&](std::uint32_t literal, std::size_t) { return found(literal); });
}

std::vector<std::size_t> LiteralMatcher::firstWholeIdentifiers(std::string_view text) const {
    std::vector<std::size_t> first(literals_.size(), notFound);
    std::size_t open = searchable_;
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    scan(text, [&](std::uint32_t literal, std::size_t end) {
        if (first[literal] != notFound) return false;
        const std::size_t start = end - literals_[literal].size();
        if (start > 0 && isIdentifierByte(bytes[start - 1])) return false;
        if (end < text.size() && isIdentifierByte(bytes[end])) return false;
        first[literal] = start;
        return --open == 0;
    });
    return first;
}

}  // namespace quillmere
