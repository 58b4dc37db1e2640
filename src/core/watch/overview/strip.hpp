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

// The strip with every normal day that ended before `firstAnswer` (every normal day, when nothing has answered)
// turned off: nothing was read then, so nothing says those days were normal. Its label is the day and
// ": not checked yet" ("28 October: not checked yet"). Days an incident coloured keep their colour.
std::vector<StripDay> offBefore(std::vector<StripDay> days, std::optional<Date> firstAnswer);

// The first day that is not normal, and how many more there are; or "No impact in the last N days" (the plural
// stays for 1 and 0).
std::string summary(const std::vector<StripDay>& days);

}  // namespace quillmere::Strip
