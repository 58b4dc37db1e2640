#include "core/stack/detection/detection_recorder.hpp"

#include "core/stack/detection/command_scan.hpp"
#include "core/stack/detection/evidence_list.hpp"

namespace quillmere {

void DetectionRecorder::note(const std::optional<ServiceRef>& service, SignalKind kind, const std::string& detail,
                             const std::string& file, std::optional<int> line) {
    if (!service) return;
    const auto found = state_.findings.find(*service);
    if (found == state_.findings.end()) {
        state_.findings.emplace(*service, Finding{*service, {Evidence{kind, detail, file, line}}});
        state_.serviceOrder.push_back(*service);
        return;
    }
    auto& evidence = found->second.evidence;
    if (!takesEvidenceOf(evidence, kind)) return;  // the common case for a busy service: copy nothing
    addEvidence(evidence, Evidence{kind, detail, file, line});
}

void DetectionRecorder::scanCommands(std::string_view text, std::string_view whole, const std::string& file) {
    for (const auto& hit : commandHits(rules_, text, whole)) note(hit.service, SignalKind::commands, hit.detail, file, hit.line);
}

}  // namespace quillmere
