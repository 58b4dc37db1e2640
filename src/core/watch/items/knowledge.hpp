#pragma once

// What Quillmere knows of each service an app uses: whether what speaks for it has been read, now and over time.
// Pure: read from the watch state, the catalogue and the app's stack at a given moment, never from the network.
//
//     a vendor or product    its vendor's status sources (the status page, and its history feed when it has one)
//     checked                read now: the stretch of its status page's answers goes on at the moment asked (a
//                            history feed tells what happened, never how the vendor is doing now)
//     not checked since      not read now, and no request of it failed since it was last read, but read before:
//                            the program was not running, the computer slept, the clock went back
//     not checked yet        never read: never asked, or asked only while the machine was offline
//     couldn't be checked    a request failed while the machine was online since it was last read, or its answer
//                            did not read or did not say all is well, or it was read before and the machine is
//                            offline now
//     no source              a technology, or a vendor the catalogue lacks: nothing is read for it
//
// Which times a service's status is known for are the stretches its status page's answers speak for (see
// source_reads.hpp), and those of its history feed up to the latest of them, joined. Every claim over a range of
// time asks whether each service is known over the whole of it (AppKnowledge::over). Release feeds, changelogs,
// lifecycles and deprecation pages say nothing of whether a service ran normally at a time: they are only read, or
// not, now.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/catalogue/catalogue.hpp"
#include "core/model/date.hpp"
#include "core/model/service_ref.hpp"
#include "core/watch/plan/watched_source.hpp"
#include "core/watch/state/source_reads.hpp"
#include "core/watch/state/watch_state.hpp"
#include "core/watch/state/watched_app.hpp"

namespace quillmere {

enum class Known { checked, notCheckedSince, notCheckedYet, couldntBeChecked, noSource };

struct ServiceKnown {
    ServiceRef service;
    // Through its status sources, now.
    Known known = Known::notCheckedYet;
    // The times its status is known for, oldest first, none after the moment the knowledge was worked out; the
    // last reaches that moment while the service is checked. None while it is not checked yet; some while it is not
    // checked since.
    std::vector<ReadStretch> stretches{};
    // When its status page's latest answer was not understood (it didn't say all is well): the page's own
    // headline, empty when none was found.
    std::optional<std::string> unclear{};
    // When its status sources first answered; none while they never did. A state saved before stretches were kept
    // knows that they were read from then on, not over which times.
    std::optional<Date> firstAnswer{};

    // Whether its status is known over the whole of [from, to).
    bool over(Date from, Date to) const;
    // When its status was last read; none when never.
    std::optional<Date> lastRead() const;

    friend bool operator==(const ServiceKnown&, const ServiceKnown&) = default;
};

// How one of an app's domains was read, for the dates it gives (its certificate's and its registration's).
struct DomainKnown {
    enum class Read {
        // Never read yet.
        notYet,
        // Its latest reading could not read its certificate or its registration, or the machine is offline (dates
        // kept from an earlier reading stand, but are not confirmed).
        failed,
        read,
    };
    // The domain exactly as the app lists it.
    std::string domain;
    Read read = Read::notYet;

    friend bool operator==(const DomainKnown&, const DomainKnown&) = default;
};

// Whether the apps' date sources were read: their release and lifecycle sources, the retirement pages of the
// models in their code, and their domains.
struct DatesRead {
    // Every one was read.
    bool all = false;
    // None was read yet.
    bool none = true;
    // The domains whose latest reading failed, and those never read, each named once in the apps' order.
    std::vector<std::string> domainsFailed;
    std::vector<std::string> domainsNotYet;
    // Some other date source (a release, lifecycle or retirement source) is not read.
    bool othersUnread = false;
    // When every other date source not read now was read before (none never read, none failing): the latest time
    // one of them was.
    std::optional<Date> othersLastRead = std::nullopt;
    // Some other date source not read now was asked and couldn't be read.
    bool othersFailing = false;

    friend bool operator==(const DatesRead&, const DatesRead&) = default;
};

// How the services with a status page were read over a range of time.
struct RangeKnown {
    // The services with a status page.
    int services = 0;
    // Those known over the whole range, and those known over only some of it.
    int whole = 0;
    int part = 0;
    // Of the others, some were asked and failed over the range (its page fails now and was last read before it).
    bool failed = false;
    // Some of them was read at some time before the range ended (else nothing of them was read yet then).
    bool readBefore = false;
    // When every one is known at the range's end but not over all of it: the time from which all are known up to
    // the end.
    std::optional<Date> since;

    // Every service with a status page is known over the whole range (and there is one).
    bool all() const { return services > 0 && whole == services; }
    // None is known over any of it.
    bool none() const { return whole == 0 && part == 0; }

    friend bool operator==(const RangeKnown&, const RangeKnown&) = default;
};

// What is known of one app.
struct AppKnowledge {
    // The app's name.
    std::string app;
    // The moment it was worked out: nothing after it is known.
    Date asOf{};
    // One per used service, in stack order.
    std::vector<ServiceKnown> services;
    // When the first of any of the app's sources answered; absent while none has.
    std::optional<Date> firstAnswer;
    // The app's release sources (changelogs, deprecations, SDK release feeds, page readers, runtime lifecycles)
    // and how many of them are checked.
    int releaseSources = 0;
    int releaseSourcesChecked = 0;
    // Of those not checked, the ones asked that couldn't be checked, and those read before that are not checked
    // since (the others are not checked yet), with the latest time one of these was read.
    int releaseSourcesCouldntBeChecked = 0;
    int releaseSourcesReadBefore = 0;
    std::optional<Date> releasesLastRead{};
    // The model ids in the app's code whose vendor's deprecations or retirement page is not checked.
    std::vector<std::string> modelsUnchecked;
    // Those of them whose page was asked and couldn't be checked, and those whose pages were read before and are not
    // checked since, with the latest time one of those pages was read; the others are not checked yet.
    std::vector<std::string> modelsCouldntBeChecked{};
    std::vector<std::string> modelsReadBefore{};
    std::optional<Date> modelsLastRead{};
    // One per domain of the app, in its order.
    std::vector<DomainKnown> domains{};

