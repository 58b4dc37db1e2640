#include "core/model/verdicts/incident_reach.hpp"

#include <algorithm>

namespace quillmere::IncidentReach {

namespace {

bool touches(const IncidentAssessment& assessment, const ServiceRef& service) {
    return std::find(assessment.touched.begin(), assessment.touched.end(), service) != assessment.touched.end();
}

}  // namespace

bool reachesApp(const IncidentAssessment& assessment) {
    if (assessment.incident.isMaintenance || assessment.verdict.isNotYou()) return false;
    return assessment.verdict.isAffecting() || assessment.componentsKnown;
}

bool reachesService(const IncidentAssessment& assessment, const ServiceRef& service) {
    return reachesApp(assessment) && touches(assessment, service);
}

bool reachesNow(const IncidentAssessment& assessment, Date now) {
    return reachesApp(assessment) && assessment.incident.isActive(now);
}

bool openNow(const IncidentAssessment& assessment, Date now) {
    return !assessment.incident.isMaintenance && !assessment.verdict.isNotYou() && assessment.incident.isActive(now);
}

bool openOn(const IncidentAssessment& assessment, const ServiceRef& service, Date now) {
    return openNow(assessment, now) && touches(assessment, service);
}

}  // namespace quillmere::IncidentReach
