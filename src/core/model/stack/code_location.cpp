#include "core/model/stack/code_location.hpp"

#include "core/model/hashing.hpp"

namespace quillmere {

std::string CodeLocation::description() const { return file + ":" + std::to_string(line); }

void decodeValue(const json::Node& node, CodeLocation& out) {
    const auto object = node.object();
    object.required("file", out.file);
    object.required("line", out.line);
}

json::Json encodeValue(const CodeLocation& location) {
    json::ObjectWriter writer;
    writer.put("file", location.file);
    writer.put("line", location.line);
    return writer.done();
}

}  // namespace quillmere

std::size_t std::hash<quillmere::CodeLocation>::operator()(const quillmere::CodeLocation& location) const noexcept {
    return quillmere::hashFields(location.file, location.line);
}
