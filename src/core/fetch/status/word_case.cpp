/*
 * Title-cases UTF-8 text word by word: the loop walks it one code point at a time with U8_NEXT,
 * copies whitespace as it stands and remembers where each word begins, and endWord, run at each
 * separator and at the end, title-cases the word's first code point through ICU and lower-cases
 * the rest.
 */
#include "core/fetch/status/word_case.hpp"

#include <unicode/unistr.h>
#include <unicode/utf8.h>

#include "core/model/text/unicode.hpp"

namespace quillmere::StatusParser {

namespace {

// The first character of a word in title case (full mapping, so "ß" becomes "Ss").
std::string titleCased(UChar32 character) {
    icu::UnicodeString one(character);
    one.toTitle(nullptr);
    std::string out;
    one.toUTF8String(out);
    return out;
}

}  // namespace

std::string capitalizedWords(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t wordStart = std::string_view::npos;
    const auto endWord = [&](std::size_t end) {
        if (wordStart == std::string_view::npos) return;
        const auto word = text.substr(wordStart, end - wordStart);
        std::int32_t at = 0;
        UChar32 first = 0;
        U8_NEXT(word.data(), at, static_cast<std::int32_t>(word.size()), first);
        // U8_NEXT gives a negative code point for an ill-formed sequence, and the bytes it
        // consumed are then copied unchanged.
        if (first < 0) {
            out.append(word.substr(0, static_cast<std::size_t>(at)));
        } else {
            out += titleCased(first);
        }
        out += text::lowercase(word.substr(static_cast<std::size_t>(at)));
        wordStart = std::string_view::npos;
    };

    std::int32_t at = 0;
    const auto length = static_cast<std::int32_t>(text.size());
    while (at < length) {
        const std::int32_t start = at;
        UChar32 character = 0;
        U8_NEXT(text.data(), at, length, character);
        // Bytes that do not decode count as part of a word, never as a separator.
        if (character >= 0 && text::isWhitespace(static_cast<char32_t>(character))) {
            endWord(static_cast<std::size_t>(start));
            out.append(text.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(at - start)));
        } else if (wordStart == std::string_view::npos) {
            wordStart = static_cast<std::size_t>(start);
        }
    }
    // Closes a word that runs to the end of the text.
    endWord(text.size());
    return out;
}

}  // namespace quillmere::StatusParser
