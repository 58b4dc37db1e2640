#include "core/model/text/invisible_characters.hpp"

#include <unicode/uchar.h>

#include "core/model/text/unicode.hpp"

namespace quillmere::text {

namespace {

// The blank braille pattern is a symbol, not an ignorable code point, yet it shows as a space.
constexpr char32_t brailleBlank = U'\u2800';

}  // namespace

bool isInvisible(char32_t c) {
    // Default ignorable code points show as nothing wherever they are: variation selectors, the combining
    // grapheme joiner, the Hangul fillers, Khmer inherent vowels.
    if (c == brailleBlank || u_hasBinaryProperty(static_cast<UChar32>(c), UCHAR_DEFAULT_IGNORABLE_CODE_POINT)) {
        return true;
    }
    switch (u_charType(static_cast<UChar32>(c))) {
    case U_CONTROL_CHAR:
    case U_FORMAT_CHAR:
    case U_SPACE_SEPARATOR:
    case U_LINE_SEPARATOR:
    case U_PARAGRAPH_SEPARATOR: return true;
    default: return isWhitespace(c);
    }
}

std::string_view trimInvisible(std::string_view text) { return trimWhere(text, isInvisible); }

}  // namespace quillmere::text
