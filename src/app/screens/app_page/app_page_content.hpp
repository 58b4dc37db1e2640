#pragma once

// What an app page shows, worked out from the model's values and the service the user picked: a headline on
// whether anything needs the user for the app, a line on how the covered days went, the app's strip, the stack
// map (one column per layer that has services, each service a card with a health dot and a note), the incidents
// that touched the app, and the inspector of one service.
//
//     one need "Shop: Stripe is down"                 -> "Stripe is down."
//     no needs, three change groups to read           -> "Normal. Three changes to read."
//     1 service, 2 affected days, 8 days              -> "1 services · affected on 2 of the last 8 days"
//     Stripe with the feature "checkout"              -> card "Stripe", line "Checkout"
//     two recent incidents of the vendor, one touched -> "2 incidents in 8 days · 1 touched Shop"

#include <optional>
#include <string>
#include <vector>

#include "app/screens/app_page/app_page_inputs.hpp"
#include "app/screens/app_page/service_details_content.hpp"
#include "app/screens/pieces/strip_view.hpp"
#include "app/screens/theme/theme.hpp"
#include "core/model/verdicts/incident_reach.hpp"
#include "core/watch/items/day_window.hpp"
#include "core/watch/overview/stack_layer.hpp"

namespace quillmere {

struct ServiceCardContent {
    ServiceRef service;
    std::string shortName;
    Theme::Colour health = Theme::Colour::normal;
    std::string line;
    // The card of the service the inspector shows: drawn highlighted.
    bool inspected = false;

    friend bool operator==(const ServiceCardContent&, const ServiceCardContent&) = default;
};

// One cell of the stack map: a layer's title and its services' cards, in the stack's order.
struct LayerColumn {
    StackLayer layer = StackLayer::calls;
    std::string title;
    std::vector<ServiceCardContent> cards;

    friend bool operator==(const LayerColumn&, const LayerColumn&) = default;
};

// One listed incident: it opens the incident's screen.
struct IncidentRowContent {
    std::string id;
    std::string text;
    // The dot: the mark of the incident's decision (markColour).
    Theme::Colour mark = Theme::Colour::mightHave;

    friend bool operator==(const IncidentRowContent&, const IncidentRowContent&) = default;
};

struct AppPageContent {
    std::string appName;
    std::string headline;
    std::string subline;
    std::vector<StripDay> strip;
    StripGeometry stripGeometry;
    bool stripDimmed = false;
    // Only layers with services, in the layers' order; they fill a two-column grid row by row.
    std::vector<LayerColumn> layers;
    std::vector<IncidentRowContent> incidents;
    // The picked service, else the busiest; none for an app without services.
    std::optional<ServiceRef> inspected;
    // None when the inspected service is not (or no longer) in the app's stack.
    std::optional<InspectorContent> inspector;

