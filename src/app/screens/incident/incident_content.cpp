#include "app/screens/incident/incident_content.hpp"

#include <algorithm>

#include <QString>
#include <QUrl>

#include "app/screens/app_page/app_page_content.hpp"
#include "app/screens/pieces/outside_link.hpp"
#include "core/model/phrases.hpp"
#include "core/model/text/unicode.hpp"

namespace quillmere {

namespace {

bool isTouched(const UsedService& used, const std::vector<ServiceRef>& touched) {
    return std::find(touched.begin(), touched.end(), used.service) != touched.end();
}

std::optional<std::string> webLink(const std::optional<std::string>& address) {
    if (!address) return std::nullopt;
    const QUrl url(QString::fromStdString(*address), QUrl::StrictMode);
    if (!isOpenableWebAddress(url)) return std::nullopt;
    return address;
}

}  // namespace

namespace IncidentScreen {

std::string vendorName(const std::string& vendor, const Catalogue& catalogue) {
    const Vendor* found = catalogue.vendor(vendor);
    return found ? found->name : vendor;
}

std::optional<std::string> restText(const WatchedApp& app, const std::vector<ServiceRef>& touched,
                                    const Catalogue& catalogue) {
    std::vector<std::string> names;
    for (const UsedService& used : app.stack.services) {
        if (names.size() == restShown) break;
        if (!isTouched(used, touched)) names.push_back(AppPage::shortName(used.service, catalogue));
    }
    if (names.empty()) return std::nullopt;
    return Phrases::list(names) + " · normal";
}

std::vector<ReasonRow> restRows(const WatchedApp& app, const std::vector<ServiceRef>& touched,
                                const Catalogue& catalogue, const AppKnowledge& known) {
    const Known order[] = {Known::checked, Known::notCheckedYet, Known::couldntBeChecked, Known::noSource};
    std::vector<const UsedService*> rest;
    for (const UsedService& used : app.stack.services) {
        if (rest.size() == restShown) break;
        if (!isTouched(used, touched)) rest.push_back(&used);
    }
    std::vector<ReasonRow> rows;
    for (const Known state : order) {
        std::vector<std::string> names;
        for (const UsedService* used : rest)
            if (known.of(used->service) == state) names.push_back(AppPage::shortName(used->service, catalogue));
        if (names.empty()) continue;
        const char* words = state == Known::checked         ? " · normal"
                            : state == Known::notCheckedYet ? " · not checked yet"
                            : state == Known::couldntBeChecked ? " · couldn't be checked"
                                                               : " · no status page read";
        rows.push_back({state == Known::checked ? Theme::Colour::normal : Theme::Colour::off, "The rest of " + app.name,
                        Phrases::list(names) + words});
    }
    return rows;
}

bool restChecked(const WatchedApp& app, const std::vector<ServiceRef>& touched, const AppKnowledge& known) {
    return std::all_of(app.stack.services.begin(), app.stack.services.end(), [&](const UsedService& used) {
        return isTouched(used, touched) || known.of(used.service) == Known::checked;
    });
}

AppKnowledge nothingKnown(const WatchedApp& app, const Catalogue& catalogue) {
    return AppPage::nothingKnown(app, catalogue);
}

std::optional<std::string> touchesText(const WatchedApp& app, const std::vector<ServiceRef>& touched,
                                       const Catalogue& catalogue) {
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
                                const AppKnowledge* known) {
    const Incident& incident = assessment.incident;
    const std::string vendor = IncidentScreen::vendorName(incident.vendor, catalogue);
    IncidentContent content;
    content.chip = text::upperFirst(assessment.verdict.word()) + " · " + assessment.app;
    content.amber = !assessment.verdict.isNotYou();
    content.title = incident.title;
    content.resolved = incident.isResolved();
    content.subtitle = vendor + " · " + Phrases::day(incident.started, now, calendar) + " · " +
                       (content.resolved ? "resolved" : "still open");
    content.reasons.push_back({Theme::Colour::needsYou, vendor + "'s status page",
                               incident.components.empty() ? "names no component" : Phrases::list(incident.components)});
    content.reasons.push_back({assessment.verdict.isAffecting() ? Theme::Colour::needsYou : Theme::Colour::secondary,
                               "Your side", assessment.verdict.reason()});
    if (app) {
        const AppKnowledge none = known == nullptr ? IncidentScreen::nothingKnown(*app, catalogue) : AppKnowledge{};
        // Only what was read is called normal.
        for (ReasonRow& row :
             IncidentScreen::restRows(*app, assessment.touched, catalogue, known != nullptr ? *known : none)) {
            row.heading = "The rest of " + assessment.app;
            content.reasons.push_back(std::move(row));
        }
        content.restChecked = IncidentScreen::restChecked(*app, assessment.touched, known != nullptr ? *known : none);
        // The section stands whenever the incident touched something, also when those services have left the
        // stack since: then its line is empty.
        if (!assessment.touched.empty())
            content.touches = IncidentScreen::touchesText(*app, assessment.touched, catalogue).value_or(std::string());
    }
    content.showsNotice = app.has_value() && !assessment.verdict.isNotYou();
    content.link = webLink(incident.url);
    return content;
}

}  // namespace quillmere
