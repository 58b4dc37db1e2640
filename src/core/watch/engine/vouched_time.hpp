#pragma once

// The latest moment known to have come, which the watch pass prunes as of. The computer's clock may have run ahead
// (set by hand, a time sync not yet run): pruning as of it would drop everything read before, for good. The servers
// that answered say when they sent their answers (Politeness::serverTime), and their clocks are kept right.
//
//     a pass at 10:00 whose answers were sent 09:59:58 and 10:00:01   -> 09:59:58 (the earliest of them)
//     then a pass stamped a year ahead whose answers say 10:01         -> 10:01
//     then a pass stamped a year ahead that nothing answered          -> 10:01: it never moves without an answer
//     then a pass at 09:00 (the clock set behind theirs)              -> 09:00: never after the pass's time

#include <optional>
#include <vector>

#include "core/model/date.hpp"

namespace quillmere {

// The moment known to have come after a pass at `now`, whose answers were sent at `sent` (none for an answer
// without a Date): the earliest of those, or `before` when that is later or none answered, and never after `now`.
// None while nothing ever vouched for a moment.
std::optional<Date> vouchedAfterPass(std::optional<Date> before, const std::vector<std::optional<Date>>& sent,
                                     Date now);

// A moment known to have come after a pass at `now` whose answers were sent at `sent`: the pass's own, or a
// little after the latest of those (the servers' clocks drift a little), whichever is later. A stamp after it was
// made by a clock that ran ahead. None when no answer said when it was sent.
//
//     a pass at 10:00 whose answers were sent at 09:59:58 and 10:00:01    -> 10:10:01
//     a pass stamped a year ahead whose answers say 10:01                 -> the pass's own time
std::optional<Date> comeAfterPass(const std::vector<std::optional<Date>>& sent, Date now);

// When what a pass at `now` read was read: the pass's own time, unless every server that said when it sent its
// answer sent it later than the pass's clock allows for (the computer's clock is behind theirs: read from the
// hardware before a time sync, or kept there in local time by another system on the machine), then the earliest of
// those. Stamped by a clock behind, a read would be placed before what was read already, and what was read since
// that wrong time taken back as stamped by a clock that ran ahead.
//
//     a pass at 10:00 whose answers were sent at 09:59:58 and 10:00:01      -> 10:00
//     a pass at 09:55 whose answers were sent at 10:00 (a clock 5 min slow) -> 09:55
//     a pass a day behind whose answers were sent at 10:00 and 10:00:02     -> 10:00
Date readAtAfterPass(const std::vector<std::optional<Date>>& sent, Date now);

}  // namespace quillmere
