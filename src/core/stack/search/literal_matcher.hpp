#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace quillmere {

// Finds a set of literal byte strings in a text in one pass over it, however many there are. One
// literal jumps between occurrences of its rarest byte (a memchr), which is what most searches are.
// When every literal has at least four bytes, the text is sampled: the four bytes at every few offsets
// are hashed and looked up among the four-byte pieces of the literals, and only a known piece leads
// to a comparison. Sampling every (shortest length - 3)th offset, at most 8 apart, still lands once
// inside the first bytes of every occurrence, and the cost barely grows with the number of literals.
// A set whose shortest literal has three bytes is sampled at every offset with three-byte pieces.
// Sets with shorter literals go through an Aho-Corasick automaton over the byte classes they use.
//
// Every occurrence is seen, overlapping ones and one literal inside another included, so the answers
// equal those of trying each literal at every offset. Texts are plain bytes: a literal that is valid
// UTF-8 only ever matches whole characters of a valid UTF-8 text.
class LiteralMatcher {
public:
    static constexpr std::size_t notFound = std::string_view::npos;

    // Empty literals are never found. Repeats are allowed and each is answered on its own.
    explicit LiteralMatcher(std::vector<std::string> literals);

    const std::vector<std::string>& literals() const { return literals_; }

    // Whether any of the literals occurs in the text.
    bool containsAny(std::string_view text) const;

    // Calls `found(literal)` with the index of a literal at each of its occurrences, in no promised order, until
    // it answers true.
    void forEachOccurrence(std::string_view text, const std::function<bool(std::size_t literal)>& found) const;

    // For each literal, in the order given, the byte offset of its first occurrence that stands as a
    // whole identifier (no ASCII letter, digit, "_" or "$" directly before or after it), or notFound.
    // The scan ends as soon as every literal has its answer.
    std::vector<std::size_t> firstWholeIdentifiers(std::string_view text) const;

    // The bytes that may continue an identifier in the languages searched.
    static bool isIdentifierByte(unsigned char byte);

private:
    enum class Strategy { nothing, single, sampled, automaton };

    // Calls `hit(literal, end)` for every occurrence until it returns true. The occurrences of any one
    // literal come in text order.
    template <class OnHit>
    void scan(std::string_view text, OnHit&& hit) const;
    template <class OnHit>
    void scanSingle(std::string_view text, OnHit&& hit) const;
    template <std::size_t Bytes, class OnHit>
    void scanSampled(std::string_view text, OnHit&& hit) const;
    template <class OnHit>
    void scanAutomaton(std::string_view text, OnHit&& hit) const;

    void buildSampled();
    void buildAutomaton();

    std::vector<std::string> literals_;
    std::size_t searchable_ = 0;  // non-empty literals
    Strategy strategy_ = Strategy::nothing;

    // One literal: the offset in it of its rarest byte.
    std::size_t rareOffset_ = 0;

    // Sampling: a bit per hash of every piece, and the pieces by hash.
    struct Piece {
        std::uint32_t hash;
        std::uint32_t literal;
        std::uint32_t offset;  // where the piece starts in the literal
    };
    static constexpr std::size_t pieceLength = 4;
    static constexpr std::size_t shortPieceLength = 3;  // when the shortest literal has three bytes
    std::size_t pieceBytes_ = pieceLength;
    std::size_t stride_ = 1;
    std::vector<std::uint64_t> pieceBits_;
    std::vector<Piece> pieces_;  // by hash, then literal, then offset from last to first

    // The automaton. Transitions are stored as row offsets (state × classes) with `matchFlag` set
    // when the target state ends at least one literal.
    static constexpr std::uint32_t matchFlag = 0x8000'0000u;
    std::uint16_t classOf_[256] = {};
    std::uint32_t classes_ = 1;
    std::vector<std::uint32_t> next_;
    std::vector<std::uint32_t> outputStart_;  // per state, into outputs_; one more entry than states
    std::vector<std::uint32_t> outputs_;      // literal indices ending at each state
};

}  // namespace quillmere
