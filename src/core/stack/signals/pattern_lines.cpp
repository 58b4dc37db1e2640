#include "core/stack/signals/pattern_lines.hpp"

namespace quillmere {
namespace {

template <class LineOf>
std::vector<PatternLine> collect(const text::Regex& pattern, std::string_view text, LineOf&& lineOf) {
    const std::size_t group = pattern.captureCount() > 0 ? 1 : 0;
    std::vector<PatternLine> found;
    pattern.forEachMatch(text, [&](const text::Match& match) {
        if (match.has(group)) found.push_back({std::string(match.group(group)), lineOf(match.start())});
        return true;
    });
    return found;
}

}  // namespace

std::vector<PatternLine> allPatternLines(const text::Regex& pattern, std::string_view text) {
    LazyLineIndex lines(text);
    return allPatternLines(pattern, text, lines);
}

std::vector<PatternLine> allPatternLines(const text::Regex& pattern, std::string_view text, const LineIndex& lines) {
    return collect(pattern, text, [&lines](std::size_t start) { return lines.line(start); });
}

std::vector<PatternLine> allPatternLines(const text::Regex& pattern, std::string_view text, LazyLineIndex& lines) {
    return collect(pattern, text, [&lines](std::size_t start) { return lines.line(start); });
}

}  // namespace quillmere