    // What is known of the service; no source for a service the app does not use.
    Known of(const ServiceRef& service) const;
    // The service's entry; none for a service the app does not use.
    const ServiceKnown* find(const ServiceRef& service) const;
    // How many of the app's services are in that state.
    int count(Known known) const;
    // Every service that has a source is checked.
    bool allChecked() const;
    // How many of the app's services have a status source (every one but technologies and vendors unknown).
    int withSource() const;
    // How the services with a status page were read over [from, to), up to `asOf` at most.
    RangeKnown over(Date from, Date to) const;
    // Whether the service is known over [from, to), up to `asOf` at most; a service without a status page never is.
    bool serviceOver(const ServiceRef& service, Date from, Date to) const;

    friend bool operator==(const AppKnowledge&, const AppKnowledge&) = default;
};

// Counts of the distinct services of several apps, each counted once (by its first app's knowledge).
struct KnownCounts {
    int checked = 0;
    int notCheckedYet = 0;
    int couldntBeChecked = 0;
    int noSource = 0;
    int notCheckedSince = 0;
    // The latest time one of the services not checked since was read; none when there is none.
    std::optional<Date> lastRead = std::nullopt;

    int unchecked() const { return notCheckedYet + notCheckedSince + couldntBeChecked; }
    // The services with a status page.
    int withSource() const { return checked + unchecked(); }
    // None of the services with a status page is checked (and there is one).
    bool nothingChecked() const { return withSource() > 0 && checked == 0; }
    // Of the services with a status page none was ever read: none is checked, none couldn't be checked, none was read
    // before.
    bool nothingRead() const {
        return withSource() > 0 && couldntBeChecked == 0 && checked == 0 && notCheckedSince == 0;
    }
    // Every service with a status page was read before and none is checked now, nor failing.
    bool nothingReadSince() const { return notCheckedSince > 0 && notCheckedSince == withSource(); }
    friend bool operator==(const KnownCounts&, const KnownCounts&) = default;
};

namespace Knowledge {

// What a source's answers speak for, as the state holds it: a state saved before read stretches were kept vouches
// only for the moment of the source's last answer.
SourceReads readsOf(const std::string& url, const WatchState& state);
// When the source at `url` first answered, if it did (a state saved before first answers were kept that holds
// what it said reads as the earliest date).
std::optional<Date> firstAnswer(const WatchedSource& source, const WatchState& state);
// What is known through one source at `now`.
Known ofSource(const WatchedSource& source, const WatchState& state, Date now);
// What is known of one service at `now`.
Known ofService(const ServiceRef& service, const WatchState& state, const Catalogue& catalogue, Date now);
// Everything known of one app at `now`; `codeHost` is where the SDK release feeds are read.
AppKnowledge ofApp(const WatchedApp& app, const WatchState& state, const Catalogue& catalogue, Date now,
                   std::string_view codeHost = defaultCodeHost);
std::vector<AppKnowledge> ofApps(const std::vector<WatchedApp>& apps, const WatchState& state,
                                 const Catalogue& catalogue, Date now, std::string_view codeHost = defaultCodeHost);
// What is known of an app nothing was read of: each service with a status page not checked yet.
AppKnowledge nothingRead(const WatchedApp& app, const Catalogue& catalogue, Date now);
// The app's knowledge by name; none when the list lacks it.
const AppKnowledge* find(const std::vector<AppKnowledge>& knowledge, const std::string& app);
// The app's entry in the list, or, for an app the list lacks (before the first overview, or added since), what is
// known of an app nothing was read of (nothingRead; without a catalogue, every service reads as having no source).
AppKnowledge knownOrNothing(const std::vector<AppKnowledge>& knowledge, const WatchedApp& app,
                            const Catalogue* catalogue, Date now);
KnownCounts counts(const std::vector<AppKnowledge>& knowledge);
KnownCounts counts(const AppKnowledge& knowledge);
// Whether the apps' date sources were read (an app the list lacks has nothing read).
DatesRead datesRead(const std::vector<AppKnowledge>& knowledge);
// How the distinct services with a status page of several apps were read over [from, to) (each counted once, by
// its first app's knowledge).
RangeKnown over(const std::vector<AppKnowledge>& knowledge, Date from, Date to);
// When a source last answered with something that read, no later than `now`: the last pass in which one answered,
// unless a clock that ran ahead recorded it after `now`, then the latest read any source's record holds up to
// `now`; none while nothing was read.
std::optional<Date> lastRead(const WatchState& state, Date now);
// Records `now` as the source's first answer unless one stamped no later than `now` is recorded; says whether it
// recorded.
bool noteAnswer(WatchState& state, const std::string& url, Date now);
// Records `now` as the source's last answer that read, and takes it off the sources whose latest request failed;
// says whether what a source is known as changed (it was off that list).
bool noteRead(WatchState& state, const std::string& url, Date now);
// Records that the source's latest request failed while the machine was online; says whether it was not so before.
bool noteAskFailed(WatchState& state, const std::string& url);

}  // namespace Knowledge
}  // namespace quillmere
