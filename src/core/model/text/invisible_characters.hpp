#pragma once

// Characters that show as nothing, or as mere space, where a token or key is pasted: they go unseen and make the
// secret fail later. By Unicode general category (ICU), so every script's spaces and marks are covered.
//
//     isInvisible(U'\u200B')                     -> true   (zero-width space, a format character)
//     isInvisible(U'\u2028')                     -> true   (line separator)
//     isInvisible(U'\uFE0F')                     -> true   (variation selector, a default ignorable mark)
//     isInvisible(U'\u00E9')                     -> false
//     trimInvisible("\uFEFF rk_live_1\u200B\n")  -> "rk_live_1"
//     trimInvisible("rk_live_1\uFE0F\u3164")      -> "rk_live_1"
//     trimInvisible("rk\u200Blive")               -> "rk\u200Blive"     (only the ends)

#include <string_view>

namespace quillmere::text {

// White space (the White_Space property: spaces of every width, tabs, line breaks, U+0085, U+2028, U+2029),
// format characters (general category Cf: zero-width space and joiners, the byte order mark, the soft hyphen,
// direction marks), every control character (Cc), every separator (Zs, Zl, Zp), every default ignorable code
// point (variation selectors, the combining grapheme joiner, Hangul fillers) and the blank braille pattern.
bool isInvisible(char32_t c);
// The text without the invisible characters at its ends, so that whatever invisible character is left lies inside.
std::string_view trimInvisible(std::string_view text);

}  // namespace quillmere::text
