/*
 * Builds one Decision per assessment. decide joins the time-free answers (verdictOf, uncounted)
 * with the time-bound flags (runningNow, openWhenLastRead) measured at `now`. The Decision's own
 * methods then word and mark it from those stored fields alone. endAsRead and ranDuring place the
 * incident in time, taking its resolution first and else readUntil.
 */
#include "core/model/verdicts/incident_reach.hpp"

namespace quillmere::IncidentReach {

namespace {

// It was open when its vendor's status was last read, which was not since: "open when last read".
bool openWhenLastRead(const IncidentAssessment& assessment) {
    return !assessment.incident.resolved && assessment.readUntil.has_value();
}

// It is active at `now` (Incident::isActive) and its vendor's status is read now.
bool runningNow(const IncidentAssessment& assessment, Date now) {
    // A readUntil on an unresolved incident overrides isActive: the incident may still look active
    // at `now`, yet it is not said to run.
    return assessment.incident.isActive(now) && !openWhenLastRead(assessment);
}

// Why it doesn't count, when it doesn't; none when it counts. Time plays no part.
std::optional<Uncounted> uncounted(const IncidentAssessment& assessment) {
    // The order picks the reason. A "not you" maintenance incident reports notYou, and one that is
    // not customer-facing with no components named reports codeOnly.
    if (assessment.verdict.isNotYou()) return Uncounted::notYou;
    if (assessment.incident.isMaintenance) return Uncounted::maintenance;
    if (!assessment.customerFacing) return Uncounted::codeOnly;
    // Unnamed components excuse only a might-have verdict. An affecting, customer-facing incident
    // with no components named still counts.
    if (!assessment.verdict.isAffecting() && !assessment.componentsKnown) return Uncounted::noComponent;
    return std::nullopt;
}

}  // namespace

std::optional<Date> endAsRead(const IncidentAssessment& assessment) {
    if (assessment.incident.resolved) return assessment.incident.resolved;
    return assessment.readUntil;
}

bool ranDuring(const IncidentAssessment& assessment, Date from, Date to, Date now) {
    const Incident& incident = assessment.incident;
    // An open incident with no readUntil has no end, so Date::max keeps it overlapping every later
    // window. One resolved at 09:00 fails this test for a `from` of 10:00.
    return incident.started <= now && incident.started < to && endAsRead(assessment).value_or(Date::max()) >= from;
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
    // open leaves out maintenance and "not you" but not uncounted incidents, so a running
    // might-have with no component named is open though not counted.
    decision.open = !decision.maintenance && !decision.notYou() && (decision.running || decision.lastRead);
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

}  // namespace quillmere::IncidentReach
