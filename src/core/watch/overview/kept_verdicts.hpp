#pragma once

// The verdicts evidence decided, kept with the watch state so that a decision outlives its evidence: the side
// signals that showed an incident hit an app (a failed workflow run, a failed check) are not all kept, and those
// read from a connection are gone after a restart until it answers again. Pure: the state is the only store.
//
// Evidence decided a verdict when it was judged affecting, or "not you" by a side signal (such a verdict names
// the services it touched; one judged "not you" by what the app uses names none). A fresh judgement replaces the
// kept one when evidence decided it too (fresh evidence wins); one that shows nothing either way (might have)
// takes the kept verdict instead.
//
//     kept affecting, fresh might have              -> affecting, the kept reason
//     kept affecting, fresh "not you" by a signal   -> not you; kept as such
//     kept affecting, fresh "doesn't use it"        -> not you (not kept: no evidence); the kept one stays
//     nothing kept, fresh might have                -> might have

#include <vector>

#include "core/model/verdicts/incident_assessment.hpp"
#include "core/watch/state/watch_state.hpp"

namespace quillmere::KeptVerdicts {

// Whether evidence decided the assessment's verdict (see above).
bool fromEvidence(const IncidentAssessment& assessment);

// The fresh assessment, with the verdict the state keeps for its incident and app when the fresh one is a might
// have and one is kept.
IncidentAssessment withKept(IncidentAssessment fresh, const WatchState& state);

// Whether `keep` would change the state: some assessment's verdict, decided by evidence, is not kept yet.
bool anyToKeep(const WatchState& state, const std::vector<IncidentAssessment>& incidents);
// Keeps the verdict of every assessment evidence decided, under its incident id and app; returns whether the
// state changed.
bool keep(WatchState& state, const std::vector<IncidentAssessment>& incidents);

// Drops the verdicts of incidents the state no longer holds, and the key once nothing is kept; returns whether
// it dropped any.
bool prune(WatchState& state);

}  // namespace quillmere::KeptVerdicts
