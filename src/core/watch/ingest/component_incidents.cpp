#include "core/watch/ingest/component_incidents.hpp"

#include <chrono>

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

// The first open incident made up for this component of the vendor, or null.
Incident* openComponentIncident(WatchState& state, const std::string& vendor, const std::string& name) {
    const std::string idStart = vendor + std::string(componentMark);
    for (auto& [id, incident] : state.incidents) {
        if (incident.vendor == vendor && !incident.resolved && incident.components == std::vector{name} &&
            id.starts_with(idStart)) {
            return &incident;
        }
    }
    return nullptr;
}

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
    for (const ComponentState& component : components) {
        Incident* open = openComponentIncident(state, vendor, component.name);
        if (!isTroubled(component.health)) {
            if (open) *open = open->closed(now);
        } else if (!open) {
            Incident made = componentIncident(vendor, component, now);
            const std::string id = made.id;
            state.incidents.insert_or_assign(id, std::move(made));
        }
    }
}

}  // namespace quillmere
