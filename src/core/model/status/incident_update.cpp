#include "core/model/status/incident_update.hpp"

#include "core/model/hashing.hpp"

namespace quillmere {

void decodeValue(const json::Node& node, IncidentUpdate& out) {
    const auto object = node.object();
    object.required("time", out.time);
    object.required("stage", out.stage);
    object.required("text", out.text);
}

json::Json encodeValue(const IncidentUpdate& update) {
    json::ObjectWriter writer;
    writer.put("time", update.time);
    writer.put("stage", update.stage);
    writer.put("text", update.text);
    return writer.done();
}

}  // namespace quillmere

std::size_t std::hash<quillmere::IncidentUpdate>::operator()(const quillmere::IncidentUpdate& update) const noexcept {
    return quillmere::hashFields(update.time, update.stage, update.text);
}
