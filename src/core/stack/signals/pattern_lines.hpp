#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/model/text/regex.hpp"
#include "core/stack/walk/line_index.hpp"

namespace quillmere {

// One match of a pattern in a text: the captured text and the 1-based line where the whole match begins.
struct PatternLine {
    std::string text;
    int line = 0;

    friend bool operator==(const PatternLine&, const PatternLine&) = default;
};

// Every match of `pattern` in `text`, in text order: capture group 1 when the pattern has groups (a
// match where it did not take part is left out), else the whole match. The line is that of the start of
// the whole match, which can be earlier than the captured text for a pattern that begins with white space.
std::vector<PatternLine> allPatternLines(const text::Regex& pattern, std::string_view text);
// The same, with lines looked up in `lines`, the caller's index of `text`, so several patterns run over
// one text share it.
std::vector<PatternLine> allPatternLines(const text::Regex& pattern, std::string_view text, const LineIndex& lines);
// The same, with lines found in `lines` only once a match needs one.
std::vector<PatternLine> allPatternLines(const text::Regex& pattern, std::string_view text, LazyLineIndex& lines);

}  // namespace quillmere
