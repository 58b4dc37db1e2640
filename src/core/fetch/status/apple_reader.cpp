// The developer system status: a small script whose payload is one JSON object listing the
// developer services, each with its recent and upcoming events. Every named service is a component
// whose health follows its last open event; every event is an incident.

#include <algorithm>
#include <string>
#include <vector>

#include "core/fetch/status/epoch_seconds.hpp"
#include "core/fetch/status/status_helpers.hpp"
#include "core/fetch/status/status_parser.hpp"
#include "core/model/text/unicode.hpp"

namespace quillmere::StatusParser {

namespace {

using quillmere::json::Json;

// Every event links to the public status page; the events carry no address of their own.
constexpr std::string_view statusPage = "https://developer.apple.com/system-status/";

StatusParseError notTheScript() { return StatusParseError::notUnderstood("not Apple's status script"); }

// A JSON number of milliseconds since 1970 as seconds; none for anything else.
std::optional<double> epochSeconds(const Json* value) {
    if (value == nullptr || !value->is_number()) return std::nullopt;
    const double seconds = value->get<double>() / 1000.0;
    if (!dateFromEpochSeconds(seconds)) return std::nullopt;
    return seconds;
}

// The message and the note on who is affected, those present, joined with one space.
std::string updateText(const Json& event) {
    std::vector<std::string> parts;
    if (auto message = textField(event, "message")) parts.push_back(std::move(*message));
    if (auto affected = textField(event, "usersAffected")) parts.push_back(std::move(*affected));
    if (parts.size() == 2) return parts[0] + " " + parts[1];
    return parts.empty() ? std::string() : parts[0];
}

struct EventReading {
    Incident incident;
    // The health the event gives its service while it is open; none when closed or upcoming.
    std::optional<ComponentHealth> openHealth;
};

EventReading readEvent(std::string_view vendor, const std::string& service, const Json& event) {
    const std::string type = textField(event, "statusType").value_or("");
    const std::string status = text::lowercase(textField(event, "eventStatus").value_or(""));
    const double startSeconds = epochSeconds(field(event, "epochStartDate")).value_or(distantPastSeconds);
    const Date start = dateFromSeconds(startSeconds);
    std::optional<Date> end;
    if (const auto seconds = epochSeconds(field(event, "epochEndDate"))) end = dateFromSeconds(*seconds);

    const bool maintenance = type == "Maintenance";
    const bool outage = type == "Outage";
    const bool closed = status == "resolved" || status == "completed";
    const bool upcoming = status == "upcoming";

    std::optional<ComponentHealth> openHealth;
    if (!closed && !upcoming) {
        openHealth = maintenance ? ComponentHealth::maintenance
                     : outage    ? ComponentHealth::majorOutage
                                 : ComponentHealth::degraded;
    }

    const Json* messageId = field(event, "messageId");
    const std::string identifier =
        messageId != nullptr ? textForm(*messageId) : service + "-" + secondsText(startSeconds);

    Incident incident{
        .id = incidentId(vendor, identifier),
        .vendor = std::string(vendor),
        .title = service + ": " + (type.empty() ? std::string("Issue") : type),
        .impact = maintenance ? Impact::maintenance : outage ? Impact::major : Impact::minor,
        .started = start,
        .resolved = closed ? std::optional<Date>(end.value_or(start)) : std::nullopt,
        .updated = end.value_or(start),
        .components = {service},
        .locations = {},
        .updates = {IncidentUpdate{start, capitalizedWords(status), updateText(event)}},
        .url = std::string(statusPage),
        .isMaintenance = maintenance,
        .scheduledUntil = maintenance ? end : std::nullopt,
    };
    return EventReading{std::move(incident), openHealth};
}

}  // namespace

Result<VendorStatus, StatusParseError> apple(std::string_view vendor, std::string_view body) {
    // The object sits inside a function call; whatever wraps it is ignored.
    const auto open = body.find('{');
    const auto close = body.rfind('}');
    if (open == std::string_view::npos || close == std::string_view::npos || close < open) {
        return quillmere::Failure{notTheScript()};
    }
    auto parsed = json(body.substr(open, close - open + 1));
    if (!parsed) return quillmere::Failure{parsed.error()};
    const Json& document = *parsed;
    const auto services = objectList(field(document, "services"));
    if (!services) return quillmere::Failure{notTheScript()};

    VendorStatus status;
    status.vendor = std::string(vendor);
    status.understood = true;
    for (const Json* service : *services) {
        const auto name = textField(*service, "serviceName");
        if (!name) continue;
        ComponentHealth health = ComponentHealth::operational;
        for (const Json* event : objectsField(*service, "events")) {
            auto reading = readEvent(vendor, *name, *event);
            if (reading.openHealth) health = *reading.openHealth;
            if (!reading.incident.resolved && !reading.incident.isMaintenance) {
                status.indicator = std::max(status.indicator, reading.incident.impact);
            }
            status.incidents.push_back(std::move(reading.incident));
        }
        status.components.push_back(ComponentState{*name, health});
    }
    return status;
}

}  // namespace quillmere::StatusParser
