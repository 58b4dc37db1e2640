#include "core/stack/detection/evidence_list.hpp"

#include <algorithm>
#include <utility>

namespace quillmere {

bool addEvidence(std::vector<Evidence>& evidence, Evidence piece) {
    if (evidence.size() >= evidencePerFinding) return false;
    const bool repeated = std::any_of(evidence.begin(), evidence.end(), [&piece](const Evidence& held) {
        return held.detail == piece.detail && held.file == piece.file;
    });
    if (repeated) return false;
    const bool kindPresent =
        std::any_of(evidence.begin(), evidence.end(), [&piece](const Evidence& held) { return held.kind == piece.kind; });
    if (kindPresent) {
        evidence.push_back(std::move(piece));
        return true;
    }
    const auto firstEnv = std::find_if(evidence.begin(), evidence.end(),
                                       [](const Evidence& held) { return held.kind == SignalKind::env; });
    evidence.insert(firstEnv, std::move(piece));
    return true;
}

}  // namespace quillmere
