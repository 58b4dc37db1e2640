#pragma once

// Grades judged incidents, judged releases and deadlines into the three levels and turns them into the sorted
// list of attention items. Pure: the present moment, the calendar and the catalogue are arguments.
//
//     affecting, customer-facing, still open               -> actNow
//     affecting, customer-facing, over 10 days ago         -> fyi
//     a breaking release                                   -> thisWeek
//     a deadline 8 to 30 days ahead                        -> thisWeek
//     a self-renewing certificate 15 days ahead            -> fyi

#include <vector>

#include "core/model/calendar.hpp"
#include "core/model/catalogue/catalogue.hpp"
#include "core/model/date.hpp"
#include "core/model/verdicts/change_assessment.hpp"
#include "core/model/verdicts/incident_assessment.hpp"
#include "core/model/verdicts/incident_reach.hpp"
#include "core/stack/deadlines/deadline.hpp"
#include "core/watch/items/attention_item.hpp"
#include "core/watch/items/level.hpp"

namespace quillmere::Attention {

// By the incident's one decision (IncidentReach::decide): only one that counts against its app ranks above fyi.
// Affecting: actNow while it runs; thisWeek once over, only while it ran during the week every screen speaks of
// (lastDays over weekDays in `calendar`); fyi before that. Might have: thisWeek only while it runs. Whether it
// happened during sleep plays no part.
Level level(const IncidentAssessment& assessment, Date now, const Calendar& calendar);
// The same from the decision and whether the incident ran during the week.
Level level(const IncidentReach::Decision& decision, bool ranThisWeek);

// A breaking release is thisWeek; anything else fyi. A release is never actNow.
Level level(const ChangeAssessment& assessment);

// By whole calendar days from today to the deadline's day: 7 or fewer (every past day too) actNow, 8 to 30
// thisWeek, 31 or more fyi; a deadline that renews itself is fyi while more than 14 days away.
Level level(const Deadline& deadline, Date now, const Calendar& calendar);

// Whether `a` is listed before `b`: the higher level first; within a level two deadlines soonest first (an
// undated one last), any other pair latest first (an undated one last). Not a strict weak ordering when a level
// mixes deadlines with other kinds, so it is only ever handed to stableMergeSort.
bool comesBefore(const AttentionItem& a, const AttentionItem& b);

// One item per incident assessment (those that happened while the machine slept are left out), per change
// assessment and per deadline, in that order, then stably sorted by `comesBefore`. Vendors are named by the
// catalogue, or by their id when it lacks them; deadline days and levels are read in `calendar`.
std::vector<AttentionItem> items(const std::vector<IncidentAssessment>& incidents,
                                 const std::vector<ChangeAssessment>& changes, const std::vector<Deadline>& deadlines,
                                 const Catalogue& catalogue, Date now, const Calendar& calendar);

}  // namespace quillmere::Attention
