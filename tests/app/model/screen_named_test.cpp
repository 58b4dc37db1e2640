#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/model/screen_named.hpp"
#include "support/watched_app.hpp"

namespace quillmere {
namespace {

WatchedApp app(std::string id, std::string name) { return testing::watchedApp(std::move(id), std::move(name)); }

IncidentAssessment assessed(std::string appName, std::string incidentId, IncidentVerdict verdict) {
    IncidentAssessment assessment;
    assessment.app = std::move(appName);
    assessment.incident.id = std::move(incidentId);
    assessment.verdict = std::move(verdict);
    return assessment;
}

TEST(ScreenNamed, OpensListsAppsByNameStartAndTheFirstAffectingIncident) {
    const std::vector<WatchedApp> apps{app("A1", "Orchard"), app("B1", "Brambleton"), app("B2", "bramble two")};
    Overview overview;
    overview.incidents = {
        assessed("Orchard", "stripe:1", IncidentVerdict::mightHave("m")),
        assessed("Brambleton", "github:abc:def", IncidentVerdict::affecting("a")),
        assessed("Orchard", "stripe:2", IncidentVerdict::affecting("a")),
    };
    struct Case {
        const char* name;
        std::optional<Screen> expected;
    };
    const Case cases[] = {
        {"overview", Screen::of(Screen::Kind::overview)},
        {"needs", Screen::of(Screen::Kind::needs)},
        {"changes", Screen::of(Screen::Kind::changes)},
        {"calendar", Screen::of(Screen::Kind::calendar)},
        {"history", Screen::of(Screen::Kind::history)},
        {"Needs", std::nullopt},
        {"needs ", std::nullopt},
        {"app:BRAM", Screen::appPage("B1")},
        {"app:bramble t", Screen::appPage("B2")},
        {"app:", Screen::appPage("A1")},
        {"app:orchard", Screen::appPage("A1")},
        {"app:nothing", std::nullopt},
        {"APP:orchard", std::nullopt},
        {"incident:", Screen::incidentOf("Brambleton", "github:abc:def")},
        {"incident:stripe:2", Screen::incidentOf("Brambleton", "github:abc:def")},
        {"", std::nullopt},
        {"settings", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(screenNamed(c.name, apps, overview), c.expected);
    }
}

TEST(ScreenNamed, AnIncidentNeedsAnOverviewWithAnAffectingOne) {
    const std::vector<WatchedApp> apps{app("A1", "Orchard")};
    EXPECT_EQ(screenNamed("incident:", apps, std::nullopt), std::nullopt);
    Overview quiet;
    quiet.incidents = {assessed("Orchard", "x", IncidentVerdict::notYou("n"))};
    EXPECT_EQ(screenNamed("incident:", apps, quiet), std::nullopt);
    EXPECT_EQ(screenNamed("app:", {}, quiet), std::nullopt);
}

}  // namespace
}  // namespace quillmere
