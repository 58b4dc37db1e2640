#include "core/watch/ingest/history_ingest.hpp"

#include <set>
#include <utility>

#include "core/fetch/status/status_helpers.hpp"
#include "core/watch/ingest/incident_merge.hpp"

namespace quillmere {
namespace {

bool sameEvent(const Incident& stored, const Incident& incident) {
    if (stored.vendor != incident.vendor || stored.id == incident.id) return false;
    if (stored.url && incident.url && *stored.url == *incident.url) return true;
    if (stored.title != incident.title) return false;
    const auto apart = stored.started > incident.started ? stored.started - incident.started
                                                         : incident.started - stored.started;
    return apart < sameEventSpan;
}

// What the stored status says: the titles of the incidents it lists as open and its component names.
struct SummaryView {
    bool listsIncidents = false;
    std::set<std::string> openTitles;
    std::vector<std::string> componentNames;
};

SummaryView summaryView(const WatchState& state, const std::string& vendor) {
    SummaryView view;
    const auto found = state.statuses.find(vendor);
    if (found == state.statuses.end()) return view;
    const VendorStatus& status = found->second;
    view.listsIncidents = status.listsIncidents;
    for (const Incident& incident : status.incidents) {
        if (!incident.resolved) view.openTitles.insert(incident.title);
    }
    for (const ComponentState& component : status.components) view.componentNames.push_back(component.name);
    return view;
}

// Whether the feed's end of an event closes the copy stored under another id.
bool endsStoredCopy(const Incident& fromFeed, const Incident& stored, const SummaryView& summary) {
    if (!fromFeed.resolved || summary.openTitles.contains(stored.title)) return false;
    const Date end = *fromFeed.resolved;
    return (!stored.resolved || *stored.resolved > end) && end >= stored.started;
}

}  // namespace

std::map<std::string, Incident>::iterator sameEventElsewhere(std::map<std::string, Incident>& incidents,
                                                           const Incident& incident) {
    for (auto at = incidents.begin(); at != incidents.end(); ++at) {
        if (sameEvent(at->second, incident)) return at;
    }
    return incidents.end();
}

void foldHistory(WatchState& state, const std::string& vendor, std::vector<Incident> history) {
    const SummaryView summary = summaryView(state, vendor);
    for (Incident& incident : history) {
        if (incident.isMaintenance && summary.listsIncidents) continue;
        if (incident.components.empty()) {
            incident.components = StatusParser::componentsNamed(incident.title, summary.componentNames);
        }
        if (summary.listsIncidents && !incident.resolved && !summary.openTitles.contains(incident.title)) {
            incident.resolved = incident.updated;
        }
        // The summary and the history name an event by the same code, so a copy under the entry's own id is the
        // event itself; only without one is another id looked for, which a like-titled event could otherwise take.
        const auto copy = state.incidents.contains(incident.id) ? state.incidents.end()
                                                                : sameEventElsewhere(state.incidents, incident);
        if (copy == state.incidents.end()) {
            storeMerged(state.incidents, std::move(incident));
        } else if (endsStoredCopy(incident, copy->second, summary)) {
            copy->second = copy->second.closed(*incident.resolved);
        }
    }
}

}  // namespace quillmere
