// A plain status web page, read only for an all-clear sentence. It never reports an outage: a page
// without one of the known sentences is not understood, and its first heading is kept as what it said
// instead ("Partial outage. Elevated error rates on the Payments API."), so that the screens can quote it.
//
// Only the page's own wording counts. Scripts, styles, templates, noscript fallbacks and comments are not
// shown as the page's text: a single-page status page ships every sentence it may ever show in its scripts,
// the all-clear among them, and a page may keep its calm banner commented out. Their end tags close them as a
// browser reads them, "</script >" too. And a page whose first heading names an outage, a degradation or
// maintenance is not all clear, whatever a resolved past incident further down says ("... and all systems are
// operational").

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "core/fetch/pages/element_scan.hpp"
#include "core/fetch/status/status_parser.hpp"
#include "core/model/text/ascii.hpp"
#include "core/model/text/html.hpp"
#include "core/model/text/regex.hpp"
#include "core/model/text/unicode.hpp"

namespace quillmere::StatusParser {

namespace {

constexpr std::array<std::string_view, 4> allClearPhrases{
    "all systems operational",
    "all services are online",
    "all systems are operational",
    "all services operational",
};

// A headline is quoted, not a whole page: this many characters at most.
constexpr std::size_t headlineLimit = 200;

const text::Regex& heading() {
    static const text::Regex pattern = text::Regex::builtIn(R"((?is)<h[1-3]\b[^>]*>(.*?)</h[1-3]\s*>)");
    return pattern;
}

// Elements whose content is not the page's wording, with everything inside them.
const std::vector<PageReaders::ElementRule>& unshownRules() {
    static const std::vector<PageReaders::ElementRule> rules{
        {"script", true, {"</script"}, true},
        {"style", true, {"</style"}, true},
        {"template", true, {"</template"}, true},
        {"noscript", true, {"</noscript"}, true},
        {"!--", false, {"-->", "--!>"}},
    };
    return rules;
}

// The page without its script, style, template and noscript elements (in any letter case) and comments.
std::string shownMarkup(std::string_view body) {
    std::string shown;
    shown.reserve(body.size());
    std::size_t copied = 0;
    for (const auto& match : PageReaders::scanElements(text::asciiLowercase(body), unshownRules())) {
        shown.append(body.substr(copied, match.start - copied));
        shown.push_back(' ');
        copied = match.end;
    }
    shown.append(body.substr(copied));
    return shown;
}

// A heading that says the vendor is not all well: an outage, a degradation or maintenance.
const text::Regex& troubleWord() {
    static const text::Regex pattern = text::Regex::builtIn(R"((?i)\b(?:outages?|degraded|degradation|maintenance)\b)");
    return pattern;
}

// The text of the page's first heading that says something; none when it has none.
std::optional<std::string> firstHeadline(std::string_view body) {
    std::optional<std::string> found;
    heading().forEachMatch(body, [&found](const text::Match& match) {
        std::string said = HTML::text(match.group(1));
        if (said.empty()) return true;
        if (text::graphemeCount(said) > headlineLimit) said = std::string(text::graphemePrefix(said, headlineLimit)) + "\u2026";
        found = std::move(said);
        return false;
    });
    return found;
}

}  // namespace

Result<VendorStatus, StatusParseError> page(std::string_view vendor, std::string_view body) {
    const std::string shown = shownMarkup(body);
    const std::string pageText = text::lowercase(HTML::text(shown));
    const std::optional<std::string> headline = firstHeadline(shown);
    VendorStatus status;
    status.vendor = std::string(vendor);
    status.listsIncidents = false;
    // A first heading that names trouble outweighs an all-clear anywhere else on the page.
    const bool troubled = headline && troubleWord().search(*headline);
    for (const auto phrase : allClearPhrases) {
        if (!troubled && pageText.find(phrase) != std::string::npos) {
            status.description = "All systems operational";
            status.understood = true;
            break;
        }
    }
    if (!status.understood) status.description = headline;
    return status;
}

}  // namespace quillmere::StatusParser
