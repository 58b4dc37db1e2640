#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <tuple>

#include "core/model/coding/fields.hpp"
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

    // Keys are the field names; "conclusion" and "url" are left out when absent.
    static constexpr auto fields = std::tuple{
        json::field("name", &WorkflowRun::name),
        json::field("conclusion", &WorkflowRun::conclusion),
        json::field("started", &WorkflowRun::started),
        json::field("ended", &WorkflowRun::ended),
        json::field("url", &WorkflowRun::url),
    };

    friend bool operator==(const WorkflowRun&, const WorkflowRun&) = default;
};

}  // namespace quillmere

template <>
struct std::hash<quillmere::WorkflowRun> : quillmere::FieldsHash<quillmere::WorkflowRun> {};
