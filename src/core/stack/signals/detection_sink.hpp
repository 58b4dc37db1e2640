#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/model/catalogue/signal_kind.hpp"
#include "core/model/service_ref.hpp"

namespace quillmere {

// Where the file readers report what they saw. The detector records evidence and runs the command
// rules; tests use a recording fake.
class DetectionSink {
public:
    virtual ~DetectionSink() = default;

    // Records one piece of evidence for `service`; nothing when there is no service.
    // `file` is repository-relative; `line` is 1-based when known.
    virtual void note(const std::optional<ServiceRef>& service, SignalKind kind, const std::string& detail,
                      const std::string& file, std::optional<int> line) = 0;

    // Runs every command rule over `text`; lines are looked up in `whole`, the file's full text
    // (they differ for a manifest's scripts, where `text` is the script bodies).
    virtual void scanCommands(std::string_view text, std::string_view whole, const std::string& file) = 0;
};

}  // namespace quillmere
