#pragma once

// The stretches of time a source's answers speak for, kept per source address. A status page that reports only the
// present speaks for the moment it answered; answers that follow each other closely enough for nothing to have been
// missed between them join one stretch. An answer that lists past incidents (a history feed, an incidents list)
// speaks back to the oldest time it lists, so a read after a gap fills the gap as far as it reaches. A failure, an
// answer not understood, an offline pass and sleep end a stretch: the next answer starts a new one. The program
// stopping ends it for good only when its next answer comes later than it would have come had the program run on.
//
//     answers at 10:00, 10:05, 10:10 (asked every 5 min)          -> 10:00-10:10, going on until 10:25
//     then nothing until 14:00                                    -> 10:00-10:10 and 14:00-14:00
//     a history feed at 14:00 listing incidents back to 2 Dec     -> 2 Dec 09:00 (its oldest) to 14:00, one stretch
//     an answer "from the future" (the clock was ahead), now read -> nothing after now, and nothing going on
//     a history feed at 14:00 (the clock 5 days ahead) after 10:10 -> 10:00-10:10 once the clock is put right: the
//                                                                    stretch ends at its latest answer stamped no
//                                                                    later than now
//     the computer slept from 10:12, read again at 14:00           -> 10:00-10:12 and 14:00-14:00, or one stretch when
//                                                                    the answer at 14:00 lists back past 10:12
//     the program quit at 10:12 and started again at 10:12:03      -> 10:00-10:10 until a pass runs, then one stretch
//                                                                    going on as before (not so once 10:25 has passed)

#include <chrono>
#include <cstddef>
#include <optional>
#include <tuple>
#include <vector>

#include "core/model/coding/fields.hpp"
#include "core/model/date.hpp"
#include "core/model/read_window.hpp"

namespace quillmere {

// A stretch of time a source's reads covered, both ends included.
using ReadStretch = ReadWindow;

// An answer that came when its source's last stretch was not going on and spoke back from then: it carried that
// stretch on from its end, or began one of its own. Kept so that what it added can be taken back when its stamp is
// found to be after now (the clock had run ahead), until the answering servers vouch for a time after its stamp.
struct FilledGap {
    // The end of the stretch it carried on; absent when it began a stretch of its own.
    std::optional<Date> after = std::nullopt;
    // Where the stretch it began starts; absent when it carried one on.
    std::optional<Date> from = std::nullopt;
    // When the answer was stamped.
    Date by{};

    // "after" and "from" are written only when present.
    static constexpr auto fields = std::tuple{
        json::field("after", &FilledGap::after),
        json::field("from", &FilledGap::from),
        json::field("by", &FilledGap::by),
    };

    friend bool operator==(const FilledGap&, const FilledGap&) = default;
};

// What one source's answers speak for.
struct SourceReads {
    // Oldest first, apart from each other.
    std::vector<ReadStretch> stretches;
    // While the source goes on being read, the time by which its next answer is due: its last stretch goes on
    // until then. Absent once something ended the stretch.
    std::optional<Date> goesOnUntil = std::nullopt;
    // The oldest time the source's last answer that listed past incidents reached back to: an unchanged answer
    // still speaks back to it.
    std::optional<Date> listsFrom = std::nullopt;
    // The answers that spoke back over a gap stamped after the latest time the servers vouched for (see
    // `ReadStretches::settle`), oldest first: however many a clock that ran ahead stamped.
    std::optional<std::vector<FilledGap>> filled = std::nullopt;
    // While the program has started again since its last stretch went on and no pass has found the machine online
    // yet: the time by which the stretch's next answer was due. Nothing is read now meanwhile; an answer by then, or a
    // pass online by then, carries the stretch on over the stop, as the gap between two passes would.
    std::optional<Date> resumesUntil = std::nullopt;

    // "goesOnUntil", "listsFrom", "filled" and "resumesUntil" are written only when present.
    static constexpr auto fields = std::tuple{
        json::field("stretches", &SourceReads::stretches),
        json::field("goesOnUntil", &SourceReads::goesOnUntil),
        json::field("listsFrom", &SourceReads::listsFrom),
        json::field("filled", &SourceReads::filled),
        json::field("resumesUntil", &SourceReads::resumesUntil),
    };

