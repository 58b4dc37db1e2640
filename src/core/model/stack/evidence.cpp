#include "core/model/stack/evidence.hpp"

#include "core/model/hashing.hpp"

namespace quillmere {

std::string Evidence::description() const {
    std::string text = detail + " in " + file;
    if (line) text += ":" + std::to_string(*line);
    return text;
}

void decodeValue(const json::Node& node, Evidence& out) {
    const auto object = node.object();
    object.required("kind", out.kind);
    object.required("detail", out.detail);
    object.required("file", out.file);
    object.optional("line", out.line);
}

json::Json encodeValue(const Evidence& evidence) {
    json::ObjectWriter writer;
    writer.put("kind", evidence.kind);
    writer.put("detail", evidence.detail);
    writer.put("file", evidence.file);
    writer.put("line", evidence.line);
    return writer.done();
}

}  // namespace quillmere

std::size_t std::hash<quillmere::Evidence>::operator()(const quillmere::Evidence& evidence) const noexcept {
    return quillmere::hashFields(evidence.kind, evidence.detail, evidence.file, evidence.line);
}
