#include <chrono>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "core/model/verdicts/incident_reach.hpp"

namespace quillmere {
namespace {

const Date now = *civilDate(2026, 10, 28, 15);
const ServiceRef actions = ServiceRef::product("github", "actions");
const ServiceRef pages = ServiceRef::product("github", "pages");

struct Shape {
    IncidentVerdict verdict = IncidentVerdict::mightHave("Shop uses Actions");
    bool componentsKnown = true;
    bool maintenance = false;
    std::optional<Date> resolved = std::nullopt;
};

IncidentAssessment judged(const Shape& shape) {
    IncidentAssessment made;
    made.app = "Shop";
    made.incident.id = "gh:1";
    made.incident.vendor = "github";
    made.incident.started = now - std::chrono::hours(2);
    made.incident.resolved = shape.resolved;
    made.incident.isMaintenance = shape.maintenance;
    made.verdict = shape.verdict;
    made.touched = {actions};
    made.componentsKnown = shape.componentsKnown;
    // Whether it reaches customers decides its level, never whether it reached the app.
    made.customerFacing = false;
    return made;
}

TEST(IncidentReach, AffectingOrMightHaveOnNamedComponentsReachesTheAppAndMaintenanceNever) {
    struct Case {
        const char* what;
        Shape shape;
        bool reaches;
        bool now;
    };
    const Case cases[] = {
        {"might have, components named", {}, true, true},
        {"affecting, components named", {.verdict = IncidentVerdict::affecting("Deploys failed")}, true, true},
        {"affecting by the app's own check, no component named",
         {.verdict = IncidentVerdict::affecting("Deploys failed"), .componentsKnown = false},
         true,
         true},
        {"might have, the vendor didn't say which part", {.componentsKnown = false}, false, false},
        {"not you", {.verdict = IncidentVerdict::notYou("Only Pages")}, false, false},
        {"planned maintenance, might have", {.maintenance = true}, false, false},
        {"planned maintenance, affecting",
         {.verdict = IncidentVerdict::affecting("Deploys failed"), .maintenance = true},
         false,
         false},
        {"might have, resolved", {.resolved = now - std::chrono::minutes(5)}, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const IncidentAssessment assessment = judged(c.shape);
        EXPECT_EQ(IncidentReach::reachesApp(assessment), c.reaches);
        EXPECT_EQ(IncidentReach::reachesService(assessment, actions), c.reaches);
        EXPECT_FALSE(IncidentReach::reachesService(assessment, pages)) << "a service it did not touch";
        EXPECT_EQ(IncidentReach::reachesNow(assessment, now), c.now);
    }
}

}  // namespace
}  // namespace quillmere
