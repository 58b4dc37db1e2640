#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace quillmere {

// One sentence of release notes that announces a breaking change, a removal or a deprecation.
struct BreakingLine {
    // The readable text of one block of the notes.
    std::string text;
    // The code spans of that block: the readable text of each code element, then each backtick span.
    std::vector<std::string> code;

    friend bool operator==(const BreakingLine&, const BreakingLine&) = default;
};

}  // namespace quillmere

template <>
struct std::hash<quillmere::BreakingLine> {
    std::size_t operator()(const quillmere::BreakingLine& line) const noexcept;
};
