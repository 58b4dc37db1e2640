#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/model/date.hpp"
#include "core/model/service_ref.hpp"
#include "core/model/verdicts/incident_assessment.hpp"

// Whether a judged incident counts against its app, decided once for every screen, count, colour, notification and
// draft that words it: the strips' days, the attention level, the service inspector's sentence, a service card's
// "touched", the app page's incidents and headline, the overview card's note, the history's "may have touched" and
// the report's counts. An incident counts when it can reach the app's customers (customer-facing) and was judged
// affecting, or might-have on components the vendor named; planned maintenance and "not you" never count. One that
// doesn't count says why.
//
//     affecting, customer-facing                             -> counts
//     mightHave, components named, customer-facing           -> counts
//     notYou                                                 -> not: "not you"
//     planned maintenance (not judged "not you")             -> not: "planned maintenance"
//     touches only code hosting (not customer-facing)        -> not: "only code hosting"
//     mightHave, the vendor didn't say which part            -> not: "didn't say which part"
//
// An incident is open for its app while it runs and was not judged "not you", whatever it counts: its verdict is
// still out, so no screen may call the app (or a service it touches) normal, say that nothing reached or is
// affecting it, or call it "not you" until it ends. It keeps its level (an open might-have that names no component
// or reaches no customer waits among the rest); while open it touches the app, and its days are drawn as ones it
// might have touched. One still open when its vendor was last read stays open as of that read ("when last read").
//
//     mightHave, running, components named, not customer-facing -> open
//     mightHave, running, no component named                     -> open
//     affecting, running                                          -> open
//     mightHave, resolved; notYou, running; maintenance            -> not open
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

    // It counts against the app, or is open for it: every count of what touched an app counts these.
    bool touches() const { return counts || open; }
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

// Why it doesn't count, when it doesn't; none when it counts. Time plays no part.
std::optional<Uncounted> uncounted(const IncidentAssessment& assessment);

// "not you", "planned maintenance", "only code hosting", "didn't say which part".
std::string_view whyNot(Uncounted why);

// It is active at `now` (Incident::isActive) and its vendor's status is read now.
bool runningNow(const IncidentAssessment& assessment, Date now);

// When it stops running as far as anything read says: its resolution, else the last read of its vendor's status
// while that is not read now, else none (it runs on).
std::optional<Date> endAsRead(const IncidentAssessment& assessment);

// It ran at some time in [from, to): it started before `to`, no later than `now`, and did not stop running as
// read (endAsRead) before `from`.
bool ranDuring(const IncidentAssessment& assessment, Date from, Date to, Date now);

// It was open when its vendor's status was last read, which was not since: "open when last read".
bool openWhenLastRead(const IncidentAssessment& assessment);

// It counts against the app (see above).
bool reachesApp(const IncidentAssessment& assessment);

// It reaches the app through this one of the app's services: it touched the service.
bool reachesService(const IncidentAssessment& assessment, const ServiceRef& service);

// It reaches the app and is running at `now` (runningNow).
bool reachesNow(const IncidentAssessment& assessment, Date now);

// It runs at `now` (runningNow), is no planned maintenance and was not judged "not you" (see above).
bool openNow(const IncidentAssessment& assessment, Date now);

// It is open now (openNow), or was open when its vendor was last read (openWhenLastRead) and is no planned
// maintenance and not "not you": its verdict is still out as far as anything read says.
bool openAsRead(const IncidentAssessment& assessment, Date now);

// It touched the app: it counts against it, or it is open for it as read (openAsRead). Every count of incidents
// that touched an app (the history, the overview's week card, the report) counts these.
bool touchesApp(const IncidentAssessment& assessment, Date now);

// The same through one of the app's services: what the service's card and its inspector count.
bool touchesService(const IncidentAssessment& assessment, const ServiceRef& service, Date now);

// It is open at `now` and touches this one of the app's services.
bool openOn(const IncidentAssessment& assessment, const ServiceRef& service, Date now);

// It runs at `now` on this service, whatever its verdict for the app: no planned maintenance, and it touched the
// service. A service with a live incident is not normal, even one judged "not you".
bool liveOn(const IncidentAssessment& assessment, const ServiceRef& service, Date now);

}  // namespace quillmere::IncidentReach
