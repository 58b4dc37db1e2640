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
namespace quillmere::IncidentReach {

bool reachesApp(const IncidentAssessment& assessment);

// It reaches the app through this one of the app's services: it touched the service.
bool reachesService(const IncidentAssessment& assessment, const ServiceRef& service);

// It reaches the app and is running at `now`.
bool reachesNow(const IncidentAssessment& assessment, Date now);

// It runs at `now`, is no planned maintenance and was not judged "not you" (see above).
bool openNow(const IncidentAssessment& assessment, Date now);

// It is open at `now` and touches this one of the app's services.
bool openOn(const IncidentAssessment& assessment, const ServiceRef& service, Date now);

}  // namespace quillmere::IncidentReach
