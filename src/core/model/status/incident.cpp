#include "core/model/status/incident.hpp"

#include "core/model/hashing.hpp"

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

void decodeValue(const json::Node& node, Incident& out) {
    const auto object = node.object();
    object.required("id", out.id);
    object.required("vendor", out.vendor);
    object.required("title", out.title);
    object.required("impact", out.impact);
    object.required("started", out.started);
    object.optional("resolved", out.resolved);
    object.required("updated", out.updated);
    object.required("components", out.components);
    object.required("locations", out.locations);
    object.required("updates", out.updates);
    object.optional("url", out.url);
    object.required("isMaintenance", out.isMaintenance);
    object.optional("scheduledUntil", out.scheduledUntil);
}

json::Json encodeValue(const Incident& incident) {
    json::ObjectWriter writer;
    writer.put("id", incident.id);
    writer.put("vendor", incident.vendor);
    writer.put("title", incident.title);
    writer.put("impact", incident.impact);
    writer.put("started", incident.started);
    writer.put("resolved", incident.resolved);
    writer.put("updated", incident.updated);
    writer.put("components", incident.components);
    writer.put("locations", incident.locations);
    writer.put("updates", incident.updates);
    writer.put("url", incident.url);
    writer.put("isMaintenance", incident.isMaintenance);
    writer.put("scheduledUntil", incident.scheduledUntil);
    return writer.done();
}

}  // namespace quillmere

std::size_t std::hash<quillmere::Incident>::operator()(const quillmere::Incident& incident) const noexcept {
    return quillmere::hashFields(incident.id, incident.vendor, incident.title, incident.impact, incident.started,
                                 incident.resolved, incident.updated, incident.components, incident.locations,
                                 incident.updates, incident.url, incident.isMaintenance, incident.scheduledUntil);
}
