#include "core/stack/signals/pattern_lines.hpp"

namespace quillmere {

std::vector<PatternLine> allPatternLines(const text::Regex& pattern, std::string_view text) {
    return allPatternLines(pattern, text, LineIndex(text));
}

std::vector<PatternLine> allPatternLines(const text::Regex& pattern, std::string_view text, const LineIndex& lines) {
    const std::size_t group = pattern.captureCount() > 0 ? 1 : 0;
    std::vector<PatternLine> found;
    pattern.forEachMatch(text, [&](const text::Match& match) {
        if (match.has(group)) found.push_back({std::string(match.group(group)), lines.line(match.start())});
        return true;
    });
    return found;
}

}  // namespace quillmere
