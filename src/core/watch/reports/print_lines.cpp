/*
 * Splits a Markdown report into lines and types each one by its leading marker, for a PDF to be
 * laid out from. printLines does the splitting and typed does the typing.
 */
#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "core/watch/reports/reports.hpp"

namespace quillmere::Reports {
namespace {

PrintLine typed(std::string_view line) {
    if (line.starts_with("# ")) return {PrintLine::Title{}, std::string(line.substr(2))};
    if (line.starts_with("## ")) return {PrintLine::Heading{}, std::string(line.substr(3))};
    // A line of only spaces makes find_first_not_of give npos, which is clamped to the line's
    // length, so the rest is empty and the line is text. Four spaces before "- x" give depth 2 and
    // three give depth 1.
    const std::size_t spaces = std::min(line.find_first_not_of(' '), line.size());
    if (line.substr(spaces).starts_with("- "))
        return {PrintLine::Item{static_cast<int>(spaces / 2)}, std::string(line.substr(spaces + 2))};
    return {PrintLine::Text{}, std::string(line)};
}

}  // namespace

std::vector<PrintLine> printLines(std::string_view markdown) {
    std::vector<PrintLine> lines;
    for (std::size_t start = 0;;) {
        const std::size_t end = markdown.find('\n', start);
        // Text after the last line feed is always kept, so "" gives one empty text line.
        if (end == std::string_view::npos) {
            lines.push_back(typed(markdown.substr(start)));
            return lines;
        }
        lines.push_back(typed(markdown.substr(start, end - start)));
        start = end + 1;
    }
}

}  // namespace quillmere::Reports
