#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/watch/plan/source_role.hpp"
#include "core/watch/plan/watched_source.hpp"

namespace quillmere {

// The user's lower bound on a role's poll interval, in seconds: the status floor for status and history
// sources, the releases floor for changelog and SDK release feeds, none (0) for page readers and lifecycle data.
double pollFloor(const SourceRole& role, double statusFloor, double releasesFloor);

// Asks whether a source may be fetched now, polled every `poll` seconds (the fetcher's rules).
using IsDue = std::function<bool(const std::string& url, double poll)>;

// The sources of the plan a pass fetches, in plan order: every one when `force` is set; otherwise those `isDue`
// accepts, each asked with the larger of its own poll and its role's floor.
std::vector<WatchedSource> dueSources(const std::vector<WatchedSource>& plan, bool force, double statusFloor,
                                      double releasesFloor, const IsDue& isDue);

}  // namespace quillmere
