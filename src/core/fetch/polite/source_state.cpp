#include "core/fetch/polite/source_state.hpp"

namespace quillmere {

void decodeValue(const json::Node& node, SourceState& out) {
    const auto object = node.object();
    object.optional("etag", out.etag);
    object.optional("lastModified", out.lastModified);
    object.optional("lastAttempt", out.lastAttempt);
    object.optional("lastSuccess", out.lastSuccess);
    object.optional("lastChanged", out.lastChanged);
    object.optional("bodyHash", out.bodyHash);
    object.required("failures", out.failures);
    object.optional("lastError", out.lastError);
    object.optional("notBefore", out.notBefore);
    object.optional("maxAge", out.maxAge);
    object.optional("lastWireBytes", out.lastWireBytes);
}

json::Json encodeValue(const SourceState& state) {
    json::ObjectWriter writer;
    writer.put("etag", state.etag);
    writer.put("lastModified", state.lastModified);
    writer.put("lastAttempt", state.lastAttempt);
    writer.put("lastSuccess", state.lastSuccess);
    writer.put("lastChanged", state.lastChanged);
    writer.put("bodyHash", state.bodyHash);
    writer.put("failures", state.failures);
    writer.put("lastError", state.lastError);
    writer.put("notBefore", state.notBefore);
    if (state.maxAge) writer.putJson("maxAge", json::encodeSeconds(*state.maxAge));
    writer.put("lastWireBytes", state.lastWireBytes);
    return writer.done();
}

}  // namespace quillmere
