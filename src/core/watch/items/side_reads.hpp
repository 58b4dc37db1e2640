#pragma once

// What the apps' own side was read over, as status reads are: every side signal (a workflow-runs read, a check of a
// connected service's key) speaks for the span it reports, and signals of one app and service that follow each other
// closely enough for nothing to have been missed between them join one stretch. A stretch goes on for a while after
// its last signal, as a read's stretch goes on until its next answer is due; after that, nothing is known of the side
// until a signal comes again. A source that reports only failures (an endpoint's checks, whose passes make no
// signal) never says that anything was read, so it speaks for nothing here. Pure.
//
//     runs read at 14:00: passed 10:00-10:20, nothing ran 10:20-14:00   -> 10:00-14:00, going on until 14:30
//     asked at 14:20                                                     -> known 10:00-14:20
//     asked at 15:00, no read since 14:00                                -> known 10:00-14:00 only

#include <chrono>
#include <vector>

#include "core/model/date.hpp"
#include "core/model/stack/side_signal.hpp"
#include "core/watch/items/knowledge.hpp"
#include "core/watch/state/source_reads.hpp"

namespace quillmere::SideReads {

// How long a side stretch goes on after its last signal: results less apart than this are one run of checks.
inline constexpr std::chrono::minutes goesOnFor{30};

// The stretches one app's signals of one service speak for, as they stand at `now`, oldest first.
std::vector<ReadStretch> stretches(const std::vector<SideSignal>& signals, Date now);

// How the side was read over [from, to), up to `now` at most: each app and service (or none) whose signals report
// more than failures counts as one source (RangeKnown::services), known over the whole range, part of it, or none;
// `since` when every one is known at the range's end but not over all of it.
RangeKnown over(const std::vector<SideSignal>& signals, Date from, Date to, Date now);

}  // namespace quillmere::SideReads
