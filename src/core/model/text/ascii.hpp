#pragma once

// ASCII-only helpers for protocol and format text (header names, schemes and hosts, month names,
// version labels), where Unicode case rules and white space must not apply and the C library's
// locale must not matter. Bytes outside ASCII pass through unchanged and never compare equal
// to a different byte.

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace quillmere::text {

constexpr bool isASCIIDigit(char c) { return c >= '0' && c <= '9'; }

constexpr char asciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// "Content-Type" gives "content-type"; only A to Z change.
inline std::string asciiLowercase(std::string_view text) {
    std::string lowered(text);
    std::ranges::transform(lowered, lowered.begin(), asciiLower);
    return lowered;
}

// Equal once A to Z are lower-cased on both sides.
constexpr bool equalsIgnoringASCIICase(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, [](char x, char y) { return asciiLower(x) == asciiLower(y); });
}

// The text without spaces and tabs at either end.
constexpr std::string_view trimSpacesAndTabs(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// The parts between the separators, empty parts dropped: nonEmptyParts("/a//b/", '/') gives {"a", "b"}.
inline std::vector<std::string_view> nonEmptyParts(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find(separator, start), text.size());
        if (end > start) parts.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

}  // namespace quillmere::text
