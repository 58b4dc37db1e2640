#pragma once

// An app's strip of day cells, oldest first and ending today, coloured by whether a vendor incident reached the
// app's customers that day and by how much of the day was read, and the one sentence that sums a strip up. Pure:
// the present moment and the calendar are arguments. Each day is decided as a value first (what ran on it, how it
// was read) and put into words in one place.
//
//     an affecting, customer-facing incident from 23:30 to 00:10   -> both days needsYou
//     "28 October: Stripe Elevated error rates, affected Shop"     (a cell's label)
//     an incident that names no component, running or over        -> notCounted, ", may have touched Shop (not
//                                                                     counted: didn't say which part)"
//     a day every status page of the app was read all through      -> normal, "28 October: normal"
//     a day only one of two was read all through                   -> partial, "28 October: 1 of 2 services checked"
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
// assessments (matched by name) of incidents that are not planned maintenance colour a day, each as its one
// decision (IncidentReach::decide) marks it: the first running that day that counts against the app and was judged
// affecting makes it needsYou, else the first that counts makes it mightHave, else the first that doesn't count
// though not judged "not you" makes it notCounted; so an incident draws its days the same while it runs and once it
// is over. An incident runs on a day when it started no later than `now` and before the next day began, and did not
// stop running as read (IncidentReach::endAsRead) before the day began. Every other day is normal: nothing is known
// here of how it was read (see `read`).
std::vector<StripDay> days(const std::string& app, const std::vector<IncidentAssessment>& incidents,
                           const Catalogue& catalogue, int count, Date now, const Calendar& calendar);

// The same, as far as the app's services were read (`known`, worked out at `now`). A day an incident coloured
// keeps its colour. Any other day is normal only when every service of the app with a status page was known over
// the whole of it (today: up to now); when only some were, or only over some of it, it is partial ("28 October: 1
// of 2 services checked", "28 October: checked for part of the day"); when none was over any of it, it is off:
// "couldn't be checked" while the pages failed from before the day on, "not checked yet" before anything of
// them was read, else "not checked". An app without any service that has a status page has every such day off:
// "28 October: Quillmere reads no status page for its services".
std::vector<StripDay> read(const std::string& app, const std::vector<IncidentAssessment>& incidents,
                           const Catalogue& catalogue, int count, Date now, const Calendar& calendar,
                           const AppKnowledge& known);

// The first day that is not normal, and how many more there are; or "No impact in the last N days" (the plural
// stays for 1 and 0).
std::string summary(const std::vector<StripDay>& days);

}  // namespace quillmere::Strip
