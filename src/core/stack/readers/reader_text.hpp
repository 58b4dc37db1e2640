#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/stack/walk/line_index.hpp"

namespace quillmere {

// The line of the first occurrence of `name` in double quotes anywhere in `whole`; none when it does not occur.
std::optional<int> quotedLine(std::string_view whole, const LineIndex& lines, std::string_view name);

// The last non-empty piece of a path-like text between "/" characters; the whole text when it has none.
std::string lastPart(std::string_view path);

}  // namespace quillmere
