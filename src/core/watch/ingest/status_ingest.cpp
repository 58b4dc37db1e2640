#include "core/watch/ingest/status_ingest.hpp"

#include <utility>

#include "core/watch/ingest/component_incidents.hpp"
#include "core/watch/ingest/incident_merge.hpp"

namespace quillmere {
namespace {

// Whether it closed any. A vendor's incidents are stored under ids that begin with the vendor id and ":" (every
// status reader, the component incidents and the sample data make them so), so only that run of ids is visited,
// not every stored incident for every status source.
bool closeOmitted(WatchState& state, const std::string& vendor, const std::vector<Incident>& listed, Date now) {
    std::set<std::string> listedIDs;
    for (const Incident& incident : listed) listedIDs.insert(incident.id);
    const std::string prefix = vendor + ":";
    bool closed = false;
    for (auto it = state.incidents.lower_bound(prefix); it != state.incidents.end() && it->first.starts_with(prefix);
         ++it) {
        auto& [id, incident] = *it;
        if (incident.vendor != vendor || incident.resolved || listedIDs.contains(id) || incident.started >= now) {
            continue;
        }
        incident = incident.closed(omissionClose(incident, now));
        closed = true;
    }
    return closed;
}

}  // namespace

const std::set<std::string>& listsOnlyOpen() {
    static const std::set<std::string> kinds{"statuspage", "slack", "heroku", "aws-health"};
    return kinds;
}

bool listsPast(const std::string& kind) { return kind == "rss" || kind == "atom" || kind == "gcp-incidents"; }

Date omissionClose(const Incident& incident, Date now) {
    if (incident.isMaintenance && incident.scheduledUntil && *incident.scheduledUntil <= now) {
        return *incident.scheduledUntil;
    }
    return now;
}

bool speaksForAllOpen(const std::string& kind, const VendorStatus& status) {
    return status.listsIncidents && listsOnlyOpen().contains(kind);
}

void foldStatus(WatchState& state, const StatusReading& reading, Date now) {
    const VendorStatus& status = reading.status;
    state.statuses.insert_or_assign(reading.vendor, status);
    for (const Incident& incident : status.incidents) storeMerged(state.incidents, incident);
    if (speaksForAllOpen(reading.kind, status)) closeOmitted(state, reading.vendor, status.incidents, now);
    if (status.listsIncidents || reading.hasHistory) return;
    foldComponentStates(state, reading.vendor, status.components, now);
}

bool confirmStatus(WatchState& state, const std::string& vendor, const std::string& kind, Date now) {
    const auto stored = state.statuses.find(vendor);
    if (stored == state.statuses.end() || !speaksForAllOpen(kind, stored->second)) return false;
    const std::vector<Incident> listed = stored->second.incidents;
    return closeOmitted(state, vendor, listed, now);
}

}  // namespace quillmere
