#include "core/watch/ingest/history_ingest.hpp"

#include <algorithm>
#include <utility>

#include "core/fetch/status/status_helpers.hpp"
#include "core/watch/ingest/incident_merge.hpp"

namespace quillmere {
namespace {

bool sameLink(const Incident& one, const Incident& other) { return one.url && other.url && *one.url == *other.url; }

bool sameEvent(const Incident& stored, const Incident& incident) {
    if (stored.vendor != incident.vendor || stored.id == incident.id) return false;
    if (sameLink(stored, incident)) return true;
    if (stored.title != incident.title) return false;
    const auto apart = stored.started > incident.started ? stored.started - incident.started
                                                         : incident.started - stored.started;
    return apart < sameEventSpan;
}

// What the stored status says: the incidents it lists as open and its component names, and whether it was read in
// this pass.
struct SummaryView {
    bool listsIncidents = false;
    bool current = false;
    std::vector<Incident> open;
    std::vector<std::string> componentNames;

    // A current status that lists incidents: what it leaves out has ended.
    bool speaksForAll() const { return current && listsIncidents; }

    bool listsAsOpen(const Incident& incident) const {
        return std::any_of(open.begin(), open.end(), [&incident](const Incident& listed) {
            return listed.id == incident.id || sameEvent(listed, incident);
        });
    }
};

SummaryView summaryView(const WatchState& state, const std::string& vendor, bool current) {
    SummaryView view;
    const auto found = state.statuses.find(vendor);
    if (found == state.statuses.end()) return view;
    const VendorStatus& status = found->second;
    view.listsIncidents = status.listsIncidents;
    view.current = current;
    for (const Incident& incident : status.incidents) {
        if (!incident.resolved) view.open.push_back(incident);
    }
    for (const ComponentState& component : status.components) view.componentNames.push_back(component.name);
    return view;
}

// A history entry still open that a current status no longer lists has ended at its last update.
bool endedByOmission(const Incident& fromFeed, const SummaryView& summary) {
    return summary.speaksForAll() && !fromFeed.resolved && !fromFeed.isMaintenance && !summary.listsAsOpen(fromFeed);
}

// Whether the feed's end of an event closes the copy stored under another id: only a copy with the same link is
// surely the same event, and a current status that lists the copy as open outweighs the feed.
bool endsStoredCopy(const Incident& fromFeed, const Incident& stored, const SummaryView& summary) {
    if (!fromFeed.resolved || !sameLink(fromFeed, stored)) return false;
    if (summary.current && summary.listsAsOpen(stored)) return false;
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

void foldHistory(WatchState& state, const std::string& vendor, std::vector<Incident> history, bool summaryCurrent) {
    const SummaryView summary = summaryView(state, vendor, summaryCurrent);
    for (Incident& incident : history) {
        if (incident.isMaintenance && summary.listsIncidents) continue;
        if (incident.components.empty()) {
            incident.components = StatusParser::componentsNamed(incident.title, summary.componentNames);
        }
        if (endedByOmission(incident, summary)) incident.resolved = incident.updated;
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