    friend bool operator==(const AppPageContent&, const AppPageContent&) = default;
};

namespace AppPage {

// One need: its title without "<app name>: ", upper-cased first, with "."; two or more: "N things need you.";
// none: what reaches the app now (`reaching`, ScreenReads::reachingNow) upper-cased first with ".", else
// "Normal.", followed by the change groups to read that are not judged to leave the app alone.
std::string headline(const WatchedApp& app, const std::vector<AttentionItem>& needs,
                     const std::vector<ChangeGroup>& groups, const std::optional<std::string>& reaching);

// The number of services (always "services"), then how many days of the strip were affected or might have been,
// and how many more an incident not counted ran on: "5 services · affected on 1 of the last 8 days · 2 more not
// counted", "5 services · touched on 2 of the last 8 days, not counted".
std::string subline(const WatchedApp& app, const std::vector<StripDay>& strip);

// The same, saying "Normal." and "nothing affected" only when every service with a status page is checked and
// every day of the strip was read all through; otherwise what is not known:
//     nothing read                    -> "Not checked yet." / "5 services · not checked yet: Quillmere hasn't
//                                        reached them"
//     all read before, none now       -> "Not checked since 09:55." / "5 services · not checked since 09:55:
//                                        Quillmere hasn't read their status pages since"
//     3 of 5 failing, no incident     -> "3 of 5 services couldn't be checked." / "5 services · nothing seen
//                                        affecting Shop in the 2 of the last 8 days checked · 3 of 5 services
//                                        couldn't be checked"
//     2 of 8 days not read            -> "5 services · nothing seen affecting Shop in the 6 of the last 8 days
//                                        checked" (a day only some services were read on is not counted as checked)
//     a day touched, others not read  -> "5 services · might have been touched on 1 of the last 8 days · not every
//                                        day checked"
//     no service with a status page   -> "Quillmere reads no status page for its services."
// Times read before are said as of the knowledge's moment, in the calendar.
std::string headline(const WatchedApp& app, const std::vector<AttentionItem>& needs,
                     const std::vector<ChangeGroup>& groups, const std::optional<std::string>& reaching,
                     const AppKnowledge& known, const Calendar& calendar);
std::string subline(const WatchedApp& app, const std::vector<StripDay>& strip, const AppKnowledge& known,
                    const Calendar& calendar);

// The service the inspector shows until the user picks one: the first with the most incidents of the week touching
// it (a later one wins only with strictly more); the first service when none has any.
std::optional<ServiceRef> busiest(const WatchedApp& app, const std::vector<IncidentAssessment>& incidents,
                                  const DayWindow& week, Date now);

// The layers that have services, in the layers' order, each with its services in the stack's order.
std::vector<std::pair<StackLayer, std::vector<UsedService>>> layerGroups(const WatchedApp& app,
                                                                         const Catalogue& catalogue);

// The catalogue's display name after its last " · ": a product's own name.
std::string shortName(const ServiceRef& service, const Catalogue& catalogue);

// The mark (markColour) of the incidents running now on the service, the strongest first: affecting, might have,
// not counted, not you; normal when none runs on it.
Theme::Colour health(const UsedService& used, const std::vector<IncidentAssessment>& incidents, Date now);
// The same, but a service that is not checked is never drawn normal: its dot takes the colour of a day not read.
Theme::Colour health(const UsedService& used, const std::vector<IncidentAssessment>& incidents, Date now,
                     Known known);

// What the card says of the service itself instead of its incidents: its feature; else its model and SDK version;
// else "From the domain"; else none.
std::optional<std::string> describedLine(const UsedService& used, const WatchedApp& app, const Catalogue& catalogue);

// The card's note on a service with no incident in the week: "No incidents in 8 days" only when its status was
// known over the whole week ("No incidents since 12 Dec" when read since then and now); else why not: "Its page
// didn't say all is well", "Couldn't be checked", "Not checked since 12 Dec", "Not checked yet", or "No status page
// of its own".
std::string quietLine(const ServiceKnown* service, const AppKnowledge& known, const DayWindow& week,
                      const Calendar& calendar);

// The note under a service's card: what describes it (describedLine), followed, for a service not checked, by what
// isn't known of it (quietLine: "Checkout · not checked since 14:55", "Jobs · no status page of its own"); else its
// vendor's incidents that ran in the week, "in 8 days" when the week was read all through and "seen in 8 days"
// otherwise, then recentWords; none: quietLine.
std::string line(const UsedService& used, const WatchedApp& app, const std::vector<IncidentAssessment>& incidents,
                 const Catalogue& catalogue, Date now, const AppKnowledge& known, const DayWindow& week,
                 const Calendar& calendar);

// What the vendor's incidents of the week (`recent`) were for the app, each as its one decision has it, as the
// inspector counts them: how many that count touched the app through the service ("2 touched Shop"); else the
// verdict word and why of the first that touched the service but doesn't count ("might have, not counted: didn't
// say which part"), the same while it runs and once it is over; else on which of the app's other services the first
// not judged "not you" was ("on Checkout", "on GitHub Actions, not counted: only code hosting"); else "not you".
std::string recentWords(const ServiceRef& service, const WatchedApp& app,
                        const std::vector<IncidentAssessment>& recent, const Catalogue& catalogue, Date now);

// The incidents listed under the stack map, by their decisions: neither planned maintenance nor judged "not you",
// the affecting ones always and the others while running, counted or not.
std::vector<IncidentAssessment> listedIncidents(const std::vector<IncidentAssessment>& incidents, Date now);

// The verdict line of a listed incident (Lines::verdict, with why of one not counted), with the vendor's catalogue
// name or else its id.
std::string incidentText(const IncidentAssessment& assessment, const IncidentReach::Decision& decision,
                         const Catalogue& catalogue);

// Cells 28 tall; 18 wide for a week, else 4; 3 apart up to a month, else 1; corners 3.
StripGeometry pageStrip(int range);

// A card as one spoken element: its short name, ", " and its line.
std::string cardSpokenName(const ServiceCardContent& card);

}  // namespace AppPage

// Everything the page draws; `selected` is the service the user last clicked, if any. Without an app (it was
// removed) the content is empty. `inputs.catalogue` must not be null.
AppPageContent appPageContent(const AppPageInputs& inputs, const std::optional<ServiceRef>& selected);

}  // namespace quillmere
