#include "core/model/status/component_state.hpp"

#include "core/model/hashing.hpp"

namespace quillmere {

void decodeValue(const json::Node& node, ComponentState& out) {
    const auto object = node.object();
    object.required("name", out.name);
    object.required("health", out.health);
}

json::Json encodeValue(const ComponentState& state) {
    json::ObjectWriter writer;
    writer.put("name", state.name);
    writer.put("health", state.health);
    return writer.done();
}

}  // namespace quillmere

std::size_t std::hash<quillmere::ComponentState>::operator()(const quillmere::ComponentState& state) const noexcept {
    return quillmere::hashFields(state.name, state.health);
}
