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

Incident Incident::closed(Date moment) const {
    Incident copy = *this;
    copy.resolved = moment;
    copy.updated = moment;
    return copy;
}

}  // namespace quillmere

namespace quillmere {

// The one instantiation of Incident's coding; the header declares it extern.
template void decodeValue<Incident>(const json::Node&, Incident&);
template json::Json encodeValue<Incident>(const Incident&);

}  // namespace quillmere
