#pragma once

#include <map>
#include <optional>
#include <string>

#include "core/model/status/incident.hpp"

namespace quillmere {

// Of two copies of one incident, the one that speaks last: the later `updated`; between copies updated at the same
// moment the closed one, then a fixed order of their own texts, so that the choice never depends on which copy
// was read first.
const Incident& newerCopy(const Incident& one, const Incident& other);

// The incident to store when a source reads one again: nothing stored takes the fresh reading whole; otherwise the
// two copies are joined field by field, so that neither loses what only it knows (a summary gives the start to
// the second with components and impact, a history feed the same incident to the minute with neither):
//   - the earliest `started`, the latest `updated` and the higher impact;
//   - the components and the locations of both, each name once;
//   - the updates of both, oldest first, each once;
//   - the link and the planned end from the newer copy when it has one, else from the other; a maintenance when
//     either copy says so;
//   - the title and whether it has ended as the newer copy says (an incident the newer copy lists as open is open
//     again); when both copies say it ended, the earlier end.
// Joining is symmetric: merging either copy into the other gives the same incident.
Incident mergeIncident(const std::optional<Incident>& stored, Incident fresh);

// Stores under the fresh reading's id its merge with the incident stored there.
void storeMerged(std::map<std::string, Incident>& incidents, Incident fresh);

}  // namespace quillmere
