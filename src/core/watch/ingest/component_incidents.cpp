#include "core/watch/ingest/component_incidents.hpp"

#include <chrono>
#include <map>
#include <optional>
#include <set>

namespace quillmere {
namespace {

constexpr std::string_view componentMark = ":component:";

std::string_view troubleWord(ComponentHealth health) {
    switch (health) {
        case ComponentHealth::majorOutage: return "outage";
        case ComponentHealth::maintenance: return "maintenance";
        default: return "degraded";
    }
}

bool isTroubled(ComponentHealth health) {
    return health != ComponentHealth::operational && health != ComponentHealth::unknown;
}

// The open incidents made up for the vendor's components, by component name, each name's in key order: a
// component's open incident is looked up by its name, not searched for among every stored incident.
class OpenComponentIncidents {
public:
    OpenComponentIncidents(const WatchState& state, const std::string& vendor)
        : idStart_(vendor + std::string(componentMark)), vendor_(vendor) {
        for (const auto& [id, incident] : state.incidents) note(id, incident);
    }

    // The key of the first open incident of the component, if any.
    const std::string* first(const std::string& name) const {
        const auto found = byName_.find(name);
        return found == byName_.end() || found->second.empty() ? nullptr : &*found->second.begin();
    }

    // The incident under `id` is about to change: it is no longer counted until noted again.
    void forget(const std::string& id, const Incident& incident) {
        if (const auto name = componentOf(id, incident)) byName_[*name].erase(id);
    }
    void note(const std::string& id, const Incident& incident) {
        if (const auto name = componentOf(id, incident)) byName_[*name].insert(id);
    }

private:
    // The one component an open incident made up for the vendor is about.
    std::optional<std::string> componentOf(const std::string& id, const Incident& incident) const {
        if (incident.vendor != vendor_ || incident.resolved || incident.components.size() != 1 ||
            !id.starts_with(idStart_)) {
            return std::nullopt;
        }
        return incident.components.front();
    }

    std::string idStart_;
    std::string vendor_;
    std::map<std::string, std::set<std::string>> byName_;
};

}  // namespace

Incident componentIncident(const std::string& vendor, const ComponentState& component, Date now) {
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(now.time_since_epoch()).count();
    Incident made;
    made.id = vendor + std::string(componentMark) + component.name + ":" + std::to_string(seconds);
    made.vendor = vendor;
    made.title = component.name + ": " + std::string(troubleWord(component.health));
    made.impact = component.health == ComponentHealth::majorOutage ? Impact::major : Impact::minor;
    made.started = now;
    made.updated = now;
    made.components = {component.name};
    made.isMaintenance = component.health == ComponentHealth::maintenance;
    return made;
}

void foldComponentStates(WatchState& state, const std::string& vendor, const std::vector<ComponentState>& components,
                         Date now) {
    OpenComponentIncidents open(state, vendor);
    for (const ComponentState& component : components) {
        const std::string* openID = open.first(component.name);
        if (!isTroubled(component.health)) {
            if (!openID) continue;
            const std::string id = *openID;
            Incident& incident = state.incidents.at(id);
            open.forget(id, incident);
            incident = incident.closed(now);
            open.note(id, incident);
        } else if (!openID) {
            Incident made = componentIncident(vendor, component, now);
            const std::string id = made.id;
            if (const auto replaced = state.incidents.find(id); replaced != state.incidents.end()) {
                open.forget(id, replaced->second);
            }
            open.note(id, made);
            state.incidents.insert_or_assign(id, std::move(made));
        }
    }
}

}  // namespace quillmere
