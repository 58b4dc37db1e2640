#include "core/model/text/invisible_characters.hpp"

#include <unicode/uchar.h>

#include "core/model/text/unicode.hpp"

namespace quillmere::text {

bool isSpaceOrFormat(char32_t c) {
    return isWhitespace(c) || u_charType(static_cast<UChar32>(c)) == U_FORMAT_CHAR;
}

bool isInvisible(char32_t c) {
    switch (u_charType(static_cast<UChar32>(c))) {
    case U_CONTROL_CHAR:
    case U_FORMAT_CHAR:
    case U_SPACE_SEPARATOR:
    case U_LINE_SEPARATOR:
    case U_PARAGRAPH_SEPARATOR: return true;
    default: return isWhitespace(c);
    }
}

std::string_view trimSpaceAndFormat(std::string_view text) { return trimWhere(text, isSpaceOrFormat); }

}  // namespace quillmere::text
