#pragma once

// Unicode helpers over ICU. Texts are UTF-8; "characters" are extended grapheme clusters.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace quillmere::text {

bool isValidUtf8(std::string_view text);

// The byte length of the UTF-8 character starting at byte `at` (1 for a stray byte; never past the end).
std::size_t characterLength(std::string_view text, std::size_t at);
// Decodes the code point at byte `at` and moves `at` past it; an invalid sequence reads as U+FFFD.
char32_t nextCodePoint(std::string_view text, std::size_t& at);
// Appends one code point in UTF-8.
void appendUtf8(std::string& out, char32_t c);

// User-perceived characters: "e\u0301" is 1, "⚠️ Breaking" is 10.
std::size_t graphemeCount(std::string_view text);
// The first `count` user-perceived characters (the whole text when it has fewer).
std::string_view graphemePrefix(std::string_view text, std::size_t count);

// UTF-16 code units the text takes.
std::size_t utf16Length(std::string_view text);

// Blanks: Unicode general category Zs plus tab. Trims both ends.
std::string_view trimBlanks(std::string_view text);
// White space and newlines: the Unicode White_Space property (Zs, tab, line feed, vertical tab, form feed,
// carriage return, U+0085, U+2028, U+2029). Trims both ends.
std::string_view trimWhitespace(std::string_view text);
bool isBlank(char32_t c);
bool isWhitespace(char32_t c);
// Trims the code points `isTrimmed` accepts from both ends.
std::string_view trimWhere(std::string_view text, bool (*isTrimmed)(char32_t));

// Full Unicode lower-casing (root locale): "İ" becomes "i̇", "ΣΑΣ" becomes "σας".
std::string lowercase(std::string_view text);
// Full Unicode upper-casing (root locale): "straße" becomes "STRASSE".
std::string uppercase(std::string_view text);
// The first user-perceived character upper-cased and the rest lower-cased: "sONNET" becomes "Sonnet".
std::string capitalised(std::string_view text);
// The first user-perceived character fully upper-cased (it may become several: "ß" gives "SS"), the rest
// unchanged: "checkout" becomes "Checkout", "" stays "".
std::string upperFirst(std::string_view text);

// Character classes of one code point.
// A letter of any script (general category L).
bool isLetter(char32_t c);
// Letters, marks and numbers of any script (general categories L, M and N).
bool isAlphanumeric(char32_t c);
// The Unicode Lowercase and Uppercase properties ("a", "ß" and "ª" are lower case; "A" and "Ⅸ" upper case).
bool isLowercase(char32_t c);
bool isUppercase(char32_t c);
// The first code point of a text, or no value for an empty text.
std::optional<char32_t> firstCodePoint(std::string_view text);

}  // namespace quillmere::text
