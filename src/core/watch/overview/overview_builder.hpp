#pragma once

// Builds the overview from what the watch engine holds: every stored incident and release judged against every
// watched app, the deadlines, the attention items with the mail item, and the one-line answer. Pure: it reads
// only its arguments and calls `codeSearch` once for each release it judges that names code symbols.
//
//     incidents    of the app's vendors, open or ended within max(days, 14) days
//     releases     of what the app uses (see releaseToJudge), newer than its version or of the last 14 days
//     deadlines    models, runtimes, domains per app, then Apple; from a day ago to 400 days ahead
//     items        incidents, releases, deadlines in attention order; the mail item before the first fyi

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/calendar.hpp"
#include "core/model/catalogue/catalogue.hpp"
#include "core/model/date.hpp"
#include "core/model/stack/side_signal.hpp"
#include "core/model/verdicts/incident_assessment.hpp"
#include "core/stack/rules/incident_rules.hpp"
#include "core/stack/search/code_search.hpp"
#include "core/watch/items/attention_item.hpp"
#include "core/watch/overview/overview.hpp"
#include "core/watch/overview/release_readings.hpp"
#include "core/watch/overview/release_scope.hpp"
#include "core/watch/state/watch_state.hpp"
#include "core/watch/state/watched_app.hpp"

namespace quillmere {

// Looks for the symbols a release names in an app's code, in files that mention one of the anchors. No value
// means the code was not searched; an empty map that it was and nothing was found.
using CodeSearchCallback = std::function<std::optional<SymbolLocations>(
    const WatchedApp& app, const std::vector<std::string>& symbols, const std::vector<std::string>& anchors)>;

// The search of the watch pass, which reads no code: every answer is "not searched".
std::optional<SymbolLocations> codeNotSearched(const WatchedApp& app, const std::vector<std::string>& symbols,
                                               const std::vector<std::string>& anchors);

namespace OverviewBuilder {

// Incidents are looked at over at least this many days, whatever the caller shows.
inline constexpr int minimumIncidentDays = 14;
// Releases that are not newer than the app's version are judged over this many days.
inline constexpr int releaseDays = 14;

// `observations` are every side signal about the apps (the engine's own first). `days` is the history the caller
// shows; deadline days and levels are read in `calendar`. With `readings`, what each judged release's notes say is
// taken from there (and kept there for the next build) instead of being read again; the overview is the same.
// `codeHost` is where the SDK release feeds are read, for what is known of each app (see Knowledge).
Overview build(const std::vector<WatchedApp>& apps, const std::vector<SideSignal>& observations,
               const WatchState& state, const Catalogue& catalogue, Date now, int days, const Calendar& calendar,
               const CodeSearchCallback& codeSearch, ReleaseReadings* readings = nullptr,
               std::string_view codeHost = defaultCodeHost);

// The overview with everything but its judged incidents and releases worked out from the state at `now`: what is
// known of each app, when each open incident's vendor was last read, the deadlines, the attention items, the counts,
// the answer and the last read. `build` ends with it; a reader whose overview was built some time ago (the computer
// slept, no pass has run since) reads it again as of the present moment without judging anything again.
Overview knownAt(Overview overview, const std::vector<WatchedApp>& apps, const WatchState& state,
                 const Catalogue& catalogue, Date now, const Calendar& calendar,
                 std::string_view codeHost = defaultCodeHost);

// The app's judged incidents of its vendors, ended at or after `windowStart` or still open, in id order.
std::vector<IncidentAssessment> incidents(const WatchedApp& app, const AppVendors& vendors,
                                          const IncidentRules& rules, const WatchState& state,
                                          const std::vector<SideSignal>& observations, Date windowStart, Date now);

// The app's judged releases, in the order the state lists them, asking `codeSearch` only for those with symbols.
// `readings` as for build.
std::vector<ChangeAssessment> changes(const WatchedApp& app, const AppVendors& vendors, const Catalogue& catalogue,
                                      const WatchState& state, Date windowStart, Date now,
                                      const CodeSearchCallback& codeSearch, ReleaseReadings* readings = nullptr);

// The distinct incidents among the assessments that are open at `now`, list components and are not planned.
int liveIncidents(const std::vector<IncidentAssessment>& assessments, Date now);

// The distinct services of all apps' stacks.
int servicesWatched(const std::vector<WatchedApp>& apps);

// How many of those distinct services are not known to be running normally: the machine is offline, or their
// vendor's status source (in the catalogue) is listed as failing or has never been read. Technologies and vendors
// the catalogue lacks have no status source and are not counted.
int servicesUnchecked(const std::vector<WatchedApp>& apps, const WatchState& state, const Catalogue& catalogue,
                      Date now);

// Marks each open incident whose vendor's status is not read now with when it was last read (readUntil): nothing
// says it ran on after that.
void markReadUntil(std::vector<IncidentAssessment>& incidents, const std::vector<AppKnowledge>& knowledge);

// The items with `mail` just before the first fyi item (at the end when there is none).
std::vector<AttentionItem> withMailItem(std::vector<AttentionItem> items, std::optional<AttentionItem> mail);

}  // namespace OverviewBuilder
}  // namespace quillmere
