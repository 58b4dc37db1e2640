#pragma once

#include <string_view>

namespace quillmere::text {

// Whether a text parses as a URL: a URI reference as RFC 3986 writes it, absolute ("https://x.example/a?b#c")
// or relative ("a/b", "#top"). That is, the text is not empty; it holds only the characters a URL may hold
// (letters and digits of ASCII, "-._~", the delimiters ":/?#[]@!$&'()*+,;=" and "%"); every "%" starts an
// escape of two hexadecimal digits; "#" appears at most once; and a ":" standing before the first "/", "?"
// or "#" ends a scheme, which is a letter followed by letters, digits, "+", "-" or ".".
//
// Blanks, quotes, angle brackets, non-ASCII text and a lone "%" make a text that does not parse. This says
// nothing about where an address leads or whether it may be opened: see the http checks for that.
bool parsesAsURL(std::string_view text);

}  // namespace quillmere::text
