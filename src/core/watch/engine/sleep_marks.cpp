#include "core/watch/engine/sleep_marks.hpp"

namespace quillmere {

void markWhileAsleep(WatchState& state, const std::set<std::string>& knownBefore, const DateInterval& slept) {
    for (const auto& [key, incident] : state.incidents) {
        if (knownBefore.contains(key) || !incident.resolved) continue;
        if (incident.started >= slept.start && *incident.resolved <= slept.end) state.whileAsleep.insert(key);
    }
}

}  // namespace quillmere
