#include "core/model/stack/package_use.hpp"

#include "core/model/hashing.hpp"
#include "core/model/sem_ver.hpp"

namespace quillmere {

std::optional<std::string> PackageUse::version() const {
    if (resolved) return resolved;
    if (declared) return SemVer::stripRange(*declared);
    return std::nullopt;
}

void decodeValue(const json::Node& node, PackageUse& out) {
    const auto object = node.object();
    object.required("ecosystem", out.ecosystem);
    object.required("name", out.name);
    object.optional("declared", out.declared);
    object.optional("resolved", out.resolved);
    object.required("file", out.file);
}

json::Json encodeValue(const PackageUse& use) {
    json::ObjectWriter writer;
    writer.put("ecosystem", use.ecosystem);
    writer.put("name", use.name);
    writer.put("declared", use.declared);
    writer.put("resolved", use.resolved);
    writer.put("file", use.file);
    return writer.done();
}

}  // namespace quillmere

std::size_t std::hash<quillmere::PackageUse>::operator()(const quillmere::PackageUse& use) const noexcept {
    return quillmere::hashFields(use.ecosystem, use.name, use.declared, use.resolved, use.file);
}
