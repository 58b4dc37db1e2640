#pragma once

// The colour every screen marks a decided incident with, one for each answer of its decision (IncidentReach::Mark):
// a strip's day, a history bar, a service's dot, an incident row's dot, the verdict chip's dot.
//
//     counts, affecting           -> needsYou
//     counts, might have          -> mightHave
//     not counted, not "not you"  -> notCounted (drawn hollow)
//     not you                     -> empty

#include "app/screens/theme/theme.hpp"
#include "core/model/verdicts/incident_reach.hpp"

namespace quillmere {

Theme::Colour markColour(IncidentReach::Mark mark);

}  // namespace quillmere
