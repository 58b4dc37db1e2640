#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quillmere {

// One line of a file with its number, counted from 1.
using NumberedLine = std::pair<int, std::string>;

// The lines of `text` (split at every line feed, so a final line feed gives a last, empty line) from
// `line - around` to `line + around`, cut to the lines there are; nothing when none of them is in the text.
std::vector<NumberedLine> numberedLines(std::string_view text, int line, int around);

}  // namespace quillmere
