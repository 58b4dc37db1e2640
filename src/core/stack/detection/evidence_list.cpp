#include "core/stack/detection/evidence_list.hpp"

#include <algorithm>
#include <iterator>
#include <utility>

namespace quillmere {
namespace {

bool isEnv(const Evidence& held) { return held.kind == SignalKind::env; }

bool holdsKind(const std::vector<Evidence>& evidence, SignalKind kind) {
    return std::any_of(evidence.begin(), evidence.end(), [kind](const Evidence& held) { return held.kind == kind; });
}

}  // namespace

bool takesEvidenceOf(const std::vector<Evidence>& evidence, SignalKind kind) {
    if (evidence.size() < evidencePerFinding) return true;
    return kind != SignalKind::env && !holdsKind(evidence, kind) && std::any_of(evidence.begin(), evidence.end(), isEnv);
}

bool addEvidence(std::vector<Evidence>& evidence, Evidence piece) {
    if (!takesEvidenceOf(evidence, piece.kind)) return false;
    const bool repeated = std::any_of(evidence.begin(), evidence.end(), [&piece](const Evidence& held) {
        return held.detail == piece.detail && held.file == piece.file;
    });
    if (repeated) return false;
    if (holdsKind(evidence, piece.kind)) {
        evidence.push_back(std::move(piece));
        return true;
    }
    if (evidence.size() >= evidencePerFinding) {
        // Full of evidence with environment pieces at its end: the last of them makes room.
        const auto lastEnv = std::find_if(evidence.rbegin(), evidence.rend(), isEnv);
        evidence.erase(std::next(lastEnv).base());
    }
    const auto firstEnv = std::find_if(evidence.begin(), evidence.end(), isEnv);
    evidence.insert(firstEnv, std::move(piece));
    return true;
}

}  // namespace quillmere
