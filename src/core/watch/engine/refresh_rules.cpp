#include "core/watch/engine/refresh_rules.hpp"

namespace quillmere {

bool domainNeedsReading(const DomainReport* stored, Date now, bool force) {
    if (force || stored == nullptr || !stored->readAt) return true;
    return timeBetween(*stored->readAt, now) > domainReadEvery;
}

bool endpointNeedsCheck(const std::vector<CheckResult>* history, Date now, bool force) {
    if (force || history == nullptr || history->empty()) return true;
    return timeBetween(history->back().at, now) >= endpointCheckEvery;
}

}  // namespace quillmere
