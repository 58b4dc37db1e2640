#pragma once

// What the overview shows when the user has apps, an overview and nothing that needs them: one strip of the last
// eight days across every app, a sentence with what is watched, three facts (the next date, the vendor incidents
// of the past week, the state of releases) and a link to the history.
//
//     two apps, one with a might-have day 3       -> day 3 of the combined strip is mightHave, ", all normal now."
//     the same incident judged for three apps     -> "1 vendor incident"
//     no change to read, sample data               -> "Nothing touches your code"

#include <array>
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/screens/overview/overview_inputs.hpp"
#include "core/model/catalogue/catalogue.hpp"
#include "core/model/date.hpp"
#include "core/model/verdicts/incident_assessment.hpp"
#include "core/stack/deadlines/deadline.hpp"
#include "core/watch/overview/change_group.hpp"
#include "core/watch/items/day_window.hpp"
#include "core/watch/items/knowledge.hpp"
#include "core/watch/overview/strip_day.hpp"
#include "core/watch/state/watched_app.hpp"

namespace quillmere {

// The days the combined strip covers, and the span of the week's incidents.
inline constexpr int quietStripDays = 8;

// One small card: its label, its value and a note under it.
struct Fact {
    std::string label;
    std::string value;
    std::string note;

    friend bool operator==(const Fact&, const Fact&) = default;
};

struct QuietContent {
    // "Nothing needs you.", or while none of the services with a status page is checked what is not known of
    // them: "2 of 2 services couldn't be checked.".
    std::string title = "Nothing needs you.";
    std::vector<StripDay> strip;
    // The strip's accessible name.
    std::string stripLabel;
    std::string sentence;
    std::array<Fact, 3> facts;

    friend bool operator==(const QuietContent&, const QuietContent&) = default;
};

// Day i takes its date from the first app's day i and is mightHave when any app's day i was touched, else notCounted
// when an incident not counted ran on some app's day i, else off when no app's day i was read, else partial when
// some app's day i was not read or only partly, else normal; labels are empty. As many days as the first app's
// strip has.
std::vector<StripDay> combinedStrip(const std::vector<std::vector<StripDay>>& weeks);

bool anyNotNormal(const std::vector<StripDay>& days);

// "23 services across 2 apps, all normal. Quillmere will tap you ...", with " now" after "all normal" when some
// day was not.
std::string quietSentence(int servicesWatched, std::size_t apps, bool notAllNormal);

// The same, saying "all normal" only when every service with a status page is checked, and counting only those
// (a technology is never called normal); otherwise what is not known, from `known` (the distinct services of all
// apps):
//     2 checked, 3 without a status page -> "2 services across 1 app, all normal. Quillmere will tap you ..."
//     nothing read                     -> "5 services across 1 app, not checked yet: Quillmere hasn't reached them."
//     all read before, none now        -> "5 services across 1 app, not checked since 09:55: Quillmere hasn't read
//                                         their status pages since."
//     3 of 5 failing                   -> "5 services across 1 app: 3 of 5 services couldn't be checked; the rest
//                                         are normal. Quillmere will tap you ..."
//     none with a status page, 2 used  -> "2 services across 1 app: Quillmere reads no status page for them."
// A time read before is said as of `now` in the calendar.
std::string quietSentence(int servicesWatched, std::size_t apps, bool notAllNormal, const KnownCounts& known,
                          Date now, const Calendar& calendar);

// The same, but while incidents are open for the apps (`open`, their titles as the needs-you rows word them) never
// "all normal": "5 services across 1 app: Shop might be affected by Supabase. Quillmere will tap you ...", with
// what is not known after a "; ".
std::string quietSentence(int servicesWatched, std::size_t apps, bool notAllNormal, const KnownCounts& known,
                          const std::vector<std::string>& open, Date now, const Calendar& calendar);

// The "This week" card, over the week every screen speaks of (lastDays): the week's distinct incidents, and of them
// what counts against the apps (IncidentReach::decide), while it runs and once it is over; "No vendor incidents"
// and "None reached your apps" only when every service with a status page was read over the whole week, else what
// was seen and why not all of it; an incident that counted for no app though not judged "not you" is said with why
// it isn't counted ("Not counted: Vercel (didn't say which part)", OpenLines::notCounted, vendors named from
// `catalogue`). `open` are the titles of the
// incidents open as read, which the note names first.
Fact weekFact(const std::vector<IncidentAssessment>& incidents, const std::vector<std::string>& open,
              const std::vector<AppKnowledge>& known, Date now, const Calendar& calendar, const Catalogue& catalogue);

// The "Next date" card; "Nothing in the year ahead" only when every date source of every app was read
// (`dates`), else what wasn't, in the calendar's words (KnownLines::datesUnread), which also follow the next date's
// line (with how it was read, for a date kept from an earlier reading) when not every source was read.
Fact nextDateFact(const std::optional<Deadline>& next, const DatesRead& dates, Date now, const Calendar& calendar);

// What is known of the distinct services of the apps; an app the overview knows nothing of (or no overview) has
// every service not checked yet.
KnownCounts knownServices(const OverviewInputs& inputs);
// What is known of each app (Knowledge::nothingRead of one the overview doesn't know).
std::vector<AppKnowledge> knownApps(const OverviewInputs& inputs);

// The first deadline dated at or after now; the list is earliest first.
std::optional<Deadline> nextDeadline(const std::vector<Deadline>& deadlines, Date now);

// The distinct incidents, planned maintenance left out, that ran during the week.
int weekIncidents(const std::vector<IncidentAssessment>& incidents, const DayWindow& week, Date now);

// The changes to read; else, outside sample data, that some app's code was never granted; else that nothing
// touches the code.
std::string releasesNote(const std::vector<ChangeGroup>& groups, bool isDemo, const std::vector<WatchedApp>& apps,
                         const std::function<bool(const std::string&)>& repoGranted);

// An absent overview reads as an empty one.
QuietContent quietContent(const OverviewInputs& inputs);

}  // namespace quillmere
