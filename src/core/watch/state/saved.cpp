#include "core/watch/state/saved.hpp"

namespace quillmere {

void decodeValue(const json::Node& node, Saved& out) {
    const auto object = node.object();
    object.required("version", out.version);
    object.required("apps", out.apps);
    object.required("watch", out.watch);
    object.required("sources", out.sources);
    object.required("bytesByDay", out.bytesByDay);
}

json::Json encodeValue(const Saved& saved) {
    json::ObjectWriter writer;
    writer.put("version", saved.version);
    writer.put("apps", saved.apps);
    writer.put("watch", saved.watch);
    writer.put("sources", saved.sources);
    writer.put("bytesByDay", saved.bytesByDay);
    return writer.done();
}

}  // namespace quillmere
