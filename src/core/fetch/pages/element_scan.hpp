#pragma once

// Finds elements in page markup the way a lazy pattern of the shape
//
//     <(p|li)(?=[\s>])[^>]*>([\s\S]*?)</\1>
//
// finds them (every match, left to right, without overlap), but in linear time. Run as a regular
// expression, each opening tag that is never closed makes the engine read to the end of the page, so a
// page of many unclosed paragraphs (HTML lets authors leave out "</p>" and "</li>") takes quadratic time.
// Here, for each opening tag, the first closing tag after it is looked up from a remembered position, and
// an opening tag with no closing tag after it is passed over at once.
//
//     scanElements("<p>a<li>b</li></p>", {{"p", true, {"</p>"}}, {"li", true, {"</li>"}}})
//         -> one match: the paragraph, inner "a<li>b</li>"
//
// A rule may also take its closers as end tags the way a browser reads them, so that "</script >" and
// "</script\n>" close a script as "</script>" does:
//
//     scanElements("<script>a</script >b", {{"script", true, {"</script"}, true}})
//         -> one match: the script, inner "a", ending just after "</script >"

#include <cstddef>
#include <string_view>
#include <vector>

namespace quillmere::PageReaders {

// One kind of element.
struct ElementRule {
    // The element opens with "<" and this name, case-sensitive.
    std::string_view name;
    // Whether the name must be followed by white space or ">" and the opening tag runs to the next ">"
    // (as "(?=[\s>])[^>]*>"); otherwise the inner text starts right after the name.
    bool wholeTag = true;
    // The element ends at the first of these found after its opening tag.
    std::vector<std::string_view> closers;
    // Whether a closer is the start of an end tag ("</script"): it counts only where white space, "/" or ">"
    // follows it (or the text ends), and the element then runs to the next ">" (or the end of the text).
    // Otherwise a closer ends the element just after itself.
    bool endTagClosers = false;
};

// One element found: byte offsets into the scanned text.
struct ElementMatch {
    std::size_t start = 0;       // at "<"
    std::size_t end = 0;         // just after the closing tag
    std::size_t innerStart = 0;  // just after the opening tag
    std::size_t innerEnd = 0;    // at the closing tag
    std::size_t rule = 0;        // index of the rule that matched

    friend bool operator==(const ElementMatch&, const ElementMatch&) = default;
};

// Every element, left to right, without overlap. At one position the rules are tried in order and the first
// that gives a whole element wins. Text that is not valid UTF-8 has no elements.
std::vector<ElementMatch> scanElements(std::string_view text, const std::vector<ElementRule>& rules);

}  // namespace quillmere::PageReaders
