#include "core/stack/rules/symbols.hpp"

#include <algorithm>

#include "core/model/text/ascii.hpp"
#include "core/model/text/unicode.hpp"

namespace quillmere::Symbols {
namespace {

constexpr std::size_t symbolFewest = 4;
constexpr std::size_t snakeFewest = 5;
constexpr std::size_t calledFewest = 4;
constexpr std::string_view trimmedMarks = "`'\".,;:";

bool isASCIILower(char c) { return c >= 'a' && c <= 'z'; }
bool isASCIIUpper(char c) { return c >= 'A' && c <= 'Z'; }
bool isASCIILowerOrDigit(char c) { return isASCIILower(c) || text::isASCIIDigit(c); }

// The parts between dots, empty parts dropped: "a..b." gives {"a", "b"}.
std::vector<std::string_view> dottedParts(std::string_view text) { return text::nonEmptyParts(text, '.'); }

// "[a-z0-9][A-Z]" anywhere.
bool hasLowerToUpperStep(std::string_view text) {
    return std::ranges::adjacent_find(text, [](char before, char after) {
               return isASCIILowerOrDigit(before) && isASCIIUpper(after);
           }) != text.end();
}

bool isCamel(std::string_view text) {
    const auto first = text::firstCodePoint(text);
    return first && text::isLowercase(*first) && hasLowerToUpperStep(text);
}

bool isSnake(std::string_view text) {
    return text.find('_') != std::string_view::npos && text::graphemeCount(text) >= snakeFewest &&
           std::ranges::any_of(text, isASCIILower);
}

bool isDotted(std::string_view text) {
    if (text.find('.') == std::string_view::npos || text.ends_with('.')) return false;
    const auto parts = dottedParts(text);
    return parts.size() >= 2 &&
           std::ranges::all_of(parts, [](std::string_view part) { return text::isLetter(*text::firstCodePoint(part)); }) &&
           !looksLikeVersionOrDomain(text);
}

bool isTrimmed(char32_t c) {
    return text::isWhitespace(c) || (c < 0x80 && trimmedMarks.find(static_cast<char>(c)) != std::string_view::npos);
}

// White space and the marks around a name in prose or Markdown removed, then a call's parentheses and
// arguments: " `fetchUser()`, " gives "fetchUser", "retry(3)" gives "retry".
std::string_view trimmedName(std::string_view candidate) {
    std::string_view name = text::trimWhere(candidate, isTrimmed);
    if (name.ends_with("()")) name.remove_suffix(2);
    return name.substr(0, name.find('('));
}

bool isStopWord(std::string_view name) {
    const std::string lowered = text::lowercase(name);
    return std::ranges::find(stop, lowered) != stop.end();
}

// Adds the name when it is long enough, no stop word, has no space and is not held yet.
void take(std::string_view name, std::vector<std::string>& symbols) {
    if (text::graphemeCount(name) < symbolFewest || isStopWord(name) || name.find(' ') != std::string_view::npos) return;
    if (std::ranges::find(symbols, name) != symbols.end()) return;
    symbols.emplace_back(name);
}

}  // namespace

const text::Regex& identifier() {
    static const text::Regex pattern = text::Regex::builtIn(
        R"((?<![A-Za-z0-9_])([A-Za-z_$][A-Za-z0-9_$]*(?:\.[A-Za-z_$][A-Za-z0-9_$]*)*)(\(\))?)");
    return pattern;
}

bool isCodeShaped(std::string_view candidate, bool called) {
    return isCamel(candidate) || isSnake(candidate) || isDotted(candidate) ||
           (called && text::graphemeCount(candidate) >= calledFewest);
}

bool isPascal(std::string_view candidate) {
    static const text::Regex humps = text::Regex::builtIn(R"(^[A-Z][a-z0-9]+(?:[A-Z][a-z0-9]+)+$)");
    const auto first = text::firstCodePoint(candidate);
    return first && text::isUppercase(*first) && humps.search(candidate);
}

bool looksLikeVersionOrDomain(std::string_view candidate) {
    const auto parts = dottedParts(candidate);
    if (parts.empty()) return false;
    return std::ranges::find(versionOrDomainEndings, text::lowercase(parts.back())) != versionOrDomainEndings.end();
}

std::vector<std::string> from(const std::vector<std::string>& spans, std::string_view text) {
    std::vector<std::string> symbols;
    for (const auto& span : spans) {
        const std::string_view name = trimmedName(span);
        const bool called = span.find('(') != std::string::npos;
        if (isCodeShaped(name, called) || isPascal(name)) take(name, symbols);
    }
    identifier().forEachMatch(text, [&symbols](const text::Match& match) {
        if (isCodeShaped(match.group(1), match.has(2))) take(trimmedName(match.group(1)), symbols);
        return true;
    });
    return symbols;
}

}  // namespace quillmere::Symbols
