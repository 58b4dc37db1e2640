// The hosting platform's own status document: its systems, each with a traffic-light colour, and
// the incidents with their updates. The indicator follows the systems' colours alone.

#include <algorithm>
#include <string>
#include <vector>

#include "core/fetch/status/status_helpers.hpp"
#include "core/fetch/status/status_parser.hpp"

namespace quillmere::StatusParser {

namespace {

using quillmere::json::Json;

ComponentHealth colourHealth(const std::optional<std::string>& colour) {
    if (colour == "green") return ComponentHealth::operational;
    if (colour == "yellow") return ComponentHealth::degraded;
    if (colour == "red") return ComponentHealth::majorOutage;
    return ComponentHealth::unknown;
}

std::vector<IncidentUpdate> updatesOf(const Json& object) {
    std::vector<IncidentUpdate> updates;
    for (const Json* update : objectsField(object, "updates")) {
        const auto time = dateField(*update, "created_at");
        if (!time) continue;
        updates.push_back(IncidentUpdate{*time, capitalizedWords(textField(*update, "update_type").value_or("")),
                                         textField(*update, "contents").value_or("")});
    }
    std::ranges::stable_sort(updates, {}, &IncidentUpdate::time);
    return updates;
}

std::optional<Incident> incident(std::string_view vendor, const Json& object) {
    const Json* id = field(object, "id");
    const auto created = dateField(object, "created_at");
    if (id == nullptr || !created) return std::nullopt;

    const auto lastUpdate = dateField(object, "updated_at");
    std::optional<Date> resolved;
    if (flagField(object, "resolved")) {
        resolved = dateField(object, "resolved_at");
        if (!resolved) resolved = lastUpdate;
    }

    std::vector<std::string> components;
    Impact impact = Impact::minor;
    for (const Json* system : objectsField(object, "systems")) {
        if (auto name = textField(*system, "name")) components.push_back(std::move(*name));
        if (textField(*system, "status") == "red") impact = Impact::major;
    }
    return Incident{
        .id = incidentId(vendor, textForm(*id)),
        .vendor = std::string(vendor),
        .title = textField(object, "title").value_or("Incident"),
        .impact = impact,
        .started = *created,
        .resolved = resolved,
        .updated = lastUpdate.value_or(*created),
        .components = std::move(components),
        .locations = textsField(object, "tags"),
        .updates = updatesOf(object),
        .url = webLink(textField(object, "full_url")),
        .isMaintenance = false,
        .scheduledUntil = std::nullopt,
    };
}

}  // namespace

Result<VendorStatus, StatusParseError> heroku(std::string_view vendor, std::string_view body) {
    auto parsed = json(body);
    if (!parsed) return quillmere::Failure{parsed.error()};
    const Json& document = *parsed;
    const auto systems = objectList(field(document, "status"));
    if (!systems) return quillmere::Failure{StatusParseError::notUnderstood("not Heroku status")};

    VendorStatus status;
    status.vendor = std::string(vendor);
    status.understood = true;
    for (const Json* system : *systems) {
        if (auto name = textField(*system, "system")) {
            status.components.push_back(ComponentState{std::move(*name), colourHealth(textField(*system, "status"))});
        }
    }
    for (const Json* element : objectsField(document, "incidents")) {
        if (auto built = incident(vendor, *element)) status.incidents.push_back(std::move(*built));
    }
    for (const auto& component : status.components) {
        if (component.health == ComponentHealth::majorOutage) {
            status.indicator = Impact::major;
            break;
        }
        if (component.health != ComponentHealth::operational) status.indicator = Impact::minor;
    }
    return status;
}

}  // namespace quillmere::StatusParser
