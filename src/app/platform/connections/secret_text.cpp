/*
 * Cleans a typed secret into a SecretText: absent or all-invisible input is empty, invalid UTF-8
 * or an invisible character left inside is refused, and otherwise the trimmed text is kept.
 */
#include "app/platform/connections/secret_text.hpp"

#include "core/model/text/invisible_characters.hpp"
#include "core/model/text/unicode.hpp"

namespace quillmere {

SecretText cleanSecret(std::optional<std::string_view> typed) {
    if (!typed) return {SecretText::Kind::empty, {}};
    if (!text::isValidUtf8(*typed)) return {SecretText::Kind::refused, {}};
    const std::string_view trimmed = text::trimInvisible(*typed);
    if (trimmed.empty()) return {SecretText::Kind::empty, {}};
    // The loop has no step of its own; `at` moves forward only through nextCodePoint, one code
    // point per pass.
    for (std::size_t at = 0; at < trimmed.size();) {
        if (text::isInvisible(text::nextCodePoint(trimmed, at))) return {SecretText::Kind::refused, {}};
    }
    return {SecretText::Kind::value, std::string(trimmed)};
}

}  // namespace quillmere
