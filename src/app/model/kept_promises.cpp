#include "app/model/kept_promises.hpp"

#include <algorithm>
#include <set>

#include "core/model/verdicts/incident_reach.hpp"
#include "app/model/rating_record.hpp"

namespace quillmere {
namespace {

bool needsUserNow(const Overview& overview) {
    return std::any_of(overview.items.begin(), overview.items.end(),
                       [](const AttentionItem& item) { return item.level == Level::actNow; });
}

std::set<std::string> watchedIncidents(const Overview& overview, Date moment) {
    std::set<std::string> ids;
    for (const auto& assessment : overview.incidents) {
        const Incident& incident = assessment.incident;
        const IncidentReach::Decision decision = IncidentReach::decide(assessment, moment);
        if (!decision.maintenance && assessment.componentsKnown && decision.running) {
            ids.insert(incident.id);
        }
    }
    return ids;
}

}  // namespace

std::optional<KeptPromises> keptPromises(const Overview& overview, Date moment,
                                         const std::vector<std::string>& counted) {
    if (needsUserNow(overview)) return std::nullopt;
    std::set<std::string> ids = watchedIncidents(overview, moment);
    for (const auto& id : counted) ids.erase(id);
    if (ids.empty()) return std::nullopt;

    KeptPromises kept;
    kept.fresh.assign(ids.begin(), ids.end());
    kept.counted = counted;
    kept.counted.insert(kept.counted.end(), kept.fresh.begin(), kept.fresh.end());
    if (kept.counted.size() > KeptPromises::remembered) {
        kept.counted.erase(kept.counted.begin(),
                           kept.counted.end() - static_cast<std::ptrdiff_t>(KeptPromises::remembered));
    }
    return kept;
}

bool noteKeptPromises(Defaults& defaults, const Overview& overview, Date moment, Date now) {
    const auto kept = keptPromises(overview, moment, defaults.ratingIncidents());
    if (!kept) return false;
    RatingMoment record = RatingRecord::load(defaults, now);
    for (std::size_t i = 0; i < kept->fresh.size(); ++i) record.goodResult();
    RatingRecord::save(defaults, record);
    defaults.setRatingIncidents(kept->counted);
    return true;
}

}  // namespace quillmere
