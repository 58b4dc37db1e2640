#pragma once

// Markup to one line of plain text, the way every reader of outside pages and feeds strips it.
//
// `text`: every tag ("<...>") becomes a space (the text between tags, also of scripts and styles,
// stays), then "&nbsp;", "&#160;", "&amp;", "&#x27;", "&#39;", "&rsquo;" and "&quot;" are decoded in
// that order, then every other decimal or hexadecimal character reference ("&#8217;", "&#x2019;";
// one that numbers no character becomes U+FFFD), every run of white space (line ends and no-break
// spaces included) becomes one space, and spaces and tabs are trimmed from both ends:
//     "<p>Fixed&nbsp;the <b>crash</b></p>\n"  ->  "Fixed the crash"
//
// `readable`: `text`, then these sixteen entities decoded in order, without collapsing or trimming
// again: "&nbsp;" and "&#160;" (space), "&amp;", "&#x27;", "&#39;", "&rsquo;", "&lsquo;", "&apos;"
// (straight apostrophe), "&quot;", "&ldquo;", "&rdquo;" (straight double quote), "&lt;", "&gt;",
// "&mdash;", "&ndash;", "&hellip;":
//     "a &lt;b&gt; c"  ->  "a <b> c"  (the decoded tag stays)
//
// Because "&amp;" is decoded before the entities after it, an escaped entity is decoded twice:
// "&amp;quot;" ends as a double quote.

#include <string>
#include <string_view>

namespace quillmere::HTML {

std::string text(std::string_view markup);
std::string readable(std::string_view markup);

}  // namespace quillmere::HTML
