#include "core/model/stack/runtime_use.hpp"

#include "core/model/hashing.hpp"

namespace quillmere {

void decodeValue(const json::Node& node, RuntimeUse& out) {
    const auto object = node.object();
    object.required("runtime", out.runtime);
    object.required("version", out.version);
    object.required("file", out.file);
    object.optional("line", out.line);
}

json::Json encodeValue(const RuntimeUse& use) {
    json::ObjectWriter writer;
    writer.put("runtime", use.runtime);
    writer.put("version", use.version);
    writer.put("file", use.file);
    writer.put("line", use.line);
    return writer.done();
}

}  // namespace quillmere

std::size_t std::hash<quillmere::RuntimeUse>::operator()(const quillmere::RuntimeUse& use) const noexcept {
    return quillmere::hashFields(use.runtime, use.version, use.file, use.line);
}
