/*
 * Words the verdict's case. reason visits whichever case is held and returns a reference to its
 * sentence, which lives as long as the verdict.
 */
#include "core/model/verdicts/incident_verdict.hpp"

namespace quillmere {

std::string_view IncidentVerdict::word() const {
    if (isAffecting()) return "affecting you";
    if (isNotYou()) return "not you";
    return "might have";
}

const std::string& IncidentVerdict::reason() const {
    return std::visit([](const auto& verdict) -> const std::string& { return verdict.reason; }, value);
}

}  // namespace quillmere
