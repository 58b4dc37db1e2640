#pragma once

// An app's strip of day cells, oldest first and ending today, coloured by whether a vendor incident reached the
// app's customers that day, and the one sentence that sums a strip up. Pure: the present moment and the calendar
// are arguments.
//
//     an affecting, customer-facing incident from 23:30 to 00:10   -> both days needsYou
//     "28 October: Stripe Elevated error rates, affected Shop"     (a cell's label)
//     three days not normal                                        -> first label + ", and 2 more days"
//     all normal, 8 days                                           -> "No impact in the last 8 days"

#include <optional>
#include <string>
#include <vector>

#include "core/model/calendar.hpp"
#include "core/model/catalogue/catalogue.hpp"
#include "core/model/date.hpp"
#include "core/model/verdicts/incident_assessment.hpp"
#include "core/watch/items/knowledge.hpp"
#include "core/watch/overview/strip_day.hpp"

namespace quillmere::Strip {

// The last `count` calendar days up to today in `calendar`; no days for a count of 0 or less. Only the app's own
// assessments (matched by name) of incidents that are not planned maintenance colour a day: the first affecting,
// customer-facing one running that day makes it needsYou, else the first might-have one with known components
// that is customer-facing makes it mightHave. An incident runs on a day when it started no later than `now` and
// before the next day began, and was not resolved before the day began. A day that stays normal while an incident
// still open for the app (IncidentReach::openNow) ran on it is labelled with that incident instead of "normal":
// "28 October: Supabase Degraded performance, might have touched Shop" (", affected Shop" when it was judged
// affecting).
std::vector<StripDay> days(const std::string& app, const std::vector<IncidentAssessment>& incidents,
                           const Catalogue& catalogue, int count, Date now, const Calendar& calendar);

// The strip as far as the app's services were read. A day an incident coloured keeps its colour. Any other day is
// normal only when every service of the app with a status source was checked that day (the span of its own status
// source touches the day); when only some were, it is partial ("28 October: 3 of 5 services checked"); when none
// was, it is off: "28 October: couldn't be checked" when a source that was asked failed for that day (it never
// answered, or its last read came before the day), else "28 October: not checked yet". An app without any service
// that has a status source has every such day off: "28 October: Quillmere reads no status page for its services".
// An open incident the day's label named stays named first: "28 October: Supabase Degraded performance, might have
// touched Shop; 1 of 2 services checked".
std::vector<StripDay> checked(std::vector<StripDay> days, const AppKnowledge& known, Date now);

// The first day that is not normal, and how many more there are; or "No impact in the last N days" (the plural
// stays for 1 and 0). A day of the normal colour whose label names an incident still open is not normal here.
std::string summary(const std::vector<StripDay>& days);

}  // namespace quillmere::Strip
