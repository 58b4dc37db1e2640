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
namespace quillmere::IncidentReach {

bool reachesApp(const IncidentAssessment& assessment);

// It reaches the app through this one of the app's services: it touched the service.
bool reachesService(const IncidentAssessment& assessment, const ServiceRef& service);

// It reaches the app and is running at `now`.
bool reachesNow(const IncidentAssessment& assessment, Date now);

}  // namespace quillmere::IncidentReach
