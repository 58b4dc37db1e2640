#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quillmere {

// Finds a set of literal byte strings in a text in one pass over it, however many there are: an
// Aho-Corasick automaton over the byte classes the literals use. A set of one literal jumps instead
// between occurrences of the literal's rarest byte (a memchr), which is what most searches are.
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

    // For each literal, in the order given, the byte offset of its first occurrence that stands as a
    // whole identifier (no ASCII letter, digit, "_" or "$" directly before or after it), or notFound.
    // The scan ends as soon as every literal has its answer.
    std::vector<std::size_t> firstWholeIdentifiers(std::string_view text) const;

    // The bytes that may continue an identifier in the languages searched.
    static bool isIdentifierByte(unsigned char byte);

private:
    // Calls `hit(literal, end)` for every occurrence, in order of its end offset, until it returns true.
    template <class OnHit>
    void scan(std::string_view text, OnHit&& hit) const;
    template <class OnHit>
    void scanSingle(std::string_view text, OnHit&& hit) const;
    template <class OnHit>
    void scanAutomaton(std::string_view text, OnHit&& hit) const;

    void buildAutomaton();

    std::vector<std::string> literals_;
    std::size_t searchable_ = 0;  // non-empty literals

    // One literal: the offset in it of its rarest byte.
    std::size_t rareOffset_ = 0;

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
