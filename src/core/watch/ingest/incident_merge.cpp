#include "core/watch/ingest/incident_merge.hpp"

#include <algorithm>
#include <tuple>
#include <utility>
#include <vector>

namespace quillmere {
namespace {

// Both lists' names, each once: the fuller list first in its own order, then what only the other names. Which
// list leads depends on the lists alone, never on their order as arguments.
std::vector<std::string> namesOfBoth(const std::vector<std::string>& one, const std::vector<std::string>& other) {
    const bool oneLeads = one.size() != other.size() ? one.size() > other.size() : one <= other;
    const auto& lead = oneLeads ? one : other;
    const auto& rest = oneLeads ? other : one;
    std::vector<std::string> names;
    for (const auto* list : {&lead, &rest}) {
        for (const auto& name : *list) {
            if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
        }
    }
    return names;
}

bool postedBefore(const IncidentUpdate& a, const IncidentUpdate& b) {
    return std::tie(a.time, a.stage, a.text) < std::tie(b.time, b.stage, b.text);
}

std::vector<IncidentUpdate> updatesOfBoth(const std::vector<IncidentUpdate>& one,
                                          const std::vector<IncidentUpdate>& other) {
    std::vector<IncidentUpdate> updates(one);
    updates.insert(updates.end(), other.begin(), other.end());
    std::sort(updates.begin(), updates.end(), postedBefore);
    updates.erase(std::unique(updates.begin(), updates.end()), updates.end());
    return updates;
}

template <typename T>
std::optional<T> preferring(const std::optional<T>& newer, const std::optional<T>& older) {
    return newer ? newer : older;
}

// What decides between two copies updated at the same moment, in order: closed ahead of open, then their texts.
auto tieOrder(const Incident& copy) {
    return std::tie(copy.resolved, copy.title, copy.url, copy.scheduledUntil, copy.isMaintenance);
}

}  // namespace

const Incident& newerCopy(const Incident& one, const Incident& other) {
    if (one.updated != other.updated) return one.updated > other.updated ? one : other;
    if (one.resolved.has_value() != other.resolved.has_value()) return one.resolved ? one : other;
    return tieOrder(one) >= tieOrder(other) ? one : other;
}

Incident mergeIncident(const std::optional<Incident>& stored, Incident fresh) {
    if (!stored) return fresh;
    const Incident& newer = newerCopy(*stored, fresh);
    const Incident& older = &newer == &fresh ? *stored : fresh;

    Incident merged;
    merged.id = fresh.id;
    merged.vendor = newer.vendor;
    merged.title = newer.title;
    merged.impact = std::max(stored->impact, fresh.impact);
    merged.started = std::min(stored->started, fresh.started);
    merged.resolved = newer.resolved;
    // Both say it ended: the earlier end is the one known first hand (a later one is an upper bound, such as the
    // moment a summary was found no longer listing it).
    if (newer.resolved && older.resolved) merged.resolved = std::min(*newer.resolved, *older.resolved);
    merged.updated = newer.updated;
    merged.components = namesOfBoth(stored->components, fresh.components);
    merged.locations = namesOfBoth(stored->locations, fresh.locations);
    merged.updates = updatesOfBoth(stored->updates, fresh.updates);
    merged.url = preferring(newer.url, older.url);
    merged.isMaintenance = stored->isMaintenance || fresh.isMaintenance;
    merged.scheduledUntil = preferring(newer.scheduledUntil, older.scheduledUntil);
    return merged;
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
