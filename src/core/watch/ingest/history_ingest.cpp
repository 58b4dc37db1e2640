#include "core/watch/ingest/history_ingest.hpp"

#include <algorithm>
#include <optional>
#include <set>
#include <utility>

#include "core/fetch/status/component_names.hpp"
#include "core/watch/ingest/incident_merge.hpp"
#include "core/watch/ingest/same_event_index.hpp"

namespace quillmere {
namespace {

bool sameLink(const Incident& one, const Incident& other) { return one.url && other.url && *one.url == *other.url; }

bool sameEvent(const Incident& stored, const Incident& incident) {
    if (stored.vendor != incident.vendor || stored.id == incident.id) return false;
    if (sameLink(stored, incident)) return true;
    if (stored.title != incident.title) return false;
    const auto apart = timeBetween(stored.started, incident.started);
    return apart < sameEventSpan && apart > -sameEventSpan;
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

// The component names a title mentions, read with one matcher built for the whole feed.
class TitleComponents {
public:
    explicit TitleComponents(const std::vector<std::string>& names) : names_(names) {}
    std::vector<std::string> of(const std::string& title) {
        if (!matcher_) matcher_.emplace(names_);
        return matcher_->in(title);
    }

private:
    const std::vector<std::string>& names_;
    std::optional<StatusParser::ComponentNames> matcher_;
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

namespace {

// `sameEventElsewhere` through the index: the same answer without going through every stored incident.
std::map<std::string, Incident>::iterator sameEventIndexed(std::map<std::string, Incident>& incidents,
                                                         const SameEventIndex& index, const Incident& incident) {
    if (!index.covers(incident)) return sameEventElsewhere(incidents, incident);
    const auto key = index.first(incident, [&](const std::string& candidate) {
        const auto stored = incidents.find(candidate);
        return stored != incidents.end() && sameEvent(stored->second, incident);
    });
    return key ? incidents.find(*key) : incidents.end();
}

}  // namespace

void foldHistory(WatchState& state, const std::string& vendor, std::vector<Incident> history, bool summaryCurrent) {
    const SummaryView summary = summaryView(state, vendor, summaryCurrent);
    TitleComponents titleComponents(summary.componentNames);
    SameEventIndex index(state.incidents, vendor, sameEventSpan);
    for (Incident& incident : history) {
        if (incident.isMaintenance && summary.listsIncidents) continue;
        if (incident.components.empty()) {
            incident.components = titleComponents.of(incident.title);
        }
        if (endedByOmission(incident, summary)) incident.resolved = incident.updated;
        // The summary and the history name an event by the same code, so a copy under the entry's own id is the
        // event itself; only without one is another id looked for, which a like-titled event could otherwise take.
        const auto copy = state.incidents.contains(incident.id) ? state.incidents.end()
                                                                : sameEventIndexed(state.incidents, index, incident);
        if (copy == state.incidents.end()) {
            const std::string key = incident.id;
            storeMerged(state.incidents, std::move(incident));
            index.update(key, state.incidents.at(key));
        } else if (endsStoredCopy(incident, copy->second, summary)) {
            copy->second = copy->second.closed(*incident.resolved);
            index.update(copy->first, copy->second);
        }
    }
}

}  // namespace quillmere
