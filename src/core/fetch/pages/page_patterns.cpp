/*
 * Builds each markup pattern and its element-rule twin once, on first call, and hands out
 * references to the shared copies. Each rule gives an element name, a flag and the closing tags
 * that end it. The flag is true exactly for the elements whose patterns require whitespace or ">"
 * right after the name. Only mdLinkRe has no rule twin.
 */
#include "core/fetch/pages/page_patterns.hpp"

namespace quillmere::PageReaders {

const text::Regex& stripRe() {
    static const text::Regex pattern = text::Regex::builtIn(
        R"(<script[\s\S]*?</script>|<style[\s\S]*?</style>|<nav[\s\S]*?</nav>|<footer[\s\S]*?</footer>)");
    return pattern;
}

const text::Regex& blockRe() {
    // The back-reference \1 ends an element only at its own closing tag, which is why each block
    // rule lists just its own closer.
    static const text::Regex pattern = text::Regex::builtIn(R"(<(h[1-6]|p|li|tr)(?=[\s>])[^>]*>([\s\S]*?)</\1>)");
    return pattern;
}

const text::Regex& mdLinkRe() {
    static const text::Regex pattern = text::Regex::builtIn(R"(\[([^\]]*)\]\([^)]*\))");
    return pattern;
}

const text::Regex& tableRe() {
    static const text::Regex pattern = text::Regex::builtIn(R"(<table[\s\S]*?</table>)");
    return pattern;
}

const text::Regex& rowRe() {
    static const text::Regex pattern = text::Regex::builtIn(R"(<tr(?=[\s>])[^>]*>([\s\S]*?)</tr>)");
    return pattern;
}

const text::Regex& cellRe() {
    static const text::Regex pattern = text::Regex::builtIn(R"(<t[hd](?=[\s>])[^>]*>([\s\S]*?)</t[hd]>)");
    return pattern;
}

const std::vector<ElementRule>& stripRules() {
    static const std::vector<ElementRule> rules{
        {"script", false, {"</script>"}},
        {"style", false, {"</style>"}},
        {"nav", false, {"</nav>"}},
        {"footer", false, {"</footer>"}},
    };
    return rules;
}

const std::vector<ElementRule>& blockRules() {
    static const std::vector<ElementRule> rules{
        {"h1", true, {"</h1>"}}, {"h2", true, {"</h2>"}}, {"h3", true, {"</h3>"}},
        {"h4", true, {"</h4>"}}, {"h5", true, {"</h5>"}}, {"h6", true, {"</h6>"}},
        {"p", true, {"</p>"}},   {"li", true, {"</li>"}}, {"tr", true, {"</tr>"}},
    };
    return rules;
}

const std::vector<ElementRule>& tableRules() {
    static const std::vector<ElementRule> rules{{"table", false, {"</table>"}}};
    return rules;
}

const std::vector<ElementRule>& rowRules() {
    static const std::vector<ElementRule> rules{{"tr", true, {"</tr>"}}};
    return rules;
}

const std::vector<ElementRule>& cellRules() {
    // Either closing tag ends either cell, as "</t[hd]>" does in cellRe, so "<th>a</td>" reads as
    // one cell.
    static const std::vector<ElementRule> rules{
        {"th", true, {"</th>", "</td>"}},
        {"td", true, {"</th>", "</td>"}},
    };
    return rules;
}

}  // namespace quillmere::PageReaders
