/*
 * Tests the Unicode helpers on UTF-8 text. Grapheme counting, grapheme prefixes, the two trimming
 * sets, full case mapping, code point classes and UTF-8 validation are each checked against
 * hand-worked tables. The last test compares isValidUtf8 with ICU's strict conversion over seeded
 * random texts. Every piece of ill-formed input is placed at each offset from 0 to 69, so that
 * every byte position a block-wise checker reads lands on it.
 */
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>
#include <unicode/ustring.h>

#include "core/model/text/unicode.hpp"

namespace quillmere::text {
namespace {

TEST(Unicode, CountsUserPerceivedCharacters) {
    struct Case {
        const char* text;
        std::size_t graphemes;
        std::size_t utf16;
    };
    const Case cases[] = {
        {"", 0, 0},
        {"abc", 3, 3},
        {"e\u0301", 1, 2},
        {"\u26A0\uFE0F Breaking", 10, 11},
        {"😀", 1, 2},
        {"👨‍👩‍👧", 1, 8},
        {"🇬🇧x", 2, 5},
        {"\r\n", 1, 2},
        {"a\r\nb\r\r\n\n", 6, 8},
        {"\r\u0301", 2, 2},
        {"abce\u0301", 4, 5},
        {"naïve", 5, 5},
    };
    // SCOPED_TRACE tags each failure with the text that caused it, because the loop otherwise
    // reports only the line.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(graphemeCount(c.text), c.graphemes);
        EXPECT_EQ(utf16Length(c.text), c.utf16);
    }
}

TEST(Unicode, PrefixKeepsWholeCharacters) {
    // Asking for one character returns both code points, because the accent belongs to the e. A
    // count past the end returns the whole text.
    EXPECT_EQ(graphemePrefix("e\u0301tude", 1), "e\u0301");
    EXPECT_EQ(graphemePrefix("👨‍👩‍👧 family", 2), "👨‍👩‍👧 ");
    EXPECT_EQ(graphemePrefix("abc", 10), "abc");
    EXPECT_EQ(graphemePrefix("abc", 0), "");
}

TEST(Unicode, PrefixOfASCIIStopsAtTheSameBoundaryAsTheBreakRules) {
    struct Case {
        const char* text;
        std::size_t count;
        const char* prefix;
    };
    const Case cases[] = {
        {"abc", 2, "ab"},
        {"abc", 3, "abc"},
        {"a\r\nb", 2, "a\r\n"},
        {"\r\n\r\n", 1, "\r\n"},
        {"\r\r\n", 1, "\r"},
        {"ae\u0301x", 2, "ae\u0301"},
        {"ab\u0301", 1, "a"},
        {"ab\u0301", 2, "ab\u0301"},
        {"a\u200D\U0001F600", 1, "a\u200D"},
        {"\r\u0301", 1, "\r"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(graphemePrefix(c.text, c.count), c.prefix);
    }
}

TEST(Unicode, TrimsTheTwoWhiteSpaceSets) {
    struct Case {
        const char* text;
        const char* blanksTrimmed;
        const char* whitespaceTrimmed;
    };
    // trimBlanks removes spaces, tabs, no-break and ideographic spaces, but keeps line breaks: LF,
    // CRLF, U+2028 and U+0085. trimWhitespace removes those breaks as well. The zero-width space
    // is in neither set.
    const Case cases[] = {
        {"  a b  ", "a b", "a b"},
        {"\t\u00A0a\u3000", "a", "a"},
        {"\na\n", "\na\n", "a"},
        {"\r\n a \u2028", "\r\n a \u2028", "a"},
        {"\u0085x\u0085", "\u0085x\u0085", "x"},
        {"   ", "", ""},
        {"", "", ""},
        {"\u200Bzero\u200B", "\u200Bzero\u200B", "\u200Bzero\u200B"},  // zero-width space is neither
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(trimBlanks(c.text), c.blanksTrimmed);
        EXPECT_EQ(trimWhitespace(c.text), c.whitespaceTrimmed);
    }
}

TEST(Unicode, LowercasesFully) {
    EXPECT_EQ(lowercase("Hello WORLD"), "hello world");
    EXPECT_EQ(lowercase("ÉCOLE"), "école");
    EXPECT_EQ(lowercase("\u0130"), "i\u0307");  // İ lower-cases to two code points
    // The final capital sigma lower-cases to the final form ς, and the middle one lower-cases to
    // σ, so the mapping looks at context.
    EXPECT_EQ(lowercase("ΣΑΣ"), "σας");
    EXPECT_EQ(lowercase(""), "");
}

TEST(Unicode, LowercasesOnlyTheLettersAToZOfAsciiText) {
    std::string every;
    std::string expected;
    // Builds all 128 ASCII bytes, including NUL and the control characters, and the expected
    // output where only A–Z move up to a–z.
    for (int c = 0; c < 0x80; ++c) {
        every.push_back(static_cast<char>(c));
        expected.push_back(static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c));
    }
    EXPECT_EQ(lowercase(every), expected);
    // One character beyond ASCII and the rest is lower-cased by the same rules.
    EXPECT_EQ(lowercase("BREAKING É"), "breaking é");
    // The string_view length carries the embedded NUL, so lower-casing must run past it rather
    // than stop there.
    EXPECT_EQ(lowercase(std::string_view("A\0B", 3)), std::string("a\0b", 3));
}

TEST(Unicode, UppercasesFullyAndCapitalisesTheFirstCharacterOnly) {
    EXPECT_EQ(uppercase("stra\u00DFe"), "STRASSE");  // ß upper-cases to two letters
    EXPECT_EQ(uppercase(""), "");
    struct Case {
        const char* text;
        const char* expected;
    };
    // capitalised upper-cases the first grapheme and lower-cases the rest. A base letter with its
    // combining accent counts as one character, and a leading digit is left as it is.
    const Case cases[] = {
        {"sonnet", "Sonnet"},
        {"sONNET", "Sonnet"},
        {"\u00E9cole", "\u00C9cole"},
        {"e\u0301COLE", "E\u0301cole"},  // the first character is a letter and its accent
        {"4o", "4o"},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(capitalised(c.text), c.expected);
    }
}

TEST(Unicode, UpperCasesTheFirstCharacterAndKeepsTheRest) {
    struct Case {
        const char* text;
        const char* expected;
    };
    // upperFirst touches only the first grapheme and leaves the rest as it stands. A leading ß
    // therefore becomes "SS", and the second ß stays lower-case.
    const Case cases[] = {
        {"checkout", "Checkout"},
        {"sONNET", "SONNET"},
        {"\u00DFtra\u00DFe", "SStra\u00DFe"},  // only the first ß becomes two letters
        {"e\u0301cole", "E\u0301cole"},
        {"12 changes", "12 changes"},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(upperFirst(c.text), c.expected);
    }
}

TEST(Unicode, ClassifiesCodePoints) {
    struct Case {
        char32_t c;
        bool letter, alphanumeric, lower, upper;
    };
    // Letter, lower and upper are separate properties. 日 is a letter with no case, a combining
    // mark counts as alphanumeric without being a letter, and Roman numeral nine is upper-case but
    // not a letter.
    const Case cases[] = {
        {U'a', true, true, true, false},       {U'Z', true, true, false, true},
        {U'\u00DF', true, true, true, false},  // ß
        {U'\u0436', true, true, true, false},  // Cyrillic ж
        {U'\u65E5', true, true, false, false},  // CJK 日: a letter without case
        {U'\u0301', false, true, false, false},  // combining acute: a mark
        {U'7', false, true, false, false},     {U'\u0663', false, true, false, false},  // Arabic-Indic 3
        {U'\u2168', false, true, false, true},  // Roman numeral nine: a number with case
        {U'_', false, false, false, false},    {U' ', false, false, false, false},
        {U'\u26A0', false, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<unsigned>(c.c));
        EXPECT_EQ(isLetter(c.c), c.letter);
        EXPECT_EQ(isAlphanumeric(c.c), c.alphanumeric);
        EXPECT_EQ(isLowercase(c.c), c.lower);
        EXPECT_EQ(isUppercase(c.c), c.upper);
    }
    // firstCodePoint decodes the two-byte é as one code point and returns nullopt for empty text.
    EXPECT_EQ(firstCodePoint("\u00E9t\u00E9"), U'\u00E9');
    EXPECT_EQ(firstCodePoint(""), std::nullopt);
}

TEST(Unicode, ValidatesUtf8) {
    EXPECT_TRUE(isValidUtf8("plain"));
    EXPECT_TRUE(isValidUtf8("é😀"));
    EXPECT_FALSE(isValidUtf8("\xff"));
    EXPECT_FALSE(isValidUtf8("\xc3"));             // truncated
    EXPECT_FALSE(isValidUtf8("\xc0\xaf"));         // overlong
    EXPECT_FALSE(isValidUtf8("\xed\xa0\x80"));     // surrogate
    EXPECT_FALSE(isValidUtf8("\xf4\x90\x80\x80"));  // beyond U+10FFFF
    // An empty view with a null data pointer still counts as valid.
    EXPECT_TRUE(isValidUtf8(std::string_view()));
}

// Whether ICU's strict conversion takes the text whole.
bool icuTakesAsUtf8(std::string_view text) {
    // The conversion runs as a preflight with a null buffer of size zero, so ICU only measures the
    // text and validates it.
    UErrorCode status = U_ZERO_ERROR;
    int32_t length = 0;
    u_strFromUTF8(nullptr, 0, &length, text.data(), static_cast<int32_t>(text.size()), &status);
    // Any non-empty valid input overflows the zero-size buffer, so U_BUFFER_OVERFLOW_ERROR means
    // that ICU accepted the text. An ill-formed sequence reports a different error code instead.
    return status == U_BUFFER_OVERFLOW_ERROR || status == U_STRING_NOT_TERMINATED_WARNING || U_SUCCESS(status);
}

TEST(Unicode, ValidatesUtf8AsICUDoesWhereverTheBytesFallInALongText) {
    // Well-formed characters at the edges of each length, and the ill-formed kinds: stray and missing continuation
    // bytes, overlong forms, surrogates, values beyond U+10FFFF and bytes that never occur. Each is put at every
    // place in runs of ASCII, so that it falls on both sides of the blocks a checker reads at once.
    const std::vector<std::string> pieces = {
        "\x7f", "\xc2\x80", "\xdf\xbf", "\xe0\xa0\x80", "\xef\xbf\xbf", "\xed\x9f\xbf", "\xee\x80\x80",
        "\xf0\x90\x80\x80", "\xf4\x8f\xbf\xbf", "\x80", "\xbf", "\xc0\x80", "\xc1\xbf", "\xe0\x80\x80",
        "\xe0\x9f\xbf", "\xf0\x80\x80\x80", "\xf0\x8f\xbf\xbf", "\xed\xa0\x80", "\xed\xbf\xbf",
        "\xf4\x90\x80\x80", "\xf5\x80\x80\x80", "\xfe", "\xff", "\xc3", "\xe2\x82", "\xf0\x9f\x98",
        "\xc3\x28", "\xe2\x28\xa1",
    };
    // A fixed seed makes every run build the same texts, so a failure can be reproduced.
    std::mt19937 random(7);
    for (std::size_t before = 0; before < 70; ++before) {
        for (const auto& piece : pieces) {
            std::string text(before, 'a');
            text += piece;
            // Appends between 0 and 69 'z' bytes, so the piece also lands at varying distances
            // from the end of the text.
            text.append(random() % 70, 'z');
            if (random() % 3 == 0) text += pieces[random() % pieces.size()];
            // The message gives the piece length, its offset and the total length, because the
            // text itself may not print readably.
            EXPECT_EQ(isValidUtf8(text), icuTakesAsUtf8(text)) << "piece of " << piece.size() << " bytes after "
                                                               << before << " bytes, in " << text.size();
        }
    }
}

}  // namespace
}  // namespace quillmere::text
