// A plain status web page, read only for an all-clear sentence. It never reports an outage: a page
// without one of the known sentences is not understood, and its first heading is kept as what it said
// instead ("Partial outage. Elevated error rates on the Payments API."), so that the screens can quote it.
//
// Only the page's own wording counts. Scripts, styles, templates, noscript fallbacks and comments are not
// shown as the page's text: a single-page status page ships every sentence it may ever show in its scripts,
// the all-clear among them, and a page may keep its calm banner commented out. Their end tags close them as a
// browser reads them, "</script >" too.
//
// And an all-clear counts only when nothing the page says before it names trouble: a banner reading "Partial
// outage", "Service disruption" or "Under maintenance", whether it is a heading or a plain <div> and whether a
// heading with the site's name stands above it, outweighs what a resolved past incident lower down says
// ("... and all systems are operational"). Only wording that names trouble going on now counts, not the
// words "incident" or "maintenance" alone: calm pages carry "Incident history" and "Maintenance" links and
// "... whenever we create, update or resolve an incident" above their banner.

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

// Wording that says the vendor is not all well now: an outage, a degradation or disruption, maintenance under
// way, an incident being investigated. The page text it is searched in is lower-cased.
const text::Regex& troubleWording() {
    static const text::Regex pattern = text::Regex::builtIn(
        R"(\b(?:outages?|degraded|degradation|disruptions?|disrupted|investigating)\b)"
        R"(|\bunder\s+maintenance\b|\bmaintenance\s+(?:is\s+)?(?:currently\s+)?(?:in\s+progress|underway)\b)"
        R"(|\bexperiencing\s+(?:\w+\s+)?issues\b)");
    return pattern;
}

// Where the page text's first all-clear phrase starts; none when it has none.
std::optional<std::size_t> firstAllClear(std::string_view pageText) {
    std::optional<std::size_t> first;
    for (const auto phrase : allClearPhrases) {
        const std::size_t at = pageText.find(phrase);
        if (at != std::string_view::npos && (!first || at < *first)) first = at;
    }
    return first;
}

// Whether the page says all is well: it shows an all-clear phrase, and what it says before the first one
// names no trouble.
bool saysAllClear(std::string_view pageText) {
    const auto allClear = firstAllClear(pageText);
    return allClear && !troubleWording().search(pageText.substr(0, *allClear));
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
    VendorStatus status;
    status.vendor = std::string(vendor);
    status.listsIncidents = false;
    if (saysAllClear(pageText)) {
        status.description = "All systems operational";
        status.understood = true;
    }
    if (!status.understood) status.description = firstHeadline(shown);
    return status;
}

}  // namespace quillmere::StatusParser
