#include "core/watch/overview/kept_verdicts.hpp"

#include <algorithm>
#include <variant>

namespace quillmere::KeptVerdicts {

namespace {

const IncidentVerdict* keptFor(const WatchState& state, const IncidentAssessment& assessment) {
    if (!state.verdicts) return nullptr;
    const auto incident = state.verdicts->find(assessment.incident.id);
    if (incident == state.verdicts->end()) return nullptr;
    const auto app = incident->second.find(assessment.app);
    return app == incident->second.end() ? nullptr : &app->second;
}

}  // namespace

bool fromEvidence(const IncidentAssessment& assessment) {
    return assessment.verdict.isAffecting() || (assessment.verdict.isNotYou() && !assessment.touched.empty());
}

IncidentAssessment withKept(IncidentAssessment fresh, const WatchState& state) {
    if (!std::holds_alternative<IncidentVerdict::MightHave>(fresh.verdict.value)) return fresh;
    if (const IncidentVerdict* kept = keptFor(state, fresh)) fresh.verdict = *kept;
    return fresh;
}

namespace {

bool keptAlready(const WatchState& state, const IncidentAssessment& assessment) {
    const IncidentVerdict* kept = keptFor(state, assessment);
    return kept != nullptr && *kept == assessment.verdict;
}

}  // namespace

bool anyToKeep(const WatchState& state, const std::vector<IncidentAssessment>& incidents) {
    return std::any_of(incidents.begin(), incidents.end(), [&state](const IncidentAssessment& assessment) {
        return fromEvidence(assessment) && !keptAlready(state, assessment);
    });
}

bool keep(WatchState& state, const std::vector<IncidentAssessment>& incidents) {
    bool changed = false;
    for (const IncidentAssessment& assessment : incidents) {
        if (!fromEvidence(assessment) || keptAlready(state, assessment)) continue;
        if (!state.verdicts) state.verdicts.emplace();
        (*state.verdicts)[assessment.incident.id][assessment.app] = assessment.verdict;
        changed = true;
    }
    return changed;
}

bool prune(WatchState& state) {
    if (!state.verdicts) return false;
    const auto dropped = std::erase_if(
        *state.verdicts, [&state](const auto& entry) { return !state.incidents.contains(entry.first); });
    if (state.verdicts->empty()) state.verdicts.reset();
    return dropped > 0;
}

}  // namespace quillmere::KeptVerdicts
