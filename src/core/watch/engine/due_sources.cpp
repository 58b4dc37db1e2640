/*
 * Chooses the sources a pass fetches. pollFloor gives each role a minimum interval, and dueSources
 * raises each source's own poll to that floor before asking isDue.
 */
#include "core/watch/engine/due_sources.hpp"

#include <algorithm>
#include <variant>

namespace quillmere {

double pollFloor(const SourceRole& role, double statusFloor, double releasesFloor) {
    if (std::holds_alternative<SourceRole::Status>(role.value) || std::holds_alternative<SourceRole::History>(role.value))
        return statusFloor;
    if (std::holds_alternative<SourceRole::Changelog>(role.value) || std::holds_alternative<SourceRole::Sdk>(role.value))
        return releasesFloor;
    return 0;
}

std::vector<WatchedSource> dueSources(const std::vector<WatchedSource>& plan, bool force, double statusFloor,
                                      double releasesFloor, const IsDue& isDue) {
    // With force set, isDue is never called.
    if (force) return plan;
    std::vector<WatchedSource> due;
    for (const auto& source : plan) {
        // Example: poll 60 with status floor 300 is asked as 300, and poll 900 stays 900. A floor
        // of 0 leaves the source's own poll.
        if (isDue(source.url, std::max(source.poll, pollFloor(source.role, statusFloor, releasesFloor))))
            due.push_back(source);
    }
    return due;
}

}  // namespace quillmere
