// The chat service's own status document: one overall status word ("ok" when all is well) and the
// active incidents with their notes.

#include <algorithm>
#include <string>
#include <vector>

#include "core/fetch/status/status_parser.hpp"

namespace quillmere::StatusParser {

namespace {

using quillmere::json::Json;

// Only "outage" is major and only "notice" is none; any other word, or no type at all, counts as
// minor.
Impact impactOf(const std::optional<std::string>& type) {
    if (type == "outage") return Impact::major;
    if (type == "notice") return Impact::none;
    return Impact::minor;
}

std::optional<Incident> incident(std::string_view vendor, const Json& object) {
    const Json* id = field(object, "id");
    const auto created = dateField(object, "date_created");
    // The caller drops an entry that has no id or no readable creation date, and keeps the rest.
    if (id == nullptr || !created) return std::nullopt;

    const auto lastUpdate = dateField(object, "date_updated");
    // The incident is closed only when its status is exactly "resolved"; its end is then
    // date_updated, which may itself be absent.
    const bool closed = textField(object, "status") == "resolved";
    std::vector<IncidentUpdate> updates;
    // Notes stay in the order the document gives them.
    for (const Json* note : objectsField(object, "notes")) {
        // A note without a readable creation date is dropped, and each kept update has empty stage
        // text.
        if (const auto time = dateField(*note, "date_created")) {
            updates.push_back(IncidentUpdate{*time, "", textField(*note, "body").value_or("")});
        }
    }
    return Incident{
        .id = incidentId(vendor, textForm(*id)),
        .vendor = std::string(vendor),
        .title = textField(object, "title").value_or("Incident"),
        .impact = impactOf(textField(object, "type")),
        .started = *created,
        .resolved = closed ? lastUpdate : std::nullopt,
        .updated = lastUpdate.value_or(*created),
        .components = textsField(object, "services"),
        .locations = {},
        .updates = std::move(updates),
        .url = webLink(textField(object, "url")),
        .isMaintenance = false,
        .scheduledUntil = std::nullopt,
    };
}

}  // namespace

Result<VendorStatus, StatusParseError> slack(std::string_view vendor, std::string_view body) {
    auto parsed = json(body);
    if (!parsed) return quillmere::Failure{parsed.error()};
    const Json& document = *parsed;
    const auto overall = textField(document, "status");
    // A document without a string "status" is not this service's shape, even if it is valid JSON.
    if (!overall) return quillmere::Failure{StatusParseError::notUnderstood("not Slack status")};

    VendorStatus status;
    status.vendor = std::string(vendor);
    status.understood = true;
    for (const Json* element : objectsField(document, "active_incidents")) {
        if (auto built = incident(vendor, *element)) status.incidents.push_back(std::move(*built));
    }
    // "ok" gives none even when incidents are listed. Another word with no usable incidents still
    // gives minor. Otherwise the indicator is the highest impact by Impact's ordering.
    if (*overall == "ok") {
        status.indicator = Impact::none;
    } else if (status.incidents.empty()) {
        status.indicator = Impact::minor;
    } else {
        for (const auto& built : status.incidents) status.indicator = std::max(status.indicator, built.impact);
    }
    return status;
}

}  // namespace quillmere::StatusParser
