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
                                const Catalogue& catalogue, Date now, const Calendar& calendar) {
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
        if (const auto rest = IncidentScreen::restText(*app, assessment.touched, catalogue)) {
            content.reasons.push_back({Theme::Colour::normal, "The rest of " + assessment.app, *rest});
        }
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
