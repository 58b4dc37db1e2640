/*
 * UTF-8 text helpers over ICU: decoding and encoding code points, trimming by a code-point
 * predicate, grapheme-cluster counting and prefixes, case mapping, character classes, UTF-16
 * length, and validation through simdjson. Ill-formed byte sequences decode as U+FFFD and are
 * stepped past, so scans always move forward. Grapheme work takes an ASCII fast path and otherwise
 * goes through forEachGraphemeEnd, which clones one shared root-locale character break iterator
 * for each call. Case mapping uses ICU's root locale, so results do not depend on the user's
 * locale.
 */
#include "core/model/text/unicode.hpp"

#include <algorithm>
#include <memory>

#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utext.h>
#include <unicode/utf8.h>

#include <simdjson.h>

namespace quillmere::text {
namespace {

// The code point ending just before `end`, moving `end` to its start.
char32_t previousCodePoint(std::string_view text, std::size_t& end) {
    // U8_PREV signals an ill-formed sequence with a negative value; it still moves the offset
    // back, and the caller then sees U+FFFD.
    UChar32 c = 0;
    int32_t offset = static_cast<int32_t>(end);
    U8_PREV(reinterpret_cast<const uint8_t*>(text.data()), 0, offset, c);
    end = static_cast<std::size_t>(offset);
    return c < 0 ? U'\uFFFD' : static_cast<char32_t>(c);
}

template <class Keep>
std::string_view trimWith(std::string_view text, Keep isSpace) {
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t next = start;
        if (!isSpace(nextCodePoint(text, next))) break;
        start = next;
    }
    std::size_t end = text.size();
    while (end > start) {
        std::size_t previous = end;
        if (!isSpace(previousCodePoint(text, previous))) break;
        end = previous;
    }
    return text.substr(start, end - start);
}

// Calls `boundary` with the byte offset after each grapheme cluster until it returns false.
template <class Visit>
void forEachGraphemeEnd(std::string_view text, Visit boundary) {
    // Empty text reports no boundaries, so graphemeCount gives 0 for it.
    if (text.empty()) return;
    // Creating the rules is costly; each call works on its own clone of one shared, never-changed prototype.
    static const std::unique_ptr<const icu::BreakIterator> prototype = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::BreakIterator> made(icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
        // If ICU cannot create the rules, the prototype stays null and every later call visits
        // nothing.
        if (U_FAILURE(status)) made.reset();
        return std::unique_ptr<const icu::BreakIterator>(std::move(made));
    }();
    if (!prototype) return;
    UErrorCode status = U_ZERO_ERROR;
    // The UText reads the caller's bytes in place, so the break offsets are UTF-8 byte offsets
    // into `text`.
    UText* utext = utext_openUTF8(nullptr, text.data(), static_cast<int64_t>(text.size()), &status);
    std::unique_ptr<icu::BreakIterator> iterator(prototype->clone());
    if (U_FAILURE(status) || !iterator) {
        utext_close(utext);
        return;
    }
    iterator->setText(utext, status);
    iterator->first();
    // After first() sits at offset 0, each next() gives the end of the following cluster, and DONE
    // comes after the last one.
    for (int32_t end = iterator->next(); end != icu::BreakIterator::DONE; end = iterator->next()) {
        if (!boundary(static_cast<std::size_t>(end))) break;
    }
    // The iterator was set on the UText, so it is destroyed before the UText is closed.
    iterator.reset();
    utext_close(utext);
}

}  // namespace

// The length comes from the lead byte alone, and a stray continuation byte counts as 1. Example:
// 0xC3 gives 2. The result is clamped to the bytes left, and `at` must be below the size.
std::size_t characterLength(std::string_view text, std::size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    return std::min(length, text.size() - at);
}

char32_t nextCodePoint(std::string_view text, std::size_t& at) {
    UChar32 c = 0;
    int32_t offset = static_cast<int32_t>(at);
    // U8_NEXT always advances at least one byte, even over ill-formed input, so loops over
    // nextCodePoint end.
    U8_NEXT(reinterpret_cast<const uint8_t*>(text.data()), offset, static_cast<int32_t>(text.size()), c);
    at = static_cast<std::size_t>(offset);
    return c < 0 ? U'\uFFFD' : static_cast<char32_t>(c);
}

// Standard UTF-8 encoding by range. Example: U+00E9 gives 0xC0|(0xE9>>6) = 0xC3, then
// 0x80|(0xE9&0x3F) = 0xA9.
void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

bool isValidUtf8(std::string_view text) {
    // simdjson's checker reads many bytes at a time; an empty view may have no address to read from.
    return text.empty() || simdjson::validate_utf8(text.data(), text.size());
}

namespace {

bool isASCII(char c) { return static_cast<unsigned char>(c) < 0x80; }

// In ASCII text every character is a grapheme cluster of its own, except CR LF, which is one; and a boundary
// before an ASCII character other than LF is a boundary whatever comes before it. Beyond ASCII the break
// iterator decides (a combining mark, say, joins the character before it).
std::size_t asciiClusterLength(std::string_view text, std::size_t at) {
    return text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n' ? 2 : 1;
}

}  // namespace

