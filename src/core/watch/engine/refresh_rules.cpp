#include "core/watch/engine/refresh_rules.hpp"

namespace quillmere {

bool domainNeedsReading(const DomainReport* stored, Date now, bool force) {
    if (force || stored == nullptr || !stored->readAt) return true;
    // A reading "after now" was stamped by a clock that ran ahead: its age is unknown.
    return *stored->readAt > now || timeBetween(*stored->readAt, now) > domainReadEvery;
}

bool endpointNeedsCheck(const std::vector<CheckResult>* history, Date now, bool force) {
    if (force || history == nullptr || history->empty()) return true;
    return history->back().at > now || timeBetween(history->back().at, now) >= endpointCheckEvery;
}

}  // namespace quillmere
