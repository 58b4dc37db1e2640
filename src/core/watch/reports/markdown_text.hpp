#pragma once

// Text from outside (a vendor's incident and release titles, what a repository's files say, the names the user
// gave) written into a Markdown report so that it reads as exactly itself: on the line it was put on, with none
// of its characters taken for Markdown, and with its writing direction kept to itself so that it cannot turn the
// report's own words around it.
//
//     literal("2*3*4")                      -> "2\*3\*4"
//     literal("Outage\n# Forged")           -> "Outage \# Forged"
//     literal("[x](javascript:alert(1))")   -> "\[x\](javascript:alert(1))"
//     literal("snake_case <b>")             -> "snake_case \<b\>"
//     literal("A\u202E")                    -> "\u2068A\u202E\u202C\u2069"
//     codeSpan("a`b")                       -> "``a`b``"

#include <string>
#include <string_view>

namespace quillmere::Reports {

// The text as literal Markdown on one line: line breaks read as spaces, every mark that could start inline
// syntax (emphasis, code, links, raw HTML, entities, table cells, headings) backslash-escaped, so no link and
// no HTML can come of it. Bidirectional controls are balanced (a closing one without its opening one is dropped,
// an opening one left open is closed at the end) and, when the text has any of them or any right-to-left
// letter, the whole is wrapped in FIRST STRONG ISOLATE … POP DIRECTIONAL ISOLATE.
std::string literal(std::string_view outside);

// The text as one Markdown code span, fenced by more backticks than it holds in a row, on one line and with its
// direction isolated as `literal` does.
std::string codeSpan(std::string_view outside);

}  // namespace quillmere::Reports
