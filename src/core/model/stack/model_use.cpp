#include "core/model/stack/model_use.hpp"

#include "core/model/hashing.hpp"

namespace quillmere {

void decodeValue(const json::Node& node, ModelUse& out) {
    const auto object = node.object();
    object.required("name", out.name);
    object.required("locations", out.locations);
}

json::Json encodeValue(const ModelUse& use) {
    json::ObjectWriter writer;
    writer.put("name", use.name);
    writer.put("locations", use.locations);
    return writer.done();
}

}  // namespace quillmere

std::size_t std::hash<quillmere::ModelUse>::operator()(const quillmere::ModelUse& use) const noexcept {
    return quillmere::hashFields(use.name, use.locations);
}
