#include "core/watch/state/check_result.hpp"

#include "core/model/hashing.hpp"

namespace quillmere {

void decodeValue(const json::Node& node, CheckResult& out) {
    const auto object = node.object();
    object.required("at", out.at);
    object.required("ok", out.ok);
    object.optional("status", out.status);
    object.required("milliseconds", out.milliseconds);
    object.optional("from", out.from);
    object.optional("count", out.count);
}

json::Json encodeValue(const CheckResult& result) {
    json::ObjectWriter writer;
    writer.put("at", result.at);
    writer.put("ok", result.ok);
    writer.put("status", result.status);
    writer.put("milliseconds", result.milliseconds);
    writer.put("from", result.from);
    writer.put("count", result.count);
    return writer.done();
}

}  // namespace quillmere

std::size_t std::hash<quillmere::CheckResult>::operator()(const quillmere::CheckResult& result) const noexcept {
    return quillmere::hashFields(result.at, result.ok, result.status, result.milliseconds, result.from, result.count);
}
