#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/stack/walk/line_index.hpp"

namespace quillmere {

// The line of the first occurrence of `name` in double quotes anywhere in `whole`; none when it does not occur.
std::optional<int> quotedLine(std::string_view whole, const LineIndex& lines, std::string_view name);

// `quotedLine` of every name at once, in one pass over `whole` whatever the names hold (double quotes of their
// own included), so a manifest with many names is not searched once per name. Names that do not occur in
// double quotes are absent from the answer.
std::unordered_map<std::string, int> quotedLines(std::string_view whole, const LineIndex& lines,
                                                 const std::vector<std::string>& names);

// The last non-empty piece of a path-like text between "/" characters; the whole text when it has none.
std::string lastPart(std::string_view path);

}  // namespace quillmere
