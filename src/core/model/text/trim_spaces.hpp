#pragma once

#include <string_view>

namespace quillmere::text {

// The text without ASCII spaces and tabs at either end; other white space stays.
constexpr std::string_view trimSpacesAndTabs(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

}  // namespace quillmere::text
