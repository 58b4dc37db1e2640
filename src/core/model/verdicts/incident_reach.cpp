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

std::optional<Uncounted> uncounted(const IncidentAssessment& assessment) {
    if (assessment.verdict.isNotYou()) return Uncounted::notYou;
    if (assessment.incident.isMaintenance) return Uncounted::maintenance;
    if (!assessment.customerFacing) return Uncounted::codeOnly;
    if (!assessment.verdict.isAffecting() && !assessment.componentsKnown) return Uncounted::noComponent;
    return std::nullopt;
}

std::string_view whyNot(Uncounted why) {
    switch (why) {
    case Uncounted::notYou: return "not you";
    case Uncounted::maintenance: return "planned maintenance";
    case Uncounted::codeOnly: return "only code hosting";
    case Uncounted::noComponent: return "didn't say which part";
    }
    return "not you";
}

Decision decide(const IncidentAssessment& assessment, Date now) {
    Decision decision;
    decision.verdict = verdictOf(assessment);
    decision.why = uncounted(assessment);
    decision.counts = !decision.why.has_value();
    decision.customerFacing = assessment.customerFacing;
    decision.maintenance = assessment.incident.isMaintenance;
    decision.running = runningNow(assessment, now);
    decision.lastRead = openWhenLastRead(assessment);
    decision.open = openAsRead(assessment, now);
    return decision;
}

Verdict verdictOf(const IncidentAssessment& assessment) {
    if (assessment.verdict.isAffecting()) return Verdict::affecting;
    return assessment.verdict.isNotYou() ? Verdict::notYou : Verdict::mightHave;
}

Mark Decision::mark() const {
    if (notYou()) return Mark::notYou;
    if (!counts) return Mark::notCounted;
    return affecting() ? Mark::affected : Mark::mightHave;
}

std::string_view Decision::word() const {
    switch (verdict) {
    case Verdict::affecting: return "affecting you";
    case Verdict::mightHave: return "might have";
    case Verdict::notYou: return "not you";
    }
    return "might have";
}

std::string Decision::notCountedWords() const {
    if (!notCounted() || !why) return {};
    return "not counted: " + std::string(whyNot(*why));
}

bool reachesApp(const IncidentAssessment& assessment) { return !uncounted(assessment).has_value(); }

bool reachesService(const IncidentAssessment& assessment, const ServiceRef& service) {
    return reachesApp(assessment) && touches(assessment, service);
}

bool reachesNow(const IncidentAssessment& assessment, Date now) {
    return reachesApp(assessment) && runningNow(assessment, now);
}

bool openNow(const IncidentAssessment& assessment, Date now) {
    return !assessment.incident.isMaintenance && !assessment.verdict.isNotYou() && runningNow(assessment, now);
}

bool openAsRead(const IncidentAssessment& assessment, Date now) {
    if (assessment.incident.isMaintenance || assessment.verdict.isNotYou()) return false;
    return runningNow(assessment, now) || openWhenLastRead(assessment);
}

bool touchesApp(const IncidentAssessment& assessment, Date now) { return decide(assessment, now).touches(); }

bool touchesService(const IncidentAssessment& assessment, const ServiceRef& service, Date now) {
    return touchesApp(assessment, now) && touches(assessment, service);
}

bool openOn(const IncidentAssessment& assessment, const ServiceRef& service, Date now) {
    return openNow(assessment, now) && touches(assessment, service);
}

bool liveOn(const IncidentAssessment& assessment, const ServiceRef& service, Date now) {
    return !assessment.incident.isMaintenance && runningNow(assessment, now) && touches(assessment, service);
}

}  // namespace quillmere::IncidentReach
