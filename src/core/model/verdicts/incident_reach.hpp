#pragma once

#include "core/model/date.hpp"
#include "core/model/service_ref.hpp"
#include "core/model/verdicts/incident_assessment.hpp"

// Whether a judged incident reached its app, worked out once for every screen that words it: the service
// inspector's "Touched you" and its sentence, a service card's "touched", the app page's incidents and headline,
// the overview card's note and the history's "may have touched". An incident reaches the app when it was judged
// affecting, or might-have on components the vendor named; planned maintenance never does.
//
//     affecting, any components                  -> reaches
//     mightHave, components named                -> reaches
//     mightHave, the vendor didn't say which part -> does not
//     notYou, or planned maintenance             -> does not
//
// An incident is open for its app while it runs and was not judged "not you", whatever it reaches: its verdict is
// still out, so no screen may call the app (or a service it touches) normal, say that nothing reached or is
// affecting it, or call it "not you" until it ends. It keeps its level (an open might-have that names no component
// or reaches no customer waits among the rest) and leaves its days their colour; only the words change.
//
//     mightHave, running, components named, not customer-facing -> open
//     mightHave, running, no component named                     -> open
//     affecting, running                                          -> open
//     mightHave, resolved; notYou, running; maintenance            -> not open
//
// What runs is what was read running: an incident still open when its vendor's status was last read, while that
// status is not read now (`readUntil`), runs up to that read and is not said to run after it, nor to have ended.
//
//     open, vendor read now                                  -> runs now
//     open at the last read, 11 Dec 10:00, nothing read since -> ran until 11 Dec 10:00; not running now
namespace quillmere::IncidentReach {

// It is active at `now` (Incident::isActive) and its vendor's status is read now.
bool runningNow(const IncidentAssessment& assessment, Date now);

// When it stops running as far as anything read says: its resolution, else the last read of its vendor's status
// while that is not read now, else none (it runs on).
std::optional<Date> endAsRead(const IncidentAssessment& assessment);

// It ran at some time in [from, to): it started before `to`, no later than `now`, and did not stop running as
// read (endAsRead) before `from`.
bool ranDuring(const IncidentAssessment& assessment, Date from, Date to, Date now);

// It was open when its vendor's status was last read, which was not since: "open when last read".
bool openWhenLastRead(const IncidentAssessment& assessment);

bool reachesApp(const IncidentAssessment& assessment);

// It reaches the app through this one of the app's services: it touched the service.
bool reachesService(const IncidentAssessment& assessment, const ServiceRef& service);

// It reaches the app and is running at `now` (runningNow).
bool reachesNow(const IncidentAssessment& assessment, Date now);

// It runs at `now` (runningNow), is no planned maintenance and was not judged "not you" (see above).
bool openNow(const IncidentAssessment& assessment, Date now);

// It touched the app: it reached it, or it is open for it at `now` (its verdict still out). Every count of
// incidents that touched an app (the history, the overview's week card) counts these.
bool touchesApp(const IncidentAssessment& assessment, Date now);

// The same through one of the app's services: what the service's card and its inspector count.
bool touchesService(const IncidentAssessment& assessment, const ServiceRef& service, Date now);

// It is open at `now` and touches this one of the app's services.
bool openOn(const IncidentAssessment& assessment, const ServiceRef& service, Date now);

}  // namespace quillmere::IncidentReach
