#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/model/date.hpp"
#include "core/model/verdicts/incident_assessment.hpp"

// One decision per judged incident and app, handed as a value to every screen, count, colour, notification and draft
// that words it: the strips' days, the attention level, the service inspector's sentence, a service card's line and
// dot, the app page's incidents and headline, the overview card's note, the history's bars, legend and "may have
// touched", the tray, the notice drafts and the report's counts. None of them asks the assessment's flags again.
//
// It says the verdict (its word: "affecting you", "might have", "not you") and whether the incident counts against
// the app, with why not. An incident counts when it can reach the app's customers (customer-facing) and was judged
// affecting, or might-have on components the vendor named; planned maintenance and "not you" never count. One that
// doesn't count, though not judged "not you", keeps its verdict word and says "not counted: <why>" wherever it is
// named, with a mark of its own. Neither the word nor the answer changes with time: the incident says the same
// while it runs and once it is over.
//
//     affecting, customer-facing                             -> counts
//     mightHave, components named, customer-facing           -> counts
//     notYou                                                 -> not: "not you"
//     planned maintenance (not judged "not you")             -> not counted: "planned maintenance"
//     affecting, touches only code hosting (its builds failed) -> "affecting you", not counted: "only code hosting"
//     mightHave, the vendor didn't say which part            -> not counted: "didn't say which part"
//
// How it stands in time is said apart. An incident is open for its app while it runs and was not judged "not you",
// whatever it counts: its verdict is still out, so no screen may call the app (or a service it touches) normal, say
// that nothing reached it, or call it "not you" until it ends; it is named instead, as its needs-you row names it.
// One still open when its vendor was last read stays open as of that read ("when last read").
//
//     mightHave, running, no component named                 -> open, not counted
//     affecting, running                                     -> open
//     mightHave, resolved; notYou, running; maintenance       -> not open
//
// What runs is what was read running: an incident still open when its vendor's status was last read, while that
// status is not read now (`readUntil`), runs up to that read and is not said to run after it, nor to have ended.
//
//     open, vendor read now                                  -> runs now
//     open at the last read, 11 Dec 10:00, nothing read since -> ran until 11 Dec 10:00; not running now
namespace quillmere::IncidentReach {

// Why an incident does not count against its app.
enum class Uncounted { notYou, maintenance, codeOnly, noComponent };

// The verdict's case: "affecting you", "might have", "not you".
enum class Verdict { affecting, mightHave, notYou };

// How a decided incident is drawn wherever it is marked (a strip's day, a history bar, a service's dot, an incident
// row, the verdict chip): one mark for each answer. One that doesn't count, though not judged "not you", has a mark
// of its own whatever its verdict.
enum class Mark { affected, mightHave, notCounted, notYou };

// One incident decided for one app at `now`: its verdict, whether it counts and why not, and how it stands in time
// as read. Every screen, count, notification and draft reads these, never the assessment's flags: the verdict word
// and whether it counts never change with time, so an incident says the same while it runs and once it is over.
//
//     affecting, only code hosting, running -> "affecting you", not counted: "not counted: only code hosting"
//     the same once resolved                -> the same word and answer; no longer running
struct Decision {
    Verdict verdict = Verdict::mightHave;
    bool counts = false;
    // Set exactly when it doesn't count.
    std::optional<Uncounted> why;
    // It touched a service that can reach the app's customers (not only code hosting).
    bool customerFacing = true;
    bool maintenance = false;
    // It runs now as read: active at `now`, and its vendor's status is read now.
    bool running = false;
    // It was still open when its vendor's status was last read, which was not since ("when last read").
    bool lastRead = false;
    // It runs now, or ran when its vendor was last read, and is neither maintenance nor "not you": its verdict is
    // still out as far as anything read says.
    bool open = false;

    bool affecting() const { return verdict == Verdict::affecting; }
    bool notYou() const { return verdict == Verdict::notYou; }
    // It counts and was judged affecting: its days are drawn as affecting the app.
    bool affected() const { return counts && affecting(); }
    // It doesn't count, though it was not judged "not you": it is said with why ("not counted: …").
    bool notCounted() const { return !counts && !notYou(); }
    // A notice for the app's customers can speak of it: it was not judged "not you" and can reach them.
    bool forCustomers() const { return !notYou() && customerFacing; }
    Mark mark() const;
    // "affecting you", "might have" or "not you".
    std::string_view word() const;
    // "not counted: only code hosting" for one that doesn't count though not judged "not you"; else empty.
    std::string notCountedWords() const;

    friend bool operator==(const Decision&, const Decision&) = default;
};

Decision decide(const IncidentAssessment& assessment, Date now);

// The verdict's case alone, which no time changes: what a decision at any moment has.
Verdict verdictOf(const IncidentAssessment& assessment);

// "not you", "planned maintenance", "only code hosting", "didn't say which part".
std::string_view whyNot(Uncounted why);

// When it stops running as far as anything read says: its resolution, else the last read of its vendor's status
// while that is not read now, else none (it runs on).
std::optional<Date> endAsRead(const IncidentAssessment& assessment);

// It ran at some time in [from, to): it started before `to`, no later than `now`, and did not stop running as
// read (endAsRead) before `from`.
bool ranDuring(const IncidentAssessment& assessment, Date from, Date to, Date now);

}  // namespace quillmere::IncidentReach
