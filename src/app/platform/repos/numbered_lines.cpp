/*
 * Splits text into lines and returns a numbered window of them around one line.
 */
#include "app/platform/repos/numbered_lines.hpp"

#include <algorithm>
#include <cstdint>

namespace quillmere {

std::vector<NumberedLine> numberedLines(std::string_view text, int line, int around) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    // "a\nb\n" gives "a", "b" and a last empty line.
    for (std::size_t end = text.find('\n'); end != std::string_view::npos; end = text.find('\n', start)) {
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    lines.push_back(text.substr(start));

    // Wide arithmetic: a line number from stored state may be anything an int holds.
    const std::int64_t first = std::max<std::int64_t>(1, std::int64_t{line} - around);
    const std::int64_t last = std::min<std::int64_t>(std::int64_t{line} + around, static_cast<std::int64_t>(lines.size()));
    std::vector<NumberedLine> numbered;
    for (std::int64_t k = first; k <= last; ++k) {
        // Since `first` is at least 1 and `last` at most the line count, `k - 1` is always a valid
        // index.
        numbered.emplace_back(static_cast<int>(k), std::string(lines[static_cast<std::size_t>(k - 1)]));
    }
    return numbered;
}

}  // namespace quillmere
