#pragma once

#include <map>
#include <optional>
#include <string>

#include "core/model/status/incident.hpp"

namespace quillmere {

// The incident to store when a source reads one again. A fresh reading that does not start later than the stored
// one (or has nothing stored) is taken whole. One that starts later keeps the stored start, the higher of the two
// impacts and, when it names no components, the stored ones; everything else is the fresh reading's.
Incident mergeIncident(const std::optional<Incident>& stored, Incident fresh);

// Stores under the fresh reading's id its merge with the incident stored there.
void storeMerged(std::map<std::string, Incident>& incidents, Incident fresh);

}  // namespace quillmere
