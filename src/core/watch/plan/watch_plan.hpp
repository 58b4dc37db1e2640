#pragma once

#include <string_view>
#include <vector>

#include "core/model/catalogue/catalogue.hpp"
#include "core/model/service_ref.hpp"
#include "core/watch/plan/watched_source.hpp"
#include "core/watch/state/watched_app.hpp"

namespace quillmere {

// What the watch engine polls: from the stacks of the watched apps and the catalogue, every outside address worth
// fetching, how its body is read and how often. Pure; the engine rebuilds the plan on every pass and never stores it.
namespace WatchPlan {

// The poll of a changelog or deprecations feed whose catalogue entry names none.
inline constexpr double changelogPoll = 3600;
// The poll of every SDK release feed.
inline constexpr double releasesPoll = 3600;
// The poll of every lifecycle source, and of a page read by a reader the catalogue lacks.
inline constexpr double dailyPoll = 86400;

// The sources for all apps, each address once (compared byte for byte): the first app and role to plan an address
// decide its role and poll. Per app, in order:
//   - each used vendor the catalogue knows (ids sorted as text): its status source and status history; then, unless
//     the app sees the vendor only in DNS records, its changelog (when `vendorChangelogApplies`), its deprecations,
//     the changelogs of the products the app uses (catalogue order) and the release feeds of the vendor's and all its
//     products' SDKs that the app has as packages (same ecosystem exactly, name in any letter case), on `codeHost`;
//   - for each model id, the retirements reader of the first model family whose prefix begins the id;
//   - for each distinct runtime (ids sorted as text) the catalogue knows: its lifecycle data and its page reader;
//   - for an app that ships to the App Store, the upcoming-requirements reader.
// A changelog of kind "page" that names a reader is polled at the feed's own address as that reader. Polls come
// from the catalogue; no user floor is applied here.
std::vector<WatchedSource> sources(const std::vector<WatchedApp>& apps, const Catalogue& catalogue,
                                   std::string_view codeHost = defaultCodeHost);

// Whether a vendor's own changelog concerns an app using `used`: it uses the vendor as a whole, or none of the
// vendor's products it uses has a changelog of its own (an app using no product of the vendor counts too).
bool vendorChangelogApplies(const Vendor& vendor, const std::vector<ServiceRef>& used);

}  // namespace WatchPlan
}  // namespace quillmere
