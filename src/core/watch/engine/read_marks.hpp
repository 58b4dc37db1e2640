#pragma once

// What a watch pass records of each source's answers: the stretches of time they speak for (source_reads.hpp).
//
//     an answer that read, asked every 300 s          -> its stretch goes on until 300 s + 10 min later
//     a history feed listing incidents back to 2 Dec  -> known from 2 Dec on (kept as the source's listsFrom,
//                                                        which an unchanged answer of it speaks back to again)
//     a failure, or an answer that did not read       -> the stretch ends where it is
//     a pass that found the machine offline           -> every stretch ends
//     the program starting                            -> no stretch goes on until a pass finds the machine online;
//                                                        then one whose next answer is not yet overdue goes on over
//                                                        the stop, as between two passes (the others end)
//     sleep                                           -> every stretch ends when the sleep began, unless read again
//                                                        since the wake

#include <optional>
#include <string>
#include <vector>

#include "core/model/date.hpp"
#include "core/watch/plan/watched_source.hpp"
#include "core/watch/state/watch_state.hpp"

namespace quillmere::ReadMarks {

// The source answered at `now` with something that read. `listed` is how far back a changed body reached
// (listedFrom), none for an unchanged answer or one that lists nothing; `intervalSeconds` is how often it is asked.
void answered(WatchState& state, const WatchedSource& source, bool changed, std::optional<Date> listed, Date now,
              double intervalSeconds);

// The source's stretch ends where it is. Returns whether it went on.
bool ended(WatchState& state, const std::string& url);

// Every source's stretch ends. Returns whether any went on.
bool endAll(WatchState& state);

// The program started again over the state: no source's stretch goes on now (ReadStretches::stopped).
void stopped(WatchState& state);

// A pass at `now` found the machine online: the stretches the program's stop left waiting go on, or end
// (ReadStretches::resumed). Returns whether anything changed.
bool resumed(WatchState& state, Date now);

// The computer slept from `start`: every source's stretch ends at that moment, unless the source was read again
// since the wake (ReadStretches::slept). Told again, the same sleep changes nothing. Returns whether anything
// changed.
bool slept(WatchState& state, Date start);

// Takes back for good what a clock that ran ahead stamped after `moment`, a moment known to have come: every
// source's stretches (ReadStretches::takeBackAfter), its last answer (then the latest left, or none) and the last
// pass that read; a first answer stamped after it was given no later than it. Once real time passed those stamps,
// they would claim reads at moments nothing was read. Returns whether anything changed.
bool takeBackAfter(WatchState& state, Date moment);

// Drops what lies before `horizon`, and what the servers' vouching for `vouched` settled (ReadStretches::settle):
// of the sources planned (`plan`), only status and history sources keep their past stretches; for any other only
// when it was last read matters. Returns whether anything changed.
bool prune(WatchState& state, const std::vector<WatchedSource>& plan, Date horizon, Date vouched);

}  // namespace quillmere::ReadMarks
