#pragma once

// What the service inspector at the right of an app page shows for one service, worked out from the model's
// values: whether the service is affecting the app now or lately, how many of its vendor's incidents of the last
// 8 days there were and how many touched the app, why one was not the user's, what in the repository ties the
// app to it, what it does for the app, whether the vendor's pages have feeds and where its status page is.
//
//     no touching incident                              -> "Normal for Shop."
//     a running one judged not you                      -> "Supabase incident open, not you."
//     an active affecting one                           -> "Affecting Shop now."
//     an active might-have one                          -> "Might be affecting Shop." (the panel names it as its
//                                                          needs-you row does: "Shop might be affected by Vercel.")
//     a resolved affecting one of 27 Oct                -> "Normal now. It affected Shop on 27 Oct."
//     package.json declares "^22.6.2"                   -> evidence "package.json · \"^22.6.2\""
//     status "https://status.example.com/api/v2/summary.json" of kind "statuspage"
//                                                       -> "https://status.example.com"

#include <optional>
#include <string>
#include <vector>

#include <QUrl>

#include "core/model/calendar.hpp"
#include "core/model/catalogue/catalogue.hpp"
#include "core/model/date.hpp"
#include "core/model/service_ref.hpp"
#include "core/model/stack/reliance.hpp"
#include "core/model/verdicts/incident_assessment.hpp"
#include "core/watch/items/day_window.hpp"
#include "core/watch/items/knowledge.hpp"
#include "core/watch/state/watched_app.hpp"

namespace quillmere {

struct InspectorContent {
    // The catalogue's display name of the service.
    std::string heading;
    std::string sentence;
    // "Incidents, 8 days" and "Touched you" (an incident still open that might be affecting the app among them).
    int recent = 0;
    int touching = 0;
    // Whether the service's status was read over the whole week, so that the two counts say all there was; when
    // not, each shows what was seen, as the service's card says it (Inspection::countText).
    bool counted = true;
    // The reason of the first recent incident judged not the user's, upper-cased first, with "."; then why the first
    // that neither counts, is open nor was judged not the user's isn't counted: "Not counted: only code hosting.".
    std::optional<std::string> reason;
    // One line per package, then one per model; empty when nothing ties the repository to the service.
    std::vector<std::string> evidence;
    // What the service does for the app, as the user wrote it, and the sentence's ending by how the app relies
    // on it; none without a feature.
    std::optional<std::string> feature;
    std::string ending;
    std::optional<std::string> noFeed;
    // The app's models of the service's vendor whose retirements Quillmere could not read.
    std::optional<std::string> modelsUnchecked;
    // Only a web address with a host.
    std::optional<QUrl> statusURL;

    friend bool operator==(const InspectorContent&, const InspectorContent&) = default;
};

namespace Inspection {

// The words of one count: the number over a week read all through; over one read only in part, the incidents seen
// ("1 seen"), and "—" when none was seen, for nothing is known of the rest of the week.
//     3, counted -> "3"      0, counted -> "0"      2, not counted -> "2 seen"      0, not counted -> "—"
std::string countText(int count, bool counted);

// The app's incidents of the service's vendor that ran during the week (IncidentReach::ranDuring), in their order;
// none for a technology.
std::vector<IncidentAssessment> recentIncidents(const ServiceRef& service,
                                                const std::vector<IncidentAssessment>& incidents,
                                                const DayWindow& week, Date now);

// Those of `recent` that touched the service and, with `counted`, count against the app (the same ones the service's
// card counts, "Touched you"); without, also those that don't count though not judged "not you".
std::vector<IncidentAssessment> touchingIncidents(const std::vector<IncidentAssessment>& recent,
                                                  const ServiceRef& service, Date now, bool counted);

// The panel's one-line state, decided by the incidents that touched the service, each by its decision: none gives
// "Normal for Shop."; one that counts, affecting and running "Affecting Shop now."; another running "Might be
// affecting Shop."; else `stateNow` ("Normal now." for a service read now, otherwise what isn't known of it) and "It
// affected Shop on 14 Dec.", with why of one that isn't counted ("It may have touched Shop on 14 Dec, not counted:
// only code hosting."). The day is written in `calendar`.
std::string sentence(const std::vector<IncidentAssessment>& touching, const std::string& appName, Date now,
                     const Calendar& calendar, const std::string& stateNow);

// The state of a service read now with nothing that touched the app in the week: "Normal for Shop." when it was
// read all week, else since when: "Normal for Shop since 14 Dec."
std::string quietSentence(const ServiceKnown& service, const std::string& appName, const AppKnowledge& known,
                          const DayWindow& week, const Calendar& calendar);

// Unless an incident that counts affects the app now through the service, the title of an incident of `incidents`
// still open on the service (its decision open) as its needs-you row words it, without "<app>: ": "Shop might be
// affected by Supabase.", "GitHub is affecting it, not counted: only code hosting."; none when no such incident is
// open. It replaces "Normal for Shop.", "Might be affecting Shop." and the sentences of a service not read.
std::optional<std::string> openSentence(const std::vector<IncidentAssessment>& touching,
                                        const std::vector<IncidentAssessment>& incidents, const ServiceRef& service,
                                        const Catalogue& catalogue, Date now);

// Of an incident running on the service that was judged not the user's: "Supabase incident open, not you.", as the
// incident screen's rows say it; none when there is none.
std::optional<std::string> liveNotYouSentence(const std::vector<IncidentAssessment>& incidents,
                                              const ServiceRef& service, const Catalogue& catalogue, Date now);

// The packages of the vendor's SDKs ("file · \"declared\"", else the resolved version, else empty quotes), then
// the model uses of the vendor's families ("file:line · name", " · name" without a place).
std::vector<std::string> evidence(const ServiceRef& service, const AppStack& stack, const Catalogue& catalogue);

// What follows the feature in "What it does for you: ".
std::string relianceEnding(Reliance reliance, const std::string& appName);

// The note on a vendor page read without a feed: the changelog's first, then the status page's.
std::optional<std::string> noFeed(const ServiceRef& service, const Catalogue& catalogue);

// The vendor's human status page: a hosted status page's address before its first "/api/v2/", else the status
// source's address unchanged; none when that is not a web address with a host.
std::optional<QUrl> statusURL(const ServiceRef& service, const Catalogue& catalogue);

// "gpt-4o isn't checked for retirement: Quillmere hasn't read OpenAI's deprecation pages." for the models the app's
// knowledge has unchecked that a model family of the service's vendor serves ("... pages since 09:55." when every one
// of them was read before, as of the knowledge's moment in the calendar); none when there are none.
std::optional<std::string> modelsUnchecked(const ServiceRef& service, const AppKnowledge& known,
                                           const Catalogue& catalogue, const Calendar& calendar);

}  // namespace Inspection

// Nothing when there is no service or the app does not use it. `known` is what is known of the app's services;
// without it nothing is: the panel never calls a service it has not read normal ("Not checked yet: Quillmere
// hasn't reached Stripe's status page.", "Couldn't be checked: Quillmere can't read Stripe's status page now.").
std::optional<InspectorContent> inspectorContent(const WatchedApp& app, const std::optional<ServiceRef>& service,
                                                 const std::vector<IncidentAssessment>& incidents,
                                                 const Catalogue& catalogue, Date now, const Calendar& calendar,
                                                 const AppKnowledge* known = nullptr);

}  // namespace quillmere
