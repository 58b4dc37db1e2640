#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

#include "core/model/coding/json.hpp"
#include "core/model/date.hpp"

namespace quillmere {

// One workflow run (an automated job of the app's repository on the source-hosting service), as the
// workflow-runs connector keeps it.
struct WorkflowRun {
    // The workflow's name; "Workflow" when the answer gave none.
    std::string name;
    // The service's conclusion word ("success", "failure", "cancelled"...); absent while the run is going on.
    std::optional<std::string> conclusion;
    Date started{};
    // When the run last changed; never earlier than `started`.
    Date ended{};
    // The run's page on the service.
    std::optional<std::string> url;

    // Whether the conclusion is one of the failing ones: "failure", "timed_out" or "startup_failure".
    // A run without a conclusion has not failed.
    bool failed() const;

    friend bool operator==(const WorkflowRun&, const WorkflowRun&) = default;
};

// Keys are the field names; "conclusion" and "url" are left out when absent.
void decodeValue(const json::Node& node, WorkflowRun& out);
json::Json encodeValue(const WorkflowRun& run);

}  // namespace quillmere

template <>
struct std::hash<quillmere::WorkflowRun> {
    std::size_t operator()(const quillmere::WorkflowRun& run) const noexcept;
};
