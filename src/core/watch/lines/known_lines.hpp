#pragma once

// The words for what is not known of the services watched, so that no screen calls a service it never read, or
// cannot read now, normal, nor one it read before one never read. Each takes the counts (KnownCounts: of the
// services with a status page, those checked, not checked since, not checked yet and couldn't be checked) and
// decides from them, never from another sentence's words. A time read before is said as its time of day when it was
// today, else as its day (lastReadWhen).
//
//     nothing read, 5 services          -> "not checked yet: Quillmere hasn't reached them"
//     nothing read, 1 service           -> "not checked yet: Quillmere hasn't reached it"
//     all 5 read before, not now        -> "not checked since 09:55: Quillmere hasn't read their status pages since"
//     3 failing of 5                    -> "3 of 5 services couldn't be checked"
//     1 failing of 1                    -> "couldn't be checked: Quillmere can't read its status page now"
//     2 never read of 5                 -> "2 of 5 services not checked yet"
//     3 failing, 1 read before, of 5    -> "3 of 5 services couldn't be checked, 1 not checked since 26 Nov"
//     none of these                     -> ""

#include <string>
#include <vector>

#include "core/model/calendar.hpp"
#include "core/model/date.hpp"
#include "core/watch/items/attention_item.hpp"
#include "core/watch/items/knowledge.hpp"

namespace quillmere::KnownLines {

// Whose services the words for services without a status page speak of.
enum class Whose { it, them, its, your, yourApps };

// Said where something would be called normal or quiet but none of the services has a status page: "Quillmere
// reads no status page for " and "it", "them", "its services", "your services" or "the services your apps use";
// no full stop.
std::string noStatusPage(Whose whose);
// The same for one app's services: "Quillmere reads no status page for Shop's services".
std::string noStatusPageFor(const std::string& app);

// When something not read now was last read, as the words after "since": its time of day in the calendar's zone
// when that was the day of `now` ("09:55"), else its day ("26 Nov", "26 Nov 2025").
std::string lastReadWhen(Date last, Date now, const Calendar& calendar);

// How what is not known of the services stands, decided once from the counts.
enum class Unknown {
    // Every service with a status page is checked (or none has one).
    none,
    // None of them was ever read.
    nothingRead,
    // Every one was read before, none is read now and none fails.
    readBefore,
    // The one service couldn't be checked.
    oneFailing,
    // Some of several are not checked: counted.
    counted,
};
Unknown unknownOf(const KnownCounts& known);

// The phrase above, without a full stop; empty when every service with a status page is checked.
std::string unchecked(const KnownCounts& known, Date now, const Calendar& calendar);
// The services not checked, counted by state whatever they are: "3 of 5 services couldn't be checked, 1 not checked
// since 26 Nov, 1 not checked yet"; empty when every one is checked.
std::string counted(const KnownCounts& known, Date now, const Calendar& calendar);

// The same, said after the count of all the app's services ("6 services · "): where some of them have no status
// page, a phrase about every one with a page ("them", "its") counts those, so that it doesn't take in the others:
// "4 not checked yet: Quillmere hasn't reached them", "1 couldn't be checked: Quillmere can't read its status page
// now". Said as of the knowledge's moment.
std::string uncheckedAmongAll(const AppKnowledge& known, const Calendar& calendar);

// While none of the services is checked, what a title that would say "Nothing needs you." says instead, as a
// sentence that stands alone: "Not checked yet: Quillmere hasn't reached your services.", "Not checked since 09:55:
// Quillmere hasn't read your services' status pages since.", "2 of 2 services couldn't be checked."; empty when
// some service is checked or there is none.
std::string nothingCheckedTitle(const KnownCounts& known, Date now, const Calendar& calendar);

// The one-line state of a single service that is not checked, with its vendor's name:
//     never read                -> "Not checked yet: Quillmere hasn't reached Stripe's status page."
//     read before, not now      -> "Not checked since 12 Dec: Quillmere hasn't read Stripe's status page since."
//     asked and failed          -> "Couldn't be checked: Quillmere can't read Stripe's status page now."
//     answered, not all-clear   -> "Couldn't be checked: Stripe's status page didn't say all is well: “Partial
//                                   outage.”" (without the quote when the page had no headline)
//     no status page of its own -> "Quillmere reads no status page for it."
// Empty when checked. The day is written relative to `now` in `calendar`.
std::string serviceState(const ServiceKnown& service, const std::string& vendor, Date now, const Calendar& calendar);

// The models in the apps' code whose retirement or deprecations page is not checked, each model counted once:
// "2 models in your code couldn't be checked", "One model in your code not checked yet", "2 models in your code not
// checked since 26 Nov", "3 models in your code couldn't be checked, 1 not checked yet"; empty when every one is
// checked.
std::string modelsNotChecked(const std::vector<AppKnowledge>& knowledge, Date now, const Calendar& calendar);

// What of the date sources was not read, as sentences that stand alone; empty when every one was:
//     none read yet                      -> "None of the date sources was read yet."
//     a domain failing, the rest read    -> "shop.example.com couldn't be read."
//     a domain never read, others unread -> "blog.example.com wasn't read yet. Not every other date source was read
//                                           yet."
//     a release source never read        -> "Not every date source was read yet."
//     a release source failing           -> "Not every date source could be read."
//     release sources read before only   -> "Not every date source was read since 09:55."
std::string datesUnread(const DatesRead& dates, Date now, const Calendar& calendar);
// No date ahead, said over the date sources read: "No dates in the year ahead." when every one was, else "No dates
// seen in the year ahead. " and what wasn't read (datesUnread). The calendar's headline and the overview's
// coming-up column say it alike.
std::string noDatesAhead(const DatesRead& dates, Date now, const Calendar& calendar);

// What an overview's answer over these items leaves unsaid of what is not checked, in sentences: the services'
// count when an act-now item takes the answer's detail ("3 of 22 services couldn't be checked."; without an act-now
// item the answer's quiet line says it), then the models' count ("2 models in your code not checked yet."). Empty
// when everything is checked.
std::string besideAnswer(const std::vector<AttentionItem>& items, const std::vector<AppKnowledge>& knowledge,
                         Date now, const Calendar& calendar);

}  // namespace quillmere::KnownLines
