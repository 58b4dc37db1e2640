#include "core/stack/rules/quote_check.hpp"

#include "core/model/text/unicode.hpp"

namespace quillmere::QuoteCheck {
namespace {

// A shorter quote could stand almost anywhere by chance.
constexpr std::size_t quoteFewest = 12;

}  // namespace

std::string normalise(std::string_view text) {
    const std::string lowered = text::lowercase(text);
    std::string kept;
    kept.reserve(lowered.size());
    std::size_t at = 0;
    while (at < lowered.size()) {
        const char32_t c = text::nextCodePoint(lowered, at);
        if (text::isAlphanumeric(c)) text::appendUtf8(kept, c);
    }
    return kept;
}

bool isQuoted(std::string_view quote, std::string_view source) {
    const std::string wanted = normalise(quote);
    if (text::graphemeCount(wanted) < quoteFewest) return false;
    return normalise(source).find(wanted) != std::string::npos;
}

}  // namespace quillmere::QuoteCheck
