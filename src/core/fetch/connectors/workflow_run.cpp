#include "core/fetch/connectors/workflow_run.hpp"

namespace quillmere {

bool WorkflowRun::failed() const {
    return conclusion == "failure" || conclusion == "timed_out" || conclusion == "startup_failure";
}

}  // namespace quillmere
