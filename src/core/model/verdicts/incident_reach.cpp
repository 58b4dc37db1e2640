#include "core/model/verdicts/incident_reach.hpp"

#include <algorithm>

namespace quillmere::IncidentReach {

namespace {

bool touches(const IncidentAssessment& assessment, const ServiceRef& service) {
    return std::find(assessment.touched.begin(), assessment.touched.end(), service) != assessment.touched.end();
}

}  // namespace

bool runningNow(const IncidentAssessment& assessment, Date now) {
    return assessment.incident.isActive(now) && !openWhenLastRead(assessment);
}

std::optional<Date> endAsRead(const IncidentAssessment& assessment) {
    if (assessment.incident.resolved) return assessment.incident.resolved;
    return assessment.readUntil;
}

bool ranDuring(const IncidentAssessment& assessment, Date from, Date to, Date now) {
    const Incident& incident = assessment.incident;
    return incident.started <= now && incident.started < to && endAsRead(assessment).value_or(Date::max()) >= from;
}

bool openWhenLastRead(const IncidentAssessment& assessment) {
    return !assessment.incident.resolved && assessment.readUntil.has_value();
}

bool reachesApp(const IncidentAssessment& assessment) {
    if (assessment.incident.isMaintenance || assessment.verdict.isNotYou()) return false;
    return assessment.verdict.isAffecting() || assessment.componentsKnown;
}

bool reachesService(const IncidentAssessment& assessment, const ServiceRef& service) {
    return reachesApp(assessment) && touches(assessment, service);
}

bool reachesNow(const IncidentAssessment& assessment, Date now) {
    return reachesApp(assessment) && runningNow(assessment, now);
}

bool openNow(const IncidentAssessment& assessment, Date now) {
    return !assessment.incident.isMaintenance && !assessment.verdict.isNotYou() && runningNow(assessment, now);
}

bool touchesApp(const IncidentAssessment& assessment, Date now) {
    return reachesApp(assessment) || openNow(assessment, now);
}

bool touchesService(const IncidentAssessment& assessment, const ServiceRef& service, Date now) {
    return reachesService(assessment, service) || openOn(assessment, service, now);
}

bool openOn(const IncidentAssessment& assessment, const ServiceRef& service, Date now) {
    return openNow(assessment, now) && touches(assessment, service);
}

}  // namespace quillmere::IncidentReach
