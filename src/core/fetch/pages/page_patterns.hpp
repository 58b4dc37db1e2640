#pragma once

// The patterns page markup is read by, each with its twin for the linear element scan (element_scan.hpp).
// The scan gives exactly the matches of the pattern (an element ends at the first closing tag after its
// opening tag) without the quadratic time the pattern takes on pages full of unclosed tags; the patterns
// stay as the definition the scan is checked against.

#include <vector>

#include "core/fetch/pages/element_scan.hpp"
#include "core/model/text/regex.hpp"

namespace quillmere::PageReaders {

// Script, style, navigation and footer elements with everything inside them.
const text::Regex& stripRe();
// One block: group 1 the element name (h1 to h6, p, li or tr), group 2 its inner markup.
const text::Regex& blockRe();
// A Markdown link; group 1 its text.
const text::Regex& mdLinkRe();
// One table, up to the first closing table tag.
const text::Regex& tableRe();
// One table row; group 1 its inner markup.
const text::Regex& rowRe();
// One header or data cell; group 1 its inner markup.
const text::Regex& cellRe();

// Rules giving the matches of stripRe, blockRe (rule name = group 1, inner = group 2), tableRe, rowRe and
// cellRe (inner = group 1).
const std::vector<ElementRule>& stripRules();
const std::vector<ElementRule>& blockRules();
const std::vector<ElementRule>& tableRules();
const std::vector<ElementRule>& rowRules();
const std::vector<ElementRule>& cellRules();

}  // namespace quillmere::PageReaders
