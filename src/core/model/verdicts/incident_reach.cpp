#include "core/model/verdicts/incident_reach.hpp"

#include <algorithm>

namespace quillmere::IncidentReach {

bool reachesApp(const IncidentAssessment& assessment) {
    if (assessment.incident.isMaintenance || assessment.verdict.isNotYou()) return false;
    return assessment.verdict.isAffecting() || assessment.componentsKnown;
}

bool reachesService(const IncidentAssessment& assessment, const ServiceRef& service) {
    return reachesApp(assessment) &&
           std::find(assessment.touched.begin(), assessment.touched.end(), service) != assessment.touched.end();
}

bool reachesNow(const IncidentAssessment& assessment, Date now) {
    return reachesApp(assessment) && assessment.incident.isActive(now);
}

}  // namespace quillmere::IncidentReach
