#pragma once

// What the incident screen shows of one incident judged for one app, worked out from plain values: the verdict
// chip, the title and the line under it, the reasons behind the verdict, what of the app it touches, whether the
// customer-notice panel is up and the vendor's page to link to.
//
//     Stripe's incident "Elevated API errors" (Payments, Checkout), started 14 Oct, open, might have for Shop
//       -> chip "Might have · Shop" (amber), "Stripe · 14 Oct · still open",
//          "Stripe's status page · Payments and Checkout", "Your side · <reason>" (secondary dot),
//          "The rest of Shop · Vercel, Postgres, Resend and Sentry · normal" (each read now, none touched by another
//          live incident),
//          "Checkout and Stripe · Billing" under "What it touches", the notice panel
//     the same for an app no longer watched under that name -> no rest, no "What it touches", no panel

#include <optional>
#include <string>
#include <vector>

#include "app/screens/theme/theme.hpp"
#include "core/model/calendar.hpp"
#include "core/model/catalogue/catalogue.hpp"
#include "core/model/date.hpp"
#include "core/model/verdicts/incident_assessment.hpp"
#include "core/model/verdicts/incident_reach.hpp"
#include "core/watch/items/knowledge.hpp"
#include "core/watch/lines/notices.hpp"
#include "core/watch/state/watched_app.hpp"

namespace quillmere {

// One reason behind the verdict: a dot of `colour`, the heading in bold, " · " and the text.
struct ReasonRow {
    Theme::Colour colour = Theme::Colour::secondary;
    std::string heading;
    std::string text;

    friend bool operator==(const ReasonRow&, const ReasonRow&) = default;
};

struct IncidentContent {
    // The incident's one decision for the app at the screen's moment: what every part of the screen, and the notice
    // drafted for the app's customers, says of it.
    IncidentReach::Decision decision;
    // The verdict word and the app: "Affecting you · Shop".
    std::string chip;
    // Amber only for an incident that counts against the app.
    bool amber = false;
    // The chip's dot: the mark of the incident's decision wherever it is drawn (markColour), indigo for "not you".
    Theme::Colour chipDot = Theme::Colour::indigo;
    std::string title;
    // The vendor, the day it started and "resolved", "still open" or "open when last read, 10:00 on 11 Dec", and of
    // one not counted why ("not counted: only code hosting"), joined by " · ".
    std::string subtitle;
    std::vector<ReasonRow> reasons;
    // The touched services of the app, by feature or full name; none when the app is gone or the incident touched
    // nothing, empty when none of the touched services is in the app's stack any more.
    std::optional<std::string> touches;
    // The customer-notice panel is up: the app is there, and the incident was not judged "not you" and can reach the
    // app's customers (not only code hosting).
    bool showsNotice = false;
    // What the notice may say of the rest of the app: that it works, only when every service the incident does
    // not touch is read now and no other incident open for the app touches one.
    Notices::Rest rest{false, false};
    // The vendor's page, only when it is an http or https address with a host.
    std::optional<std::string> link;
    bool resolved = false;

    friend bool operator==(const IncidentContent&, const IncidentContent&) = default;
};

namespace IncidentScreen {

// How many untouched services the rest row names at most.
inline constexpr std::size_t restShown = 4;

// The vendor's catalogue name, else its id.
std::string vendorName(const std::string& vendor, const Catalogue& catalogue);

// The same first four untouched services of the app, as rows headed "The rest of <app>", one per state, in this
// order: touched by another incident open for the app, with its decision's mark ("· affected by Vercel", "· might
// be affected by Vercel", and of one not counted why: "· might be affected by Vercel, not counted: didn't say which
// part"), then "· normal" (the normal dot) for those read now, then in the
// off colour "· not checked since 26 Nov" (its last read, as of `now` in the calendar), "· not checked yet", "·
// couldn't be checked", "· no status page read". No row when every service is touched. `others` are the app's other
// incidents.
//     Vercel read, Supabase failing           -> "Vercel · normal", "Supabase · couldn't be checked"
//     Vercel touched by another live incident -> "Vercel · might be affected by Vercel"
std::vector<ReasonRow> restRows(const WatchedApp& app, const IncidentAssessment& assessment,
                                const std::vector<IncidentAssessment>& others, const Catalogue& catalogue,
                                const AppKnowledge& known, Date now, const Calendar& calendar);

// What a notice may say of the rest of the app (see Notices::Rest), from every service the incident does not touch
// and the app's other incidents open now.
Notices::Rest restOf(const WatchedApp& app, const IncidentAssessment& assessment,
                     const std::vector<IncidentAssessment>& others, const AppKnowledge& known, Date now);

// The touched services in stack order, each by its feature when it has one, else its full catalogue name, joined as
// a list with the first character upper-cased; none when the app has no touched service.
std::optional<std::string> touchesText(const WatchedApp& app, const std::vector<ServiceRef>& touched,
                                       const Catalogue& catalogue);

}  // namespace IncidentScreen

// `known` is what is known of the app's services; without it nothing is. `others` are the app's incidents (this
// one among them or not).
IncidentContent incidentContent(const IncidentAssessment& assessment, const std::optional<WatchedApp>& app,
                                const Catalogue& catalogue, Date now, const Calendar& calendar,
                                const AppKnowledge* known = nullptr, const std::vector<IncidentAssessment>& others = {});

}  // namespace quillmere
