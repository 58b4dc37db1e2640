#include "core/watch/lines/open_lines.hpp"

#include <set>

#include "core/model/verdicts/incident_reach.hpp"
#include "core/watch/lines/lines.hpp"

namespace quillmere::OpenLines {

namespace {

std::string vendorName(const IncidentAssessment& assessment, const Catalogue& catalogue) {
    const Vendor* vendor = catalogue.vendor(assessment.incident.vendor);
    return vendor != nullptr ? vendor->name : assessment.incident.vendor;
}

std::string withoutApp(std::string title, const std::string& app) {
    const std::string part = app + ": ";
    for (auto at = title.find(part); at != std::string::npos; at = title.find(part, at)) title.erase(at, part.size());
    return title;
}

}  // namespace

std::vector<const IncidentAssessment*> open(const std::vector<IncidentAssessment>& incidents, Date now) {
    std::vector<const IncidentAssessment*> found;
    for (const auto& assessment : incidents)
        if (IncidentReach::openNow(assessment, now)) found.push_back(&assessment);
    return found;
}

std::vector<std::string> titles(const std::vector<IncidentAssessment>& incidents, const Catalogue& catalogue,
                                Date now) {
    std::vector<std::string> found;
    for (const IncidentAssessment* assessment : open(incidents, now))
        found.push_back(Lines::incidentTitle(*assessment, vendorName(*assessment, catalogue), now));
    return found;
}

int live(const std::vector<IncidentAssessment>& incidents, Date now) {
    std::set<std::string> ids;
    for (const auto& assessment : incidents) {
        const Incident& incident = assessment.incident;
        const bool running =
            IncidentReach::runningNow(assessment, now) && !incident.isMaintenance && assessment.componentsKnown;
        if (running || IncidentReach::openNow(assessment, now)) ids.insert(incident.id);
    }
    return static_cast<int>(ids.size());
}

std::optional<std::string> ofApp(const std::string& app, const std::vector<IncidentAssessment>& incidents,
                                 const Catalogue& catalogue, Date now) {
    std::vector<const IncidentAssessment*> found;
    for (const IncidentAssessment* assessment : open(incidents, now))
        if (assessment->app == app) found.push_back(assessment);
    if (found.empty()) return std::nullopt;
    if (found.size() > 1) return std::to_string(found.size()) + " incidents might be affecting " + app;
    const IncidentAssessment& one = *found.front();
    return withoutApp(Lines::incidentTitle(one, vendorName(one, catalogue), now), app);
}

}  // namespace quillmere::OpenLines
