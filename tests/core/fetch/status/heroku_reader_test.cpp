#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/fetch/status/status_parser.hpp"
#include "core/fetch/status/status_fixtures.hpp"

namespace quillmere {
namespace {

using nlohmann::json;
using test_support::expectRefusals;
using test_support::readOk;
using test_support::soleIncident;
using test_support::statusFixture;
using test_support::utc;

json incidentObject(json extra = json::object()) {
    json object = {{"id", 1}, {"created_at", "2024-05-14T13:00:00.000Z"}};
    object.update(extra);
    return object;
}

VendorStatus statusOf(const json& document) { return readOk(StatusParser::heroku("heroku", document.dump())); }

Incident onlyIncident(const json& object) {
    return soleIncident(statusOf(json{{"status", json::array()}, {"incidents", {object}}}));
}

TEST(HerokuStatus, ReadsTheCurrentStatusFixture) {
    const auto status = StatusParser::heroku("heroku", statusFixture("heroku_current_status.json"));
    ASSERT_TRUE(status.ok()) << status.error().description();
    EXPECT_EQ(status->vendor, "heroku");
    EXPECT_EQ(status->indicator, Impact::minor);
    EXPECT_EQ(status->description, std::nullopt);
    EXPECT_TRUE(status->understood);
    EXPECT_TRUE(status->listsIncidents);
    const std::vector<ComponentState> components{
        {"Apps", ComponentHealth::operational},
        {"Data", ComponentHealth::degraded},
        {"Tools", ComponentHealth::operational},
    };
    EXPECT_EQ(status->components, components);
    ASSERT_EQ(status->incidents.size(), 2u);

    const Incident backups{
        .id = "heroku:2712",
        .vendor = "heroku",
        .title = "Delayed Postgres backups",
        .impact = Impact::minor,
        .started = utc(2024, 5, 14, 13, 5),
        .resolved = std::nullopt,
        .updated = utc(2024, 5, 14, 14, 20),
        .components = {"Data"},
        .locations = {"us", "eu"},
        .updates = {{utc(2024, 5, 14, 13, 5), "Issue", "We are investigating delays in scheduled Postgres backups."},
                    {utc(2024, 5, 14, 14, 20), "Monitoring", "Backups are running again and we are monitoring."}},
        .url = "https://status.heroku.com/incidents/2712",
        .isMaintenance = false,
        .scheduledUntil = std::nullopt,
    };
    EXPECT_EQ(status->incidents[0], backups);

    const Incident& dashboard = status->incidents[1];
    EXPECT_EQ(dashboard.impact, Impact::major);
    EXPECT_EQ(dashboard.resolved, utc(2024, 5, 12, 10, 45));
    EXPECT_EQ(dashboard.updated, utc(2024, 5, 12, 11));
    EXPECT_TRUE(dashboard.locations.empty());
    ASSERT_EQ(dashboard.updates.size(), 1u);
    EXPECT_EQ(dashboard.updates[0].stage, "Resolved");
}

TEST(HerokuStatus, IndicatorFollowsTheSystemColoursAlone) {
    struct Case {
        const char* label;
        json systems;
        Impact indicator;
        std::vector<ComponentHealth> health;
    };
    const Case cases[] = {
        {"all green",
         {{{"system", "Apps"}, {"status", "green"}}, {{"system", "Data"}, {"status", "green"}}},
         Impact::none,
         {ComponentHealth::operational, ComponentHealth::operational}},
        {"one yellow",
         {{{"system", "Apps"}, {"status", "green"}}, {{"system", "Data"}, {"status", "yellow"}}},
         Impact::minor,
         {ComponentHealth::operational, ComponentHealth::degraded}},
        {"an unlisted colour",
         {{{"system", "Apps"}, {"status", "blue"}}},
         Impact::minor,
         {ComponentHealth::unknown}},
        {"no colour", {{{"system", "Apps"}}}, Impact::minor, {ComponentHealth::unknown}},
        {"one red among yellow",
         {{{"system", "Apps"}, {"status", "yellow"}}, {{"system", "Data"}, {"status", "red"}},
          {{"system", "Tools"}, {"status", "Red"}}},
         Impact::major,
         {ComponentHealth::degraded, ComponentHealth::majorOutage, ComponentHealth::unknown}},
        {"a system without a name is left out",
         {{{"status", "red"}}, {{"system", 4}, {"status", "red"}}, {{"system", "Apps"}, {"status", "green"}}},
         Impact::none,
         {ComponentHealth::operational}},
        {"no systems", json::array(), Impact::none, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // A red incident does not enter the indicator.
        const auto status = statusOf(
            json{{"status", c.systems}, {"incidents", {incidentObject({{"systems", {{{"name", "X"}, {"status", "red"}}}}})}}});
        EXPECT_EQ(status.indicator, c.indicator);
        std::vector<ComponentHealth> health;
        for (const auto& component : status.components) health.push_back(component.health);
        EXPECT_EQ(health, c.health);
    }
}

TEST(HerokuStatus, ImpactIsMajorWhenAnAffectedSystemIsRed) {
    struct Case {
        json systems;
        Impact impact;
        std::vector<std::string> components;
    };
    const Case cases[] = {
        {{{{"name", "Apps"}, {"status", "yellow"}}, {{"name", "Data"}, {"status", "red"}}}, Impact::major, {"Apps", "Data"}},
        {{{{"name", "Apps"}, {"status", "yellow"}}}, Impact::minor, {"Apps"}},
        {{{{"status", "red"}}}, Impact::major, {}},
        {json::array(), Impact::minor, {}},
        {"red", Impact::minor, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.systems.dump());
        const auto incident = onlyIncident(incidentObject({{"title", "Minor delays"}, {"systems", c.systems}}));
        EXPECT_EQ(incident.impact, c.impact);
        EXPECT_EQ(incident.components, c.components);
    }
    EXPECT_EQ(onlyIncident(incidentObject()).impact, Impact::minor);
}

TEST(HerokuStatus, AClosedIncidentEndsAtResolvedAtElseUpdatedAt) {
    struct Case {
        const char* label;
        json extra;
        std::optional<Date> resolved;
        Date updated;
    };
    const Date start = utc(2024, 5, 14, 13);
    const Date fixed = utc(2024, 5, 14, 14);
    const Date touched = utc(2024, 5, 14, 15);
    const Case cases[] = {
        {"both dates",
         {{"resolved", true}, {"resolved_at", "2024-05-14T14:00:00Z"}, {"updated_at", "2024-05-14T15:00:00Z"}},
         fixed,
         touched},
        {"only updated_at", {{"resolved", true}, {"updated_at", "2024-05-14T15:00:00Z"}}, touched, touched},
        {"neither", {{"resolved", true}}, std::nullopt, start},
        {"resolved given as text",
         {{"resolved", "true"}, {"resolved_at", "2024-05-14T14:00:00Z"}},
         std::nullopt,
         start},
        {"not resolved", {{"resolved", false}, {"resolved_at", "2024-05-14T14:00:00Z"}}, std::nullopt, start},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const auto incident = onlyIncident(incidentObject(c.extra));
        EXPECT_EQ(incident.started, start);
        EXPECT_EQ(incident.resolved, c.resolved);
        EXPECT_EQ(incident.updated, c.updated);
    }
}

TEST(HerokuStatus, UpdatesAreDatedCapitalisedAndSortedOldestFirst) {
    const auto incident = onlyIncident(incidentObject(
        {{"id", "inc-9"},
         {"tags", {"us", "eu"}},
         {"full_url", "https://status.heroku.com/incidents/9"},
         {"updates",
          {{{"created_at", "2024-05-14T15:00:00Z"}, {"update_type", "resolved"}, {"contents", "Fixed."}},
           {{"created_at", "2024-05-14T14:00:00Z"}, {"update_type", "SCHEDULED maintenance"}},
           {{"update_type", "issue"}, {"contents", "no date"}},
           {{"created_at", "2024-05-14T14:00:00Z"}, {"contents", "same time, later in the list"}}}}}));
    EXPECT_EQ(incident.id, "heroku:inc-9");
    EXPECT_EQ(incident.title, "Incident");
    EXPECT_EQ(incident.locations, (std::vector<std::string>{"us", "eu"}));
    EXPECT_EQ(incident.url, "https://status.heroku.com/incidents/9");
    const std::vector<IncidentUpdate> expected{
        {utc(2024, 5, 14, 14), "Scheduled Maintenance", ""},
        {utc(2024, 5, 14, 14), "", "same time, later in the list"},
        {utc(2024, 5, 14, 15), "Resolved", "Fixed."},
    };
    EXPECT_EQ(incident.updates, expected);
}

TEST(HerokuStatus, SkipsIncidentsWithoutAnIdOrAReadableStart) {
    json noId = incidentObject();
    noId.erase("id");
    const auto status = statusOf(json{{"status", json::array()},
                                      {"incidents",
                                       {noId, incidentObject({{"id", 2}, {"created_at", "yesterday"}}),
                                        incidentObject({{"id", 3}, {"created_at", 1715691600}}), incidentObject({{"id", 4}})}}});
    ASSERT_EQ(status.incidents.size(), 1u);
    EXPECT_EQ(status.incidents[0].id, "heroku:4");
}

TEST(HerokuStatus, RefusesBodiesWithoutASystemsList) {
    expectRefusals([](const std::string& body) { return StatusParser::heroku("heroku", body); },
                   {
                       {"Service Unavailable", "not JSON"},
                       {"{\"status\": [", "not JSON"},
                       {"{}", "not Heroku status"},
                       {"{\"status\": \"green\"}", "not Heroku status"},
                       {"{\"status\": [{\"system\": \"Apps\"}, \"Data\"]}", "not Heroku status"},
                       {"[{\"system\": \"Apps\", \"status\": \"green\"}]", "not Heroku status"},
                   });
}

}  // namespace
}  // namespace quillmere
