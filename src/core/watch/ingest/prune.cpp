#include "core/watch/ingest/prune.hpp"

#include <algorithm>
#include <functional>
#include <iterator>
#include <set>
#include <string>
#include <string_view>

namespace quillmere {
namespace {

constexpr std::string_view incidentItemPrefix = "incident:";

bool hasFeedStatus(const Catalogue& catalogue, const std::string& vendorID) {
    const Vendor* vendor = catalogue.vendor(vendorID);
    return vendor && (vendor->status.kind == "rss" || vendor->status.kind == "atom");
}

// Times are compared against moments before `now` rather than subtracted from it, and those moments stop at the
// earliest time there is, so far dates cannot overflow.
// Returns whether it closed any.
bool closeQuietIncidents(WatchState& state, const Catalogue& catalogue, Date now) {
    bool closed = false;
    for (auto& [id, incident] : state.incidents) {
        if (incident.resolved) continue;
        const Date lastSign = std::max(incident.updated, incident.scheduledUntil.value_or(incident.updated));
        if (lastSign < movedBy(now, -staleIncidentAge)) {
            incident = incident.closed(incident.updated);
            closed = true;
        }
    }
    for (auto& [id, incident] : state.incidents) {
        if (incident.resolved || incident.updated >= movedBy(now, -feedIncidentAge)) continue;
        if (hasFeedStatus(catalogue, incident.vendor)) {
            incident = incident.closed(incident.updated + feedIncidentAge);
            closed = true;
        }
    }
    return closed;
}

using IncidentKeys = std::set<std::string_view, std::less<>>;

// The keys of the kept incidents, as views into the state's own keys.
IncidentKeys incidentKeys(const WatchState& state) {
    IncidentKeys keys;
    for (const auto& entry : state.incidents) keys.insert(keys.end(), std::string_view(entry.first));
    return keys;
}

// An incident item's id is "incident:" + app + ":" + incident id, and both may hold ":"; the id is the incident's
// when some ":" in it is followed by the key of a kept incident. The pieces are looked up as views, never copied.
bool namesKeptIncident(std::string_view itemID, const IncidentKeys& kept) {
    for (auto colon = itemID.find(':'); colon != std::string_view::npos; colon = itemID.find(':', colon + 1)) {
        if (kept.contains(itemID.substr(colon + 1))) return true;
    }
    return false;
}

// Returns whether it dropped any.
bool pruneNotified(WatchState& state) {
    std::size_t dropped = std::erase_if(state.notified, [](const std::string& id) { return id.size() > notifiedIDLimit; });
    const IncidentKeys kept = incidentKeys(state);
    dropped += std::erase_if(state.notified, [&](const std::string& id) {
        return id.starts_with(incidentItemPrefix) && !namesKeptIncident(id, kept);
    });
    if (state.notified.size() > notifiedKept) {
        dropped +=
            std::erase_if(state.notified, [](const std::string& id) { return !id.starts_with(incidentItemPrefix); });
    }
    return dropped > 0;
}

}  // namespace

bool pruneState(WatchState& state, const Catalogue& catalogue, int historyDays, Date now) {
    const Date cutOff = movedBy(now, -std::chrono::days(historyDays));
    bool changed = closeQuietIncidents(state, catalogue, now);
    std::size_t dropped =
        std::erase_if(state.incidents, [&](const auto& entry) { return entry.second.resolved.value_or(now) < cutOff; });
    dropped += std::erase_if(state.whileAsleep, [&](const std::string& id) { return !state.incidents.contains(id); });
    for (auto& [key, results] : state.checks) {
        dropped += std::erase_if(results, [&](const CheckResult& result) { return result.at < cutOff; });
    }
    if (pruneNotified(state)) changed = true;
    return changed || dropped > 0;
}

}  // namespace quillmere
