#include "core/watch/ingest/incident_merge.hpp"

#include <algorithm>
#include <utility>

namespace quillmere {

Incident mergeIncident(const std::optional<Incident>& stored, Incident fresh) {
    if (!stored || stored->started >= fresh.started) return fresh;
    fresh.started = stored->started;
    fresh.impact = std::max(stored->impact, fresh.impact);
    if (fresh.components.empty()) fresh.components = stored->components;
    return fresh;
}

void storeMerged(std::map<std::string, Incident>& incidents, Incident fresh) {
    const auto stored = incidents.find(fresh.id);
    if (stored != incidents.end()) {
        stored->second = mergeIncident(stored->second, std::move(fresh));
        return;
    }
    std::string id = fresh.id;
    incidents.emplace(std::move(id), std::move(fresh));
}

}  // namespace quillmere
