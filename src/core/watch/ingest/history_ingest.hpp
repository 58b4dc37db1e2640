#pragma once

#include <chrono>
#include <map>
#include <string>
#include <vector>

#include "core/model/status/incident.hpp"
#include "core/watch/state/watch_state.hpp"

namespace quillmere {

// Two readings of the same event under different ids start less than this apart when they share a title.
inline constexpr std::chrono::seconds sameEventSpan{86'400};

// The first stored incident (in key order) that is `incident` under another id: the same vendor, and the same link
// (both present), or the same title with starts less than a day apart. End of the map when there is none.
std::map<std::string, Incident>::iterator sameEventElsewhere(std::map<std::string, Incident>& incidents,
                                                           const Incident& incident);

// Folds the incidents of a vendor's hosted status page history feed in, in feed order, against the vendor's stored
// status (its open incidents' titles and its component names):
//   - when that status lists incidents, its maintenances come from there and the feed's are skipped, and an open
//     incident of the feed that the status no longer lists as open has ended at its last update;
//   - an incident naming no components gets the stored status's component names its title mentions;
//   - an incident stored under another id for the same event is not stored again: the feed's end closes it (when
//     the status does not list it as open, it is open or ended later, and it started by then);
//   - anything else is merged with what is stored under its id.
void foldHistory(WatchState& state, const std::string& vendor, std::vector<Incident> history);

}  // namespace quillmere
