#pragma once

// What Quillmere knows of each service an app uses: whether what speaks for it has been read. Pure: read from the
// watch state, the catalogue and the app's stack, never from the network.
//
//     a vendor or product    its vendor's status source
//     checked                answered at least once and not failing now (nor the machine offline)
//     not checked yet        never answered, and never asked, or asked only while the machine was offline
//     couldn't be checked    listed as failing, or its latest request failed while the machine was online, or
//                            answered before while the machine is offline now
//     no source              a technology, or a vendor the catalogue lacks: nothing is read for it
//
// A source answered when the state records its first answer, or, in a state saved before first answers were
// kept, when the state holds what it said (that answer counts as older than any day shown).
//
// Which days a service's status is known for is the span its own status source speaks for: from its first answer
// to its last answer that read while it fails now or the machine is offline, and on to now otherwise. Release
// feeds, changelogs, lifecycles and deprecation pages say nothing of whether a service ran normally on a day.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/catalogue/catalogue.hpp"
#include "core/model/date.hpp"
#include "core/model/service_ref.hpp"
#include "core/watch/plan/watched_source.hpp"
#include "core/watch/state/watch_state.hpp"
#include "core/watch/state/watched_app.hpp"

namespace quillmere {

enum class Known { checked, notCheckedYet, couldntBeChecked, noSource };

// The time a status source speaks for.
struct KnownSpan {
    // Its first answer.
    Date from{};
    // Its last answer that read, while it fails now or the machine is offline; absent while it is read still, when
    // the span runs on to the present.
    std::optional<Date> until;

    // Whether the span touches the time from `start` up to (not including) `end`, `now` being the present moment.
    bool touches(Date start, Date end, Date now) const;

    friend bool operator==(const KnownSpan&, const KnownSpan&) = default;
};

struct ServiceKnown {
    ServiceRef service;
    // Through its status page.
    Known known = Known::notCheckedYet;
    // Every release source of its vendor the app has (changelogs, deprecations, SDK release feeds) is checked.
    bool releasesRead = true;
    // The time its status source speaks for; absent when it has none or it never answered with something that read.
    std::optional<KnownSpan> span{};

    friend bool operator==(const ServiceKnown&, const ServiceKnown&) = default;
};

// What is known of one app.
struct AppKnowledge {
    // The app's name.
    std::string app;
    // One per used service, in stack order.
    std::vector<ServiceKnown> services;
    // When the first of any of the app's sources answered; absent while none has. It says that something of the
    // app was read, not which days are known: those follow each service's own span.
    std::optional<Date> firstAnswer;
    // The app's release sources (changelogs, deprecations, SDK release feeds, page readers, runtime lifecycles)
    // and how many of them are checked.
    int releaseSources = 0;
    int releaseSourcesChecked = 0;
    // Of those not checked, the ones asked that couldn't be checked (the others are not checked yet).
    int releaseSourcesCouldntBeChecked = 0;
    // The model ids in the app's code whose vendor's deprecations or retirement page is not checked.
    std::vector<std::string> modelsUnchecked;
    // Those of them whose page was asked and couldn't be checked; the others are not checked yet.
    std::vector<std::string> modelsCouldntBeChecked{};

    // What is known of the service; no source for a service the app does not use.
    Known of(const ServiceRef& service) const;
    // How many of the app's services are in that state.
    int count(Known known) const;
    // Every service that has a source is checked.
    bool allChecked() const;
    // How many of the app's services have a status source (every one but technologies and vendors unknown).
    int withSource() const;

    friend bool operator==(const AppKnowledge&, const AppKnowledge&) = default;
};

// Counts of the distinct services of several apps, each counted once (by its first app's knowledge).
struct KnownCounts {
    int checked = 0;
    int notCheckedYet = 0;
    int couldntBeChecked = 0;
    int noSource = 0;

    // Services whose status, or one of whose release sources, is not checked.
    int unread = 0;

    int unchecked() const { return notCheckedYet + couldntBeChecked; }
    friend bool operator==(const KnownCounts&, const KnownCounts&) = default;
};

namespace Knowledge {

// When the source at `url` first answered, if it did (see above; a legacy answer reads as the earliest date).
std::optional<Date> firstAnswer(const WatchedSource& source, const WatchState& state);
// What is known through one source.
Known ofSource(const WatchedSource& source, const WatchState& state);
// The time one source speaks for; none when it never answered, or when it fails now (or the machine is offline)
// and the state holds no answer of it that read.
std::optional<KnownSpan> spanOf(const WatchedSource& source, const WatchState& state);
// What is known of one service.
Known ofService(const ServiceRef& service, const WatchState& state, const Catalogue& catalogue);
// Everything known of one app; `codeHost` is where the SDK release feeds are read.
AppKnowledge ofApp(const WatchedApp& app, const WatchState& state, const Catalogue& catalogue,
                   std::string_view codeHost = defaultCodeHost);
std::vector<AppKnowledge> ofApps(const std::vector<WatchedApp>& apps, const WatchState& state,
                                 const Catalogue& catalogue, std::string_view codeHost = defaultCodeHost);
// The app's knowledge by name; none when the list lacks it.
const AppKnowledge* find(const std::vector<AppKnowledge>& knowledge, const std::string& app);
KnownCounts counts(const std::vector<AppKnowledge>& knowledge);
// Records `now` as the source's first answer unless one is recorded; says whether it recorded.
bool noteAnswer(WatchState& state, const std::string& url, Date now);
// Records `now` as the source's last answer that read, and takes it off the sources whose latest request failed;
// says whether what a source is known as changed (it was off that list).
bool noteRead(WatchState& state, const std::string& url, Date now);
// Records that the source's latest request failed while the machine was online; says whether it was not so before.
bool noteAskFailed(WatchState& state, const std::string& url);

}  // namespace Knowledge
}  // namespace quillmere
