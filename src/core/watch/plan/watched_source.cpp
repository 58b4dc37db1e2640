#include "core/watch/plan/watched_source.hpp"

#include "core/model/hashing.hpp"

namespace quillmere {

void decodeValue(const json::Node& node, WatchedSource& out) {
    const auto object = node.object();
    object.required("url", out.url);
    object.required("role", out.role);
    object.required("poll", out.poll);
}

json::Json encodeValue(const WatchedSource& source) {
    json::ObjectWriter writer;
    writer.put("url", source.url);
    writer.put("role", source.role);
    writer.putJson("poll", json::encodeSeconds(source.poll));
    return writer.done();
}

}  // namespace quillmere

std::size_t std::hash<quillmere::WatchedSource>::operator()(const quillmere::WatchedSource& source) const noexcept {
    return quillmere::hashFields(source.url, source.role, source.poll);
}
