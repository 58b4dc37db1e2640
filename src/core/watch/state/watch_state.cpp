#include "core/watch/state/watch_state.hpp"

namespace quillmere {

void decodeValue(const json::Node& node, WatchState& out) {
    const auto object = node.object();
    object.required("statuses", out.statuses);
    object.required("incidents", out.incidents);
    object.required("whileAsleep", out.whileAsleep);
    object.required("changes", out.changes);
    object.required("readerEntries", out.readerEntries);
    object.required("retirements", out.retirements);
    object.required("lifecycles", out.lifecycles);
    object.required("domains", out.domains);
    object.required("checks", out.checks);
    object.required("failing", out.failing);
    object.optional("lastTick", out.lastTick);
    object.optional("lastGood", out.lastGood);
    object.required("offline", out.offline);
    object.required("notified", out.notified);
}

json::Json encodeValue(const WatchState& state) {
    json::ObjectWriter writer;
    writer.put("statuses", state.statuses);
    writer.put("incidents", state.incidents);
    writer.put("whileAsleep", state.whileAsleep);
    writer.put("changes", state.changes);
    writer.put("readerEntries", state.readerEntries);
    writer.put("retirements", state.retirements);
    writer.put("lifecycles", state.lifecycles);
    writer.put("domains", state.domains);
    writer.put("checks", state.checks);
    writer.put("failing", state.failing);
    writer.put("lastTick", state.lastTick);
    writer.put("lastGood", state.lastGood);
    writer.put("offline", state.offline);
    writer.put("notified", state.notified);
    return writer.done();
}

}  // namespace quillmere
