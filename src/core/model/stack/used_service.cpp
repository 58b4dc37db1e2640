#include "core/model/stack/used_service.hpp"

#include "core/model/hashing.hpp"

namespace quillmere {

void decodeValue(const json::Node& node, UsedService& out) {
    const auto object = node.object();
    object.required("service", out.service);
    object.required("regions", out.regions);
    object.optional("feature", out.feature);
    object.required("reliance", out.reliance);
    object.required("dnsOnly", out.dnsOnly);
}

json::Json encodeValue(const UsedService& used) {
    json::ObjectWriter writer;
    writer.put("service", used.service);
    writer.put("regions", used.regions);
    writer.put("feature", used.feature);
    writer.put("reliance", used.reliance);
    writer.put("dnsOnly", used.dnsOnly);
    return writer.done();
}

}  // namespace quillmere

std::size_t std::hash<quillmere::UsedService>::operator()(const quillmere::UsedService& used) const noexcept {
    return quillmere::hashFields(used.service, used.regions, used.feature, used.reliance, used.dnsOnly);
}
