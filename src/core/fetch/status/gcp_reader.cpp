// The cloud provider's incidents list: one JSON array holding every incident of the recent past,
// open or closed, with its affected products and locations, severity and posted updates. The list
// carries no overall state, so the indicator is the worst impact among the incidents going on now.

#include <curl/curl.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/fetch/status/status_helpers.hpp"
#include "core/fetch/status/status_parser.hpp"
#include "core/model/text/unicode.hpp"

namespace quillmere::StatusParser {

namespace {

using quillmere::json::Json;

struct URLHandleFree {
    void operator()(CURLU* handle) const { curl_url_cleanup(handle); }
};
struct CurlTextFree {
    void operator()(char* text) const { curl_free(text); }
};
using URLHandle = std::unique_ptr<CURLU, URLHandleFree>;

// The address as the transfer library's URL parser reads it; nothing when it is not an absolute
// address. The parser reads C strings, so an embedded NUL refuses the text.
URLHandle parsedURL(std::string_view address, CURLU* base = nullptr) {
    if (address.find('\0') != std::string_view::npos) return nullptr;
    URLHandle url(base != nullptr ? curl_url_dup(base) : curl_url());
    if (!url) return nullptr;
    const std::string text(address);
    if (curl_url_set(url.get(), CURLUPART_URL, text.c_str(), 0) != CURLUE_OK) return nullptr;
    return url;
}

std::optional<std::string> wholeURL(CURLU* url) {
    char* raw = nullptr;
    if (curl_url_get(url, CURLUPART_URL, &raw, 0) != CURLUE_OK || raw == nullptr) return std::nullopt;
    const std::unique_ptr<char, CurlTextFree> owned(raw);
    return std::string(raw);
}

// The incident's page: an absolute "uri" as given, a relative one resolved against the list's own
// address; nothing when neither works.
std::optional<std::string> pageAddress(const std::optional<std::string>& uri, CURLU* base) {
    if (!uri) return std::nullopt;
    if (parsedURL(*uri)) return *uri;
    if (base == nullptr) return std::nullopt;
    const auto resolved = parsedURL(*uri, base);
    if (!resolved) return std::nullopt;
    return wholeURL(resolved.get());
}

// The headline: the first line with text that is not the "**Summary" heading, without its bold
// markers.
std::string title(const std::optional<std::string>& description) {
    std::string_view rest = description ? std::string_view(*description) : std::string_view();
    while (true) {
        const auto lineEnd = rest.find('\n');
        const std::string_view line = text::trimBlanks(rest.substr(0, lineEnd));
        if (!line.empty() && !line.starts_with("**Summary")) {
            std::string headline;
            for (std::size_t at = 0; at < line.size();) {
                if (line.compare(at, 2, "**") == 0) {
                    at += 2;
                } else {
                    headline += line[at++];
                }
            }
            return std::string(text::trimBlanks(headline));
        }
        if (lineEnd == std::string_view::npos) return "Incident";
        rest.remove_prefix(lineEnd + 1);
    }
}

Impact impactOf(const Json& object) {
    const auto statusImpact = textField(object, "status_impact");
    if (statusImpact == "SERVICE_OUTAGE") return Impact::major;
    if (statusImpact == "SERVICE_DISRUPTION") return Impact::minor;
    return textField(object, "severity") == "high" ? Impact::major : Impact::none;
}

std::vector<std::string> locationsOf(const Json& object) {
    std::vector<std::string> locations;
    for (const auto key : {"currently_affected_locations", "previously_affected_locations"}) {
        for (const Json* location : objectsField(object, key)) {
            if (auto id = textField(*location, "id")) locations.push_back(std::move(*id));
        }
    }
    std::ranges::sort(locations);
    locations.erase(std::unique(locations.begin(), locations.end()), locations.end());
    return locations;
}

std::vector<IncidentUpdate> updatesOf(const Json& object) {
    std::vector<IncidentUpdate> updates;
    for (const Json* update : objectsField(object, "updates")) {
        auto time = dateField(*update, "when");
        if (!time) time = dateField(*update, "created");
        if (!time) continue;
        updates.push_back(IncidentUpdate{*time, capitalizedWords(textField(*update, "status").value_or("")),
                                         textField(*update, "text").value_or("")});
    }
    std::ranges::stable_sort(updates, {}, &IncidentUpdate::time);
    return updates;
}

std::optional<Incident> incident(std::string_view vendor, const Json& object, CURLU* base) {
    const auto id = textField(object, "id");
    const auto begin = dateField(object, "begin");
    if (!id || !begin) return std::nullopt;

    std::vector<std::string> components;
    for (const Json* product : objectsField(object, "affected_products")) {
        if (auto name = textField(*product, "title")) components.push_back(std::move(*name));
    }
    return Incident{
        .id = incidentId(vendor, *id),
        .vendor = std::string(vendor),
        .title = title(textField(object, "external_desc")),
        .impact = impactOf(object),
        .started = *begin,
        .resolved = dateField(object, "end"),
        .updated = dateField(object, "modified").value_or(*begin),
        .components = std::move(components),
        .locations = locationsOf(object),
        .updates = updatesOf(object),
        .url = webLink(pageAddress(textField(object, "uri"), base)),
        .isMaintenance = false,
        .scheduledUntil = std::nullopt,
    };
}

}  // namespace

Result<VendorStatus, StatusParseError> gcp(std::string_view vendor, std::string_view url, std::string_view body,
                                           Date now) {
    auto parsed = json(body);
    if (!parsed) return quillmere::Failure{parsed.error()};
    const auto listed = objectList(&*parsed);
    if (!listed) return quillmere::Failure{StatusParseError::notUnderstood("not an incidents list")};

    const URLHandle base = parsedURL(url);
    VendorStatus status;
    status.vendor = std::string(vendor);
    status.understood = true;
    bool anyActive = false;
    for (const Json* element : *listed) {
        auto built = incident(vendor, *element, base.get());
        if (!built) continue;
        if (built->isActive(now)) {
            anyActive = true;
            status.indicator = std::max(status.indicator, built->impact);
        }
        status.incidents.push_back(std::move(*built));
    }
    if (!anyActive) status.description = "No current incidents";
    return status;
}

}  // namespace quillmere::StatusParser