// Example: "a\r\nb" counts 3 clusters, because CR LF is one.
std::size_t graphemeCount(std::string_view text) {
    if (std::all_of(text.begin(), text.end(), isASCII)) {
        std::size_t count = 0;
        for (std::size_t at = 0; at < text.size(); at += asciiClusterLength(text, at)) ++count;
        return count;
    }
    std::size_t count = 0;
    forEachGraphemeEnd(text, [&count](std::size_t) {
        ++count;
        return true;
    });
    return count;
}

std::string_view graphemePrefix(std::string_view text, std::size_t count) {
    if (count == 0) return text.substr(0, 0);
    std::size_t at = 0;
    // The cut is taken only when the next character is ASCII, since only there does ASCII alone
    // settle the boundary. Otherwise the break iterator rescans from the start.
    for (std::size_t clusters = 0; at < text.size() && isASCII(text[at]); ++clusters) {
        if (clusters == count) return text.substr(0, at);
        at += asciiClusterLength(text, at);
    }
    // An all-ASCII text shorter than `count` clusters is returned whole, and so is any text the
    // iterator finds too short, since `end` stays at the size.
    if (at == text.size()) return text;
    std::size_t taken = 0;
    std::size_t end = text.size();
    forEachGraphemeEnd(text, [&](std::size_t boundary) {
        ++taken;
        if (taken == count) {
            end = boundary;
            return false;
        }
        return true;
    });
    return text.substr(0, end);
}

// Code points above U+FFFF take a surrogate pair. Example: "a😀" gives 3. Each U+FFFD from
// ill-formed bytes counts 1.
std::size_t utf16Length(std::string_view text) {
    std::size_t units = 0;
    std::size_t at = 0;
    while (at < text.size()) units += nextCodePoint(text, at) > 0xFFFF ? 2 : 1;
    return units;
}

// Tab or a space separator such as U+0020 or NBSP. Line breaks are not blanks.
bool isBlank(char32_t c) { return c == U'\t' || u_charType(static_cast<UChar32>(c)) == U_SPACE_SEPARATOR; }

// The Unicode White_Space property, which unlike isBlank includes LF, CR and the other line
// breaks.
bool isWhitespace(char32_t c) { return u_hasBinaryProperty(static_cast<UChar32>(c), UCHAR_WHITE_SPACE); }

std::string_view trimWhere(std::string_view text, bool (*isTrimmed)(char32_t)) { return trimWith(text, isTrimmed); }

std::string_view trimBlanks(std::string_view text) { return trimWith(text, isBlank); }

std::string_view trimWhitespace(std::string_view text) { return trimWith(text, isWhitespace); }

// Non-ASCII text takes ICU's full mapping, which can change the byte length.
std::string lowercase(std::string_view text) {
    // In ASCII text only A to Z have lower-case forms, and they are a to z.
    if (std::all_of(text.begin(), text.end(), isASCII)) {
        std::string out(text);
        for (char& c : out) {
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        }
        return out;
    }
    icu::UnicodeString unicode = icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
    unicode.toLower(icu::Locale::getRoot());
    std::string out;
    unicode.toUTF8String(out);
    return out;
}

// Full mapping can lengthen the text. Example: "ß" becomes "SS".
std::string uppercase(std::string_view text) {
    icu::UnicodeString unicode = icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
    unicode.toUpper(icu::Locale::getRoot());
    std::string out;
    unicode.toUTF8String(out);
    return out;
}

// Example: "hELLO" becomes "Hello". upperFirst below leaves the rest unchanged instead.
std::string capitalised(std::string_view text) {
    const std::string_view first = graphemePrefix(text, 1);
    return uppercase(first) + lowercase(text.substr(first.size()));
}

std::string upperFirst(std::string_view text) {
    const std::string_view first = graphemePrefix(text, 1);
    return uppercase(first) + std::string(text.substr(first.size()));
}

bool isLetter(char32_t c) { return (U_GET_GC_MASK(static_cast<UChar32>(c)) & U_GC_L_MASK) != 0; }

bool isAlphanumeric(char32_t c) {
    // General categories letter, mark and number, so combining marks count as alphanumeric.
    return (U_GET_GC_MASK(static_cast<UChar32>(c)) & (U_GC_L_MASK | U_GC_M_MASK | U_GC_N_MASK)) != 0;
}

bool isLowercase(char32_t c) { return u_hasBinaryProperty(static_cast<UChar32>(c), UCHAR_LOWERCASE); }

bool isUppercase(char32_t c) { return u_hasBinaryProperty(static_cast<UChar32>(c), UCHAR_UPPERCASE); }

// Only empty text gives no value; an ill-formed first byte gives U+FFFD.
std::optional<char32_t> firstCodePoint(std::string_view text) {
    if (text.empty()) return std::nullopt;
    std::size_t at = 0;
    return nextCodePoint(text, at);
}

}  // namespace quillmere::text
