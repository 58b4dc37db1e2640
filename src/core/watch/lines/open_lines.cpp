#include "core/watch/lines/open_lines.hpp"

#include <algorithm>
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

std::string counted(const std::vector<const IncidentAssessment*>& open, const std::string& whom, Date now) {
    std::set<std::string> affecting;
    std::set<std::string> counting;
    std::set<std::string> all;
    for (const IncidentAssessment* assessment : open) {
        const IncidentReach::Decision decision = IncidentReach::decide(*assessment, now);
        all.insert(assessment->incident.id);
        if (decision.counts) counting.insert(assessment->incident.id);
        if (decision.affected()) affecting.insert(assessment->incident.id);
    }
    // An incident affecting one app and maybe another is said as affecting; one that counts for no app apart.
    const std::size_t might = counting.size() - affecting.size();
    const std::size_t uncounted = all.size() - counting.size();
    const auto incidents = [](std::size_t n) { return std::to_string(n) + (n == 1 ? " incident" : " incidents"); };
    if (counting.empty()) return incidents(uncounted) + " open for " + whom + ", not counted";
    const std::string more = uncounted == 0 ? "" : "; " + std::to_string(uncounted) + " more not counted";
    if (affecting.empty()) return incidents(might) + " might be affecting " + whom + more;
    const std::string are = incidents(affecting.size()) + (affecting.size() == 1 ? " is" : " are") + " affecting " + whom;
    return (might == 0 ? are : are + " and " + std::to_string(might) + " more might be") + more;
}

std::vector<const IncidentAssessment*> open(const std::vector<IncidentAssessment>& incidents, Date now) {
    std::vector<const IncidentAssessment*> found;
    for (const auto& assessment : incidents)
        if (IncidentReach::decide(assessment, now).open) found.push_back(&assessment);
    return found;
}

std::vector<std::string> titles(const std::vector<IncidentAssessment>& incidents, const Catalogue& catalogue,
                                Date now) {
    std::vector<std::string> found;
    for (const IncidentAssessment* assessment : open(incidents, now))
        found.push_back(Lines::incidentTitle(*assessment, IncidentReach::decide(*assessment, now),
                                             vendorName(*assessment, catalogue)));
    return found;
}

int live(const std::vector<IncidentAssessment>& incidents, Date now) {
    std::set<std::string> ids;
    for (const auto& assessment : incidents) {
        const IncidentReach::Decision decision = IncidentReach::decide(assessment, now);
        // Running with named components, or open for its app: its verdict is still out.
        const bool live = decision.running && !decision.maintenance && (assessment.componentsKnown || decision.open);
        if (live) ids.insert(assessment.incident.id);
    }
    return static_cast<int>(ids.size());
}

std::vector<std::string> notCounted(const std::vector<const IncidentAssessment*>& ran, const Catalogue& catalogue,
                                    Date now) {
    std::vector<std::string> said;
    std::set<std::string> seen;
    for (const IncidentAssessment* first : ran) {
        const std::string& id = first->incident.id;
        if (!seen.insert(id).second) continue;
        std::optional<IncidentReach::Decision> uncounted;
        const IncidentAssessment* named = nullptr;
        bool counted = false;
        for (const IncidentAssessment* assessment : ran) {
            if (assessment->incident.id != id) continue;
            const IncidentReach::Decision decision = IncidentReach::decide(*assessment, now);
            counted = counted || decision.counts;
            if (!uncounted && decision.notCounted()) {
                uncounted = decision;
                named = assessment;
            }
        }
        if (counted || !uncounted) continue;
        const std::string why =
            vendorName(*named, catalogue) + " (" + std::string(IncidentReach::whyNot(*uncounted->why)) + ")";
        if (std::find(said.begin(), said.end(), why) == said.end()) said.push_back(why);
    }
    return said;
}

std::optional<std::string> ofApp(const std::string& app, const std::vector<IncidentAssessment>& incidents,
                                 const Catalogue& catalogue, Date now) {
    std::vector<const IncidentAssessment*> found;
    for (const IncidentAssessment* assessment : open(incidents, now))
        if (assessment->app == app) found.push_back(assessment);
    if (found.empty()) return std::nullopt;
    if (found.size() > 1) return counted(found, app, now);
    const IncidentAssessment& one = *found.front();
    return withoutApp(Lines::incidentTitle(one, IncidentReach::decide(one, now), vendorName(one, catalogue)), app);
}

}  // namespace quillmere::OpenLines
