// A plain status web page, read only for an all-clear sentence. It never reports an outage: a page
// without one of the known sentences is not understood, and its first heading is kept as what it said
// instead ("Partial outage. Elevated error rates on the Payments API."), so that the screens can quote it.

#include <array>
#include <string>

#include "core/fetch/status/status_parser.hpp"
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
    const std::string pageText = text::lowercase(HTML::text(body));
    VendorStatus status;
    status.vendor = std::string(vendor);
    status.listsIncidents = false;
    for (const auto phrase : allClearPhrases) {
        if (pageText.find(phrase) != std::string::npos) {
            status.description = "All systems operational";
            status.understood = true;
            break;
        }
    }
    if (!status.understood) status.description = firstHeadline(body);
    return status;
}

}  // namespace quillmere::StatusParser
