#include "app/platform/connections/secret_text.hpp"

#include "core/model/text/unicode.hpp"

namespace quillmere {
namespace {

bool isControl(char32_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }

}  // namespace

SecretText cleanSecret(std::optional<std::string_view> typed) {
    if (!typed) return {SecretText::Kind::empty, {}};
    if (!text::isValidUtf8(*typed)) return {SecretText::Kind::refused, {}};
    const std::string_view trimmed = text::trimWhitespace(*typed);
    if (trimmed.empty()) return {SecretText::Kind::empty, {}};
    for (std::size_t at = 0; at < trimmed.size();) {
        if (isControl(text::nextCodePoint(trimmed, at))) return {SecretText::Kind::refused, {}};
    }
    return {SecretText::Kind::value, std::string(trimmed)};
}

}  // namespace quillmere
