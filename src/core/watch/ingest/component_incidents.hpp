#pragma once

#include <string>
#include <vector>

#include "core/model/date.hpp"
#include "core/model/status/component_state.hpp"
#include "core/model/status/incident.hpp"
#include "core/watch/state/watch_state.hpp"

namespace quillmere {

// A vendor that publishes component states and no incidents gets one made-up incident per troubled component,
// opened when the component leaves operational and closed when it is back (or unknown).

// The incident opened for a troubled component at `now`: id vendor + ":component:" + name + ":" + whole seconds since
// 1970; titled the name, ": " and "outage", "maintenance" or "degraded"; major impact for an outage, minor otherwise.
Incident componentIncident(const std::string& vendor, const ComponentState& component, Date now);

// Opens an incident for each troubled component that has no open one, and closes at `now` the open incident of each
// component that is operational or unknown again. A component that stays troubled keeps its incident unchanged,
// whatever its trouble has become.
void foldComponentStates(WatchState& state, const std::string& vendor, const std::vector<ComponentState>& components,
                         Date now);

}  // namespace quillmere
