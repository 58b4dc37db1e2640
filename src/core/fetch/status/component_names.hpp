#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quillmere::StatusParser {

// Finds which of a status's component names a text mentions, under the rules of `componentsNamed`: literally,
// case-sensitively, not preceded or followed by an ASCII letter, names shorter than three characters never, and
// in the names' given order (a name listed twice is reported twice). Built once for a list of names and then
// asked for any number of texts: one pass over each text whatever the number of names (a keyword automaton).
class ComponentNames {
public:
    explicit ComponentNames(std::vector<std::string> known);

    std::vector<std::string> in(std::string_view text) const;

private:
    struct State {
        // Child states by byte, sorted by byte.
        std::vector<std::pair<unsigned char, std::uint32_t>> next;
        std::uint32_t failure = 0;
        // The nearest state along the failure links that ends a name, or none.
        std::uint32_t output = none;
        // The distinct name this state ends, or none.
        std::uint32_t name = none;
        std::uint32_t depth = 0;
    };
    static constexpr std::uint32_t none = UINT32_MAX;

    std::uint32_t child(std::uint32_t state, unsigned char byte) const;
    std::uint32_t step(std::uint32_t state, unsigned char byte) const;

    std::vector<std::string> known_;
    // For each distinct name, the places in `known_` that list it.
    std::vector<std::vector<std::size_t>> places_;
    std::vector<State> states_;
};

}  // namespace quillmere::StatusParser
