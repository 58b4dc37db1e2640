#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/watch/engine/watcher.hpp"
#include "core/watch/ingest/incident_merge.hpp"

namespace quillmere {
namespace {

using std::chrono::hours;

const Date noon = *civilDate(2025, 3, 4, 12);

Incident reading(Date started, Impact impact, std::vector<std::string> components) {
    Incident made;
    made.id = "acme:p31z";
    made.vendor = "acme";
    made.title = "Elevated error rates";
    made.impact = impact;
    made.started = started;
    made.updated = started + hours(1);
    made.components = std::move(components);
    made.updates = {IncidentUpdate{started, "Investigating", "We are looking into it."}};
    made.url = "https://stspg.io/acme-p31z";
    return made;
}

TEST(IncidentMerge, KeepsAnEarlierStoredStartWithTheHigherImpactElseTakesTheFreshReadingWhole) {
    const Incident stored = reading(noon, Impact::major, {"API", "Webhooks"});

    Incident later = reading(noon + hours(2), Impact::minor, {});
    later.title = "Error rates recovering";
    later.resolved = noon + hours(4);
    later.updated = noon + hours(4);
    later.locations = {"eu-west"};
    later.updates.push_back(IncidentUpdate{noon + hours(4), "Resolved", "Fixed."});
    later.url = "https://stspg.io/acme-p31z-2";
    later.isMaintenance = true;
    later.scheduledUntil = noon + hours(5);
    Incident keptStart = later;
    keptStart.started = noon;
    keptStart.impact = Impact::major;
    keptStart.components = {"API", "Webhooks"};

    Incident laterNamingComponents = reading(noon + hours(2), Impact::major, {"DNS"});
    Incident keptStartOwnComponents = laterNamingComponents;
    keptStartOwnComponents.started = noon;

    Incident laterHigherImpact = reading(noon + hours(2), Impact::major, {});
    const Incident minorStored = reading(noon, Impact::minor, {"API"});
    Incident raisedImpact = laterHigherImpact;
    raisedImpact.started = noon;
    raisedImpact.components = {"API"};

    const Incident earlier = reading(noon - hours(1), Impact::none, {});
    const Incident sameStart = reading(noon, Impact::none, {});

    const struct {
        const char* what;
        std::optional<Incident> stored;
        Incident fresh;
        Incident merged;
    } cases[] = {
        {"nothing stored", std::nullopt, later, later},
        {"later start, lower impact, no components", stored, later, keptStart},
        {"later start naming components", stored, laterNamingComponents, keptStartOwnComponents},
        {"later start, higher impact", minorStored, laterHigherImpact, raisedImpact},
        {"earlier start", stored, earlier, earlier},
        {"same start", stored, sameStart, sameStart},
    };
    for (const auto& one : cases) {
        EXPECT_EQ(mergeIncident(one.stored, one.fresh), one.merged) << one.what;
        EXPECT_EQ(Watcher::merge(one.stored, one.fresh), one.merged) << one.what;
    }
}

TEST(IncidentMerge, StoresTheMergeUnderTheFreshReadingsId) {
    std::map<std::string, Incident> incidents{{"acme:p31z", reading(noon, Impact::major, {"API"})}};
    storeMerged(incidents, reading(noon + hours(1), Impact::minor, {}));
    Incident other = reading(noon, Impact::minor, {});
    other.id = "acme:q2";
    storeMerged(incidents, other);

    ASSERT_EQ(incidents.size(), 2u);
    EXPECT_EQ(incidents.at("acme:p31z").started, noon);
    EXPECT_EQ(incidents.at("acme:p31z").impact, Impact::major);
    EXPECT_EQ(incidents.at("acme:p31z").components, std::vector<std::string>{"API"});
    EXPECT_EQ(incidents.at("acme:q2"), other);
}

}  // namespace
}  // namespace quillmere
