// Status posts published as an RSS or Atom feed. A post is closed when it says so, or once a day has
// passed since it last changed; the feed is troubled while any post is open.

#include <chrono>
#include <string>

#include "core/fetch/feeds/feed_parser.hpp"
#include "core/fetch/status/status_parser.hpp"
#include "core/model/text/html.hpp"
#include "core/model/text/regex.hpp"
#include "core/model/text/unicode.hpp"

namespace quillmere::StatusParser {

namespace {

// A post left without a closing word counts as over this long after its last change.
constexpr std::chrono::seconds quietPeriod{86'400};

// "resolved" and "mitigated" only as words of their own: an "unresolved" problem or an
// "unmitigated" outage is still going on.
const text::Regex& closingWord() {
    static const text::Regex pattern = text::Regex::builtIn(R"(\b(?:resolved|mitigated)\b)");
    return pattern;
}

// Whether the lower-cased post text says the problem is over.
bool saysClosed(const std::string& postText) {
    return closingWord().search(postText) || postText.find("has been fixed") != std::string::npos;
}

std::optional<Incident> incident(std::string_view vendor, const FeedEntry& entry, Date now) {
    const auto start = entry.published ? entry.published : entry.updated;
    if (!start) return std::nullopt;
    const Date last = entry.updated.value_or(*start);
    const std::string body = HTML::text(entry.html);
    const std::string postText = text::lowercase(entry.title + " " + body);

    std::optional<Date> resolved;
    if (saysClosed(postText)) {
        resolved = last;
    } else if (timeBetween(last, now) > quietPeriod) {
        resolved = movedBy(last, quietPeriod);
    }
    return Incident{
        .id = incidentId(vendor, entry.id),
        .vendor = std::string(vendor),
        .title = entry.title,
        .impact = Impact::minor,
        .started = *start,
        .resolved = resolved,
        .updated = last,
        .components = {},
        .locations = {},
        .updates = {IncidentUpdate{last, "", body}},
        .url = webLink(entry.link),
        .isMaintenance = false,
        .scheduledUntil = std::nullopt,
    };
}

}  // namespace

Result<VendorStatus, StatusParseError> feed(std::string_view vendor, std::string_view body, Date now) {
    VendorStatus status;
    status.vendor = std::string(vendor);
    // What answered in place of a feed (an HTML page, a challenge page) says nothing of how the vendor is doing, and
    // neither do the posts before an error in the XML: those after it, open ones among them, are lost.
    const FeedParser::FeedDocument document = FeedParser::read(body);
    status.understood = document.readWhole();
    if (!status.understood) return status;
    for (const auto& entry : document.entries) {
        auto built = incident(vendor, entry, now);
        if (!built) continue;
        if (!built->resolved) status.indicator = Impact::minor;
        status.incidents.push_back(std::move(*built));
    }
    return status;
}

}  // namespace quillmere::StatusParser