    friend bool operator==(const SourceReads&, const SourceReads&) = default;
};

// Stretches are refused when one ends before it begins or they are not oldest first and apart.
void decodeValue(const json::Node& node, SourceReads& out);

namespace ReadStretches {

// The room left for a pass that comes late: a stretch goes on for the interval its source is asked at and this
// much more (a pass can wait behind a slow one, the timer has some slack).
inline constexpr std::chrono::minutes latePass{10};

// When the next answer of a source asked every `intervalSeconds` is due for its stretch to go on.
Date dueAfter(Date answered, double intervalSeconds);

// An understood answer at `now` that speaks back to `back` (`now` for one that reports only the present, later
// values are taken as `now`). It joins the last stretch when that still goes on at `back`, and every stretch it
// overlaps; the stretch then goes on until `goesOnUntil`. What answers stamped after `now` recorded (a clock that
// ran ahead) is taken back first; an answer that speaks back over a gap is kept as a `FilledGap`.
void noteAnswer(SourceReads& reads, Date back, Date now, Date goesOnUntil);

// Ends the last stretch where it is: the next answer starts a new one. Returns whether it went on (or was to go on
// once the program ran again).
bool end(SourceReads& reads);

// The program stopped and started again: the last stretch no longer goes on now, but goes on over the stop when the
// source answers, or a pass finds the machine online, by the time its next answer was due. Returns whether it went
// on.
bool stopped(SourceReads& reads);

// A pass at `now` found the machine online: a stretch the program's stop left waiting goes on as before when its
// next answer is not yet overdue, else it ends where it is. Returns whether anything changed.
bool resumed(SourceReads& reads, Date now);

// The computer went to sleep at `start`. A stretch read again since it woke keeps going on, speaking for the time
// asleep only as far as a list of past incidents answered since reaches back: an answer that reports only the
// present and went on from before the sleep starts a stretch of its own. Else the stretch that went on when the
// sleep began ends at that moment. The same sleep told again changes nothing. Returns whether anything changed.
bool slept(SourceReads& reads, Date start);

// Drops what no clock put right can take back any more once the servers vouched for `vouched` (a time that has
// surely come: no later answer is stamped before it): the answers kept over a gap stamped no later than it, and,
// for a source whose past days nothing reads (`pastRead` false), every stretch but the latest begun no later than
// it and those begun after it. Those still say when the source was last read, whatever a clock that ran ahead
// stamped since, however often. Returns whether anything changed.
bool settle(SourceReads& reads, Date vouched, bool pastRead);

// Takes back for good what a clock that ran ahead recorded after `moment`, a moment known to have come: the
// stretches end at the latest answer stamped no later than it, and the last no longer goes on (its later answers
// are gone with them). Returns whether anything changed.
bool takeBackAfter(SourceReads& reads, Date moment);

// Drops what lies before `horizon`, cutting a stretch that reaches back past it. Returns whether anything changed.
bool prune(SourceReads& reads, Date horizon);

// The stretches as they stand at `now`: a stretch ends at its latest answer stamped no later than `now` (what a
// kept answer stamped after `now` added is taken back); the last runs on to `now` while it goes on.
std::vector<ReadStretch> asOf(const SourceReads& reads, Date now);

// Whether the last stretch goes on at `now`: its end is not after `now` and its next answer is not yet overdue.
bool goesOn(const SourceReads& reads, Date now);

// The union of several lists of stretches, oldest first and apart.
std::vector<ReadStretch> joined(std::vector<ReadStretch> stretches);

// Whether the stretches cover the whole of [from, to) (a stretch's end counts as covering up to it). An empty or
// backward range is covered by nothing.
bool cover(const std::vector<ReadStretch>& stretches, Date from, Date to);

// Whether they cover any moment of [from, to).
bool touch(const std::vector<ReadStretch>& stretches, Date from, Date to);

// Where the stretch that covers `at` began; none when no stretch covers it.
std::optional<Date> since(const std::vector<ReadStretch>& stretches, Date at);

}  // namespace ReadStretches
}  // namespace quillmere
