#pragma once

// The sentences that word what the watch engine found, in British English, byte for byte as the screens, the
// attention items and the reports show them. Pure: the present moment and the calendar are arguments.
//
//     incidentTitle(affecting, running, "Stripe")    -> "Shop: Stripe is affecting it"
//     verdict(mightHave "It uses …", "Stripe")       -> "Stripe · API errors · might have, it uses …"
//     change(breaksYou)                              -> "“Removed `charge`” · `charge` in a.ts:3 and b.ts:9"
//     deadlineTitle(model retirement, not past)      -> "Shop: gpt-4o retires on or after 1 Mar 2027"
//     deadlineDetail(domain with registrar)          -> "with Gandi · check auto-renew is on · in 3 weeks"
//     count(1, "thing", "things")                    -> "One thing"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/calendar.hpp"
#include "core/model/date.hpp"
#include "core/model/date_interval.hpp"
#include "core/model/verdicts/change_assessment.hpp"
#include "core/model/verdicts/incident_assessment.hpp"
#include "core/model/verdicts/incident_reach.hpp"
#include "core/stack/deadlines/deadline.hpp"
#include "core/watch/items/answer.hpp"
#include "core/watch/items/attention_item.hpp"
#include "core/watch/items/knowledge.hpp"

namespace quillmere::Lines {

// The headline of an incident for its app, as its one decision (IncidentReach::decide) has it. `vendor` is the name
// to show for the incident's vendor.
//   affecting, running      -> app + ": " + vendor + " is affecting it"
//   affecting, over         -> app + " was affected by " + vendor
//   mightHave, running      -> app + " might be affected by " + vendor
//   mightHave, over         -> app + " might have been affected by " + vendor
//   open when last read     -> the same as over, then " when last read"
//   not counted             -> the same, then " (not counted: only code hosting)" (its why)
//   notYou                  -> vendor + ": " + the incident's title
std::string incidentTitle(const IncidentAssessment& assessment, const IncidentReach::Decision& decision,
                          std::string_view vendor);

// vendor + " · " + the incident's title + " · " + the verdict word + ", " + the reason with `lowerFirst`; of one not
// counted, then " · not counted: " and why.
std::string verdict(const IncidentAssessment& assessment, const IncidentReach::Decision& decision,
                    std::string_view vendor);

// The text with its first letter lowered when its leading word is one that reads on after a comma ("Only", "No",
// "Nothing", "Planned", "Your", "It", "A", "The"); any other text unchanged. "It uses" -> "it uses",
// "Items" and "Not" stay.
std::string lowerFirst(std::string_view text);

// The line of a judged release: for a breaking one the quoted line, the symbol in backticks and at most two
// places in the code ("“…” · `sym` in a.ts:3 and b.ts:9"); otherwise the verdict's reason unchanged.
std::string change(const ChangeAssessment& assessment);

// The headline of a deadline, with its day written in the calendar's zone ("d MMM", plus the year when it is not
// the present one). Certificates, domains and platform requirements never name the app.
std::string deadlineTitle(const Deadline& deadline, Date now, const Calendar& calendar);
// The same headline with its day already worded (a report gives a day before its period its year).
std::string deadlineTitle(const Deadline& deadline, Date now, const std::string& day);

// The deadline's supporting parts joined with " · ": the first place in the code (and how many more), the
// replacement model or the domain's registrar, "renews itself", how a date kept from an earlier reading was read
// (deadlineReading), and the day in words relative to now.
std::string deadlineDetail(const Deadline& deadline, Date now, const Calendar& calendar);

// How a date kept from an earlier reading was read, the same on every screen and in the report that lists it;
// empty for a date read now:
//     read on 8 Dec, asked since and failed (or offline) -> "as read on 8 Dec; couldn't be read since"
//     read on 8 Dec, not asked since                      -> "as read on 8 Dec; not read since"
//     when it was read isn't known                        -> "from an earlier reading; couldn't be read since"
std::string deadlineReading(const Deadline& deadline, Date now, const Calendar& calendar);

// "One " + singular for 1; otherwise the number, a space and the plural (0 and negative counts too).
std::string count(long long n, std::string_view singular, std::string_view plural);

// The one-line answer over the items in overview order: the act-now items first, then the this-week items, else
// a quiet line about the live vendor incidents or the services watched. `known` counts the services Quillmere reads
// a status page for (checked, not checked yet, couldn't be checked): the quiet line never says one not checked is
// running normally, and says how many they are. The detail is present, except where nothing needs the user and
// none of the services could be read: the headline then says that instead of "Nothing needs you." ("2 of 2
// services couldn't be checked.") and the detail only names live incidents.
//   22 checked                         -> "All 22 services your apps use are running normally."
//   3 couldn't be checked of 22        -> "3 of 22 services couldn't be checked; the rest are running normally."
//   2 failing, 1 never read, of 22     -> "2 of 22 services couldn't be checked, 1 not checked yet; the rest are
//                                          running normally."
//   5 never read of 5                  -> "The 5 services your apps use are not checked yet."
//   5 read before, none now, of 5      -> "The 5 services your apps use haven't been checked since 09:55."
//   22 couldn't be checked of 22       -> "None of the 22 services your apps use could be checked."
//   2 live incidents, 3 unchecked      -> "2 vendor incidents now, none affecting your apps. 3 of 22 services
//                                          couldn't be checked."
//   0 services                         -> "Quillmere reads no status page for the services your apps use."
// `open` are the titles of the incidents open for some app (OpenLines::titles), as the needs-you rows word
// them; while there are any, the line names them instead of saying that nothing affects the apps, and counts them
// among the live incidents:
//   1 live, open "Shop might be affected by Supabase" -> "One vendor incident now: Shop might be affected by
//                                                         Supabase."
// A time read before is said as of `now` in the calendar (KnownLines::lastReadWhen).
Answer answer(const std::vector<AttentionItem>& items, const KnownCounts& known, int liveIncidents,
              const std::vector<std::string>& open, Date now, const Calendar& calendar);

// The sentence after a pass that followed a sleep: how long the computer slept, in whole minutes (below an hour
// "45 min", else "2 h 5 min"), and how many new things need the user.
//   45 min, 0 items   -> "Your computer slept for 45 min. Caught up: nothing new needs you."
//   60 min, 1 item    -> "Your computer slept for 1 h 0 min. Caught up: one new thing needs you."
//   125 min, 3 items  -> "Your computer slept for 2 h 5 min. Caught up: 3 new things need you."
std::string caughtUp(const DateInterval& slept, std::size_t newItems);
// The same after a pass in which no source answered (`read` false): nothing was caught up, so it says so instead
// of what needs the user: "Your computer slept for 45 min. Nothing could be read since."
std::string caughtUp(const DateInterval& slept, std::size_t newItems, bool read);

}  // namespace quillmere::Lines
