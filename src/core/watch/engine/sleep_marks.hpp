#pragma once

#include <set>
#include <string>

#include "core/model/date_interval.hpp"
#include "core/watch/state/watch_state.hpp"

namespace quillmere {

// Marks the incidents that came and went while the computer slept: every incident of the state not among
// `knownBefore` (the incident keys before the pass) that is resolved, started at or after the sleep began and
// was resolved at or before it ended. Their keys join `state.whileAsleep`; nothing else changes.
void markWhileAsleep(WatchState& state, const std::set<std::string>& knownBefore, const DateInterval& slept);

}  // namespace quillmere
