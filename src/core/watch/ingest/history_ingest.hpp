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
// status. `summaryCurrent` says that status was read in this same pass from a source that lists only the open
// incidents, so that what it does not list has ended.
//   - when the status lists incidents, its maintenances come from there and the feed's are skipped;
//   - an incident naming no components gets the stored status's component names its title mentions;
//   - an entry ends only on what says so: its own updates (the reader's end), or a current status that lists
//     neither its id nor a like-titled or like-linked open incident (it ended at its last update). A stale status,
//     a renamed title or a title match never ends one;
//   - an entry stored under its own id is merged there; otherwise one stored under another id for the same event
//     joins it and the entry is not stored again. The entry's end closes such a copy only when both carry the same
//     link, the copy started by then, is open or ended later, and a current status does not list it as open;
//   - anything else is stored as it is.
void foldHistory(WatchState& state, const std::string& vendor, std::vector<Incident> history,
                 bool summaryCurrent = false);

}  // namespace quillmere
