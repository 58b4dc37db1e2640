#pragma once

#include <algorithm>
#include <string_view>

#include "core/model/text/ascii.hpp"

namespace quillmere {

// Whether a text may be a header field name: one or more token characters, that is ASCII letters, digits and
// any of "!#$%&'*+-.^_`|~".
inline bool isHeaderName(std::string_view name) {
    static constexpr std::string_view punctuation = "!#$%&'*+-.^_`|~";
    return !name.empty() && std::ranges::all_of(name, [](char c) {
        const char lower = text::asciiLower(c);
        return (lower >= 'a' && lower <= 'z') || text::isASCIIDigit(c) || punctuation.find(c) != std::string_view::npos;
    });
}

}  // namespace quillmere
