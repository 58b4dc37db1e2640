#include "core/fetch/connectors/workflow_run.hpp"

#include "core/model/hashing.hpp"

namespace quillmere {

bool WorkflowRun::failed() const {
    return conclusion == "failure" || conclusion == "timed_out" || conclusion == "startup_failure";
}

void decodeValue(const json::Node& node, WorkflowRun& out) {
    const auto object = node.object();
    object.required("name", out.name);
    object.optional("conclusion", out.conclusion);
    object.required("started", out.started);
    object.required("ended", out.ended);
    object.optional("url", out.url);
}

json::Json encodeValue(const WorkflowRun& run) {
    json::ObjectWriter writer;
    writer.put("name", run.name);
    writer.put("conclusion", run.conclusion);
    writer.put("started", run.started);
    writer.put("ended", run.ended);
    writer.put("url", run.url);
    return writer.done();
}

}  // namespace quillmere

std::size_t std::hash<quillmere::WorkflowRun>::operator()(const quillmere::WorkflowRun& run) const noexcept {
    return quillmere::hashFields(run.name, run.conclusion, run.started, run.ended, run.url);
}
