#pragma once

#include <string_view>

namespace quillmere::fuzz {

// Whether a text is written "yyyy-MM-dd": four, two and two ASCII digits joined by "-".
inline bool isDayText(std::string_view text) {
    if (text.size() != 10) return false;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const bool dash = at == 4 || at == 7;
        if (dash ? text[at] != '-' : (text[at] < '0' || text[at] > '9')) return false;
    }
    return true;
}

}  // namespace quillmere::fuzz
