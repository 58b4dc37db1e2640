/*
 * Checks the shape of a URL with plain scans over ASCII bytes and no parser. parsesAsURL runs four
 * checks in turn: the character set, the shape of each escape, the count of '#', then the scheme.
 * The local letter and digit tests are ASCII-only.
 */
#include "core/model/text/url_syntax.hpp"

#include <algorithm>

#include "core/model/text/ascii.hpp"

namespace quillmere::text {
namespace {

constexpr bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
constexpr bool isAlphanumeric(char c) { return isASCIIDigit(c) || isLetter(c); }
constexpr bool isHexDigit(char c) { return isASCIIDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// Every byte of a multi-byte UTF-8 sequence falls outside these sets, so any non-ASCII text fails
// here.
bool isURLCharacter(char c) {
    constexpr std::string_view others = "-._~:/?#[]@!$&'()*+,;=%";
    return isAlphanumeric(c) || others.find(c) != std::string_view::npos;
}

bool escapesAreWhole(std::string_view text) {
    // Each '%' needs two more bytes after it. In "a%2" the '%' sits at 1 and 1+2 >= 3, so the text
    // fails. Escapes are only checked for shape, never decoded.
    for (std::size_t at = text.find('%'); at != std::string_view::npos; at = text.find('%', at + 1)) {
        if (at + 2 >= text.size() || !isHexDigit(text[at + 1]) || !isHexDigit(text[at + 2]))
            return false;
    }
    return true;
}

bool isScheme(std::string_view scheme) {
    return !scheme.empty() && isLetter(scheme.front()) &&
           std::all_of(scheme.begin(), scheme.end(),
                       [](char c) { return isAlphanumeric(c) || c == '+' || c == '-' || c == '.'; });
}

}  // namespace

bool parsesAsURL(std::string_view text) {
    if (text.empty() || !std::all_of(text.begin(), text.end(), isURLCharacter)) return false;
    if (!escapesAreWhole(text)) return false;
    if (std::count(text.begin(), text.end(), '#') > 1) return false;
    const auto colon = text.find(':');
    const auto firstDelimiter = text.find_first_of("/?#");
    // A ':' after the first '/', '?' or '#' belongs to a path, query or fragment, so "a/b:c"
    // passes with no scheme check. With no delimiter, npos is larger than any colon, so "mailto:x"
    // is checked as a scheme and "1a:b" fails.
    if (colon != std::string_view::npos && colon < firstDelimiter) return isScheme(text.substr(0, colon));
    return true;
}

}  // namespace quillmere::text
