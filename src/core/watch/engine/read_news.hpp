#pragma once

// Whether recording a source's answer (read_marks.hpp) changed what an overview shows of the source at that moment.
// Most answers only carry on a stretch that was going on: an overview built at that moment sees the same stretches,
// and one built later reads how far the stretch goes on from the state itself. The watch pass counts only real
// changes as changes of the state, so that it reuses the overview it picked notifications from.
//
//     10:00-10:05 going on until 10:20; an answer at 10:10       -> only went on
//     10:00-10:05 ended (a failure), an answer at 10:10          -> news: a new stretch 10:10-10:10
//     10:00-10:05 going on; a history feed reaching back to 9:00 -> news: known from 9:00 on
//     nothing read before; a first answer at 10:10               -> news

#include "core/model/date.hpp"
#include "core/watch/state/source_reads.hpp"

namespace quillmere::ReadMarks {

// Whether `after`, what the source's answers speak for once an answer at `now` is recorded, says the same as
// `before` of every moment up to `now`, and both go on at `now`.
bool onlyWentOn(const SourceReads& before, const SourceReads& after, Date now);

}  // namespace quillmere::ReadMarks
