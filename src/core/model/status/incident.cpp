#include "core/model/status/incident.hpp"

namespace quillmere {

bool Incident::isActive(Date moment) const {
    if (resolved) return *resolved > moment;
    if (isMaintenance && scheduledUntil) return started <= moment && *scheduledUntil > moment;
    return started <= moment;
}

bool Incident::overlaps(Date windowStart, Date windowEnd) const {
    if (started > windowEnd) return false;
    return !resolved || *resolved >= windowStart;
}

}  // namespace quillmere
