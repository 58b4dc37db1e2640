/*
 * Works out the incident screen's content from plain values and keeps no state, so equal inputs
 * give equal content. incidentContent decides the incident's reach once, at `now`, and derives the
 * chip, the subtitle and the first two reason rows from that decision. When the app is still
 * watched, it adds the rest rows from restRows, the notice's Notices::Rest from restOf and the
 * touched-service line from touchesText. An untouched service's state comes from restState. It
 * first looks at the app's other incidents, open ones before other live ones, and only then at
 * what the knowledge says was read.
 */
#include "app/screens/incident/incident_content.hpp"

#include <algorithm>

#include <QString>
#include <QUrl>

#include "app/screens/app_page/app_page_content.hpp"
#include "app/screens/pieces/incident_mark.hpp"
#include "app/screens/pieces/outside_link.hpp"
#include "core/model/phrases.hpp"
#include "core/model/text/unicode.hpp"
#include "core/model/verdicts/incident_reach.hpp"
#include "core/watch/lines/known_lines.hpp"

namespace quillmere {

namespace {

// A linear search; the touched lists are short, and a service counts as touched when its ref is
// equal to any entry.
bool isTouched(const UsedService& used, const std::vector<ServiceRef>& touched) {
    return std::find(touched.begin(), touched.end(), used.service) != touched.end();
}

bool isTouchedBy(const ServiceRef& service, const IncidentAssessment& assessment) {
    return std::find(assessment.touched.begin(), assessment.touched.end(), service) != assessment.touched.end();
}

// The address is parsed strictly and returned unchanged only when isOpenableWebAddress accepts it;
// an absent or rejected address gives no link.
std::optional<std::string> webLink(const std::optional<std::string>& address) {
    if (!address) return std::nullopt;
    const QUrl url(QString::fromStdString(*address), QUrl::StrictMode);
    if (!isOpenableWebAddress(url)) return std::nullopt;
    return address;
}

}  // namespace

namespace IncidentScreen {

// Falls back to the raw vendor id when the catalogue does not know the vendor.
std::string vendorName(const std::string& vendor, const Catalogue& catalogue) {
    const Vendor* found = catalogue.vendor(vendor);
    return found ? found->name : vendor;
}

namespace {

// The untouched services the rest rows name, the first few of them.
std::vector<const UsedService*> restShownOf(const WatchedApp& app, const std::vector<ServiceRef>& touched) {
    // Walks the stack in order and stops at restShown (4) untouched services. For a stack of A
    // (touched), B, C, D, E, F, it gives B, C, D and E; F is never looked at.
    std::vector<const UsedService*> rest;
    for (const UsedService& used : app.stack.services) {
        if (rest.size() == restShown) break;
        if (!isTouched(used, touched)) rest.push_back(&used);
    }
    return rest;
}

// The first other incident running now on the service whose decision passes `test`.
template <typename Test>
const IncidentAssessment* otherOn(const IncidentAssessment& assessment, const std::vector<IncidentAssessment>& others,
                                  const ServiceRef& service, Date now, Test test) {
    // Skips the incident being shown, matched by id, and any incident not touching the service.
    // Each candidate's decision is taken at `now`, and it must be running as well as pass `test`.
    const auto found = std::find_if(others.begin(), others.end(), [&](const IncidentAssessment& other) {
        if (other.incident.id == assessment.incident.id || !isTouchedBy(service, other)) return false;
        const IncidentReach::Decision decision = IncidentReach::decide(other, now);
        return decision.running && test(decision);
    });
    return found == others.end() ? nullptr : &*found;
}

// The first other incident open for the app now that touches the service.
const IncidentAssessment* otherOpenOn(const IncidentAssessment& assessment,
                                      const std::vector<IncidentAssessment>& others, const ServiceRef& service,
                                      Date now) {
    // Passes only a running incident whose decision is open for the app.
    return otherOn(assessment, others, service, now, [](const IncidentReach::Decision& d) { return d.open; });
}

// The first other incident running now on the service, whatever its verdict for the app, unless planned maintenance.
const IncidentAssessment* otherLiveOn(const IncidentAssessment& assessment,
                                      const std::vector<IncidentAssessment>& others, const ServiceRef& service,
                                      Date now) {
    // Passes any running incident except planned maintenance, whether or not it is open for the
    // app.
    return otherOn(assessment, others, service, now, [](const IncidentReach::Decision& d) { return !d.maintenance; });
}

// One untouched service's state, in the rows' order (lower first), colour and words.
struct RestState {
    // The sort key for rows: 0 affected, 1 might be affected, 2 another live incident, 3 normal, 4
    // not checked, 5 couldn't be checked, 6 no source.
    int order = 0;
    Theme::Colour colour = Theme::Colour::normal;
    std::string words;
};

RestState restState(const UsedService& used, const IncidentAssessment& assessment,
                    const std::vector<IncidentAssessment>& others, const Catalogue& catalogue, const AppKnowledge& known,
                    Date now, const Calendar& calendar) {
    // Another incident open for the app wins over everything read about the service. It sorts
    // first when its decision is affected, and its words say "affected by" only when the decision
    // is affecting. The not-counted reason is appended after a comma.
    if (const IncidentAssessment* other = otherOpenOn(assessment, others, used.service, now)) {
        const std::string vendor = vendorName(other->incident.vendor, catalogue);
        const IncidentReach::Decision decision = IncidentReach::decide(*other, now);
        const std::string notCounted = decision.notCounted() ? ", " + decision.notCountedWords() : "";
        return {decision.affected() ? 0 : 1, markColour(decision.mark()),
                (decision.affecting() ? " · affected by " : " · might be affected by ") + vendor + notCounted};
    }
    // A service with a live incident is not normal, whatever its verdict for the app.
    if (const IncidentAssessment* live = otherLiveOn(assessment, others, used.service, now)) {
        // Sorts after the open incidents but before any read state, in indigo, because the
        // incident is live yet not counted against the app.
        return {2, Theme::Colour::indigo,
                " · " + vendorName(live->incident.vendor, catalogue) + " incident open, not you"};
    }
    // A service with no entry in the knowledge is treated as having no source.
    const ServiceKnown* read = known.find(used.service);
    switch (read != nullptr ? read->known : Known::noSource) {
    case Known::checked: return {3, Theme::Colour::normal, " · normal"};
    case Known::notCheckedSince:
        // With a last read, the words give its moment as of `now`. Without one, control falls
        // through and the words say "not checked yet", with the same order and colour.
        if (const auto last = read->lastRead()) {
            return {4, Theme::Colour::off, " · not checked since " + KnownLines::lastReadWhen(*last, now, calendar)};
        }
        [[fallthrough]];
    case Known::notCheckedYet: return {4, Theme::Colour::off, " · not checked yet"};
    case Known::couldntBeChecked: return {5, Theme::Colour::off, " · couldn't be checked"};
    // Breaks out of the switch to the final return, which reports that no status page was read.
    case Known::noSource: break;
    }
    return {6, Theme::Colour::off, " · no status page read"};
}

}  // namespace

std::vector<ReasonRow> restRows(const WatchedApp& app, const IncidentAssessment& assessment,
                                const std::vector<IncidentAssessment>& others, const Catalogue& catalogue,
                                const AppKnowledge& known, Date now, const Calendar& calendar) {
    // Services whose state words are equal share one group, and names are kept in stack order. The
    // words carry the vendor's name, so services hit by incidents of different vendors land in
    // different rows.
    std::vector<std::pair<RestState, std::vector<std::string>>> groups;
    for (const UsedService* used : restShownOf(app, assessment.touched)) {
        RestState state = restState(*used, assessment, others, catalogue, known, now, calendar);
        const auto same = std::find_if(groups.begin(), groups.end(), [&](const auto& group) {
            return group.first.words == state.words;
        });
        if (same != groups.end()) {
            same->second.push_back(AppPage::shortName(used->service, catalogue));
        } else {
            groups.push_back({std::move(state), {AppPage::shortName(used->service, catalogue)}});
        }
    }
    // The sort is stable, so groups with equal order keep the order of their first service. For
    // example, B normal, C couldn't be checked and D normal give one row naming B and D, then a
    // row for C.
    std::stable_sort(groups.begin(), groups.end(),
                     [](const auto& a, const auto& b) { return a.first.order < b.first.order; });
    std::vector<ReasonRow> rows;
    for (const auto& [state, names] : groups)
        rows.push_back({state.colour, "The rest of " + app.name, Phrases::list(names) + state.words});
    return rows;
}

Notices::Rest restOf(const WatchedApp& app, const IncidentAssessment& assessment,
                     const std::vector<IncidentAssessment>& others, const AppKnowledge& known, Date now) {
    Notices::Rest rest;
    // Unlike the rest rows, this looks at every service, not just the first four. An empty stack
    // makes all_of true, so `works` holds.
    rest.works = std::all_of(app.stack.services.begin(), app.stack.services.end(), [&](const UsedService& used) {
        return isTouched(used, assessment.touched) ||
               (known.of(used.service) == Known::checked && otherOpenOn(assessment, others, used.service, now) == nullptr &&
                otherLiveOn(assessment, others, used.service, now) == nullptr);
    });
    // What the incident touched works again only as far as it is read now.
    rest.touchedRead = std::all_of(app.stack.services.begin(), app.stack.services.end(), [&](const UsedService& used) {
        return !isTouched(used, assessment.touched) || known.of(used.service) == Known::checked;
    });
    // Only the incident itself is excluded by id, so its own entry among `others` does not count
    // as another open incident.
    rest.othersOpen = std::any_of(others.begin(), others.end(), [&](const IncidentAssessment& other) {
        const IncidentReach::Decision decision = IncidentReach::decide(other, now);
        return other.incident.id != assessment.incident.id && decision.open && decision.running;
    });
    return rest;
}

std::optional<std::string> touchesText(const WatchedApp& app, const std::vector<ServiceRef>& touched,
                                       const Catalogue& catalogue) {
    // Touched refs that are not in the stack are ignored, so when none is left the result is
    // nothing rather than an empty list.
    std::vector<std::string> names;
    for (const UsedService& used : app.stack.services) {
        if (isTouched(used, touched)) names.push_back(used.feature ? *used.feature : catalogue.name(used.service));
    }
    if (names.empty()) return std::nullopt;
    return text::upperFirst(Phrases::list(names));
}

}  // namespace IncidentScreen

IncidentContent incidentContent(const IncidentAssessment& assessment, const std::optional<WatchedApp>& app,
                                const Catalogue& catalogue, Date now, const Calendar& calendar,
                                const AppKnowledge* known, const std::vector<IncidentAssessment>& others) {
    const Incident& incident = assessment.incident;
    const std::string vendor = IncidentScreen::vendorName(incident.vendor, catalogue);
    // This one decision feeds the chip, the subtitle, the reason colours, the notice flag and the
    // notice drafts made from the content.
    const IncidentReach::Decision decision = IncidentReach::decide(assessment, now);
    IncidentContent content;
    content.decision = decision;
    // The chip uses the assessment's app name, not the watched app's, so it shows even when the
    // app is gone.
    content.chip = text::upperFirst(decision.word()) + " · " + assessment.app;
    // Amber only for what counts against the app; one not counted keeps its word on the plain chip, with its mark.
    content.amber = decision.counts;
    // Indigo for "not you"; any other verdict takes the colour of its mark, as everywhere else.
    content.chipDot = decision.notYou() ? Theme::Colour::indigo : markColour(decision.mark());
    content.title = incident.title;
    content.resolved = incident.isResolved();
    // Resolved wins over last read. A last-read state formats readUntil as time and day, and this
    // dereference expects a decision with lastRead set to carry a read-until moment.
    const std::string state = content.resolved ? std::string("resolved")
                              : decision.lastRead
                                  ? "open when last read, " + Phrases::formatted(*assessment.readUntil, calendar, "HH:mm") +
                                        " on " + Phrases::day(*assessment.readUntil, now, calendar)
                                  : std::string("still open");
    content.subtitle = vendor + " · " + Phrases::day(incident.started, now, calendar) + " · " + state +
                       (decision.notCounted() ? " · " + decision.notCountedWords() : std::string());
    // The status-page row always takes the needs-you colour and lists the incident's components,
    // or says it names none.
    content.reasons.push_back({Theme::Colour::needsYou, vendor + "'s status page",
                               incident.components.empty() ? "names no component" : Phrases::list(incident.components)});
    // The colour is needs-you when affected, the not-counted colour when not counted, else
    // secondary.
    content.reasons.push_back({decision.affected()     ? Theme::Colour::needsYou
                               : decision.notCounted() ? Theme::Colour::notCounted
                                                       : Theme::Colour::secondary,
                               "Your side", assessment.verdict.reason()});
    if (app) {
        // Without knowledge, Knowledge::nothingRead stands in, so the rest rows show unread states
        // instead of "normal".
        const AppKnowledge read = known != nullptr ? *known : Knowledge::nothingRead(*app, catalogue, now);
        // Only what was read, and no other live incident touches, is called normal.
        for (ReasonRow& row : IncidentScreen::restRows(*app, assessment, others, catalogue, read, now, calendar)) {
            // The heading is rewritten with the assessment's app name, so the rows match the chip.
            row.heading = "The rest of " + assessment.app;
            content.reasons.push_back(std::move(row));
        }
        // Set only here; with no app, `rest` keeps its default of both flags false.
        content.rest = IncidentScreen::restOf(*app, assessment, others, read, now);
        // The section stands whenever the incident touched something, also when those services have left the
        // stack since: then its line is empty.
        if (!assessment.touched.empty())
            content.touches = IncidentScreen::touchesText(*app, assessment.touched, catalogue).value_or(std::string());
    }
    // Only what can reach the app's customers gets a notice for them.
    content.showsNotice = app.has_value() && decision.forCustomers();
    // Kept only as a web address that can be opened, so the link button shows only then.
    content.link = webLink(incident.url);
    return content;
}

}  // namespace quillmere
