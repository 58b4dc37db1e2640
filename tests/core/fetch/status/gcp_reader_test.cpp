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

constexpr const char* listAddress = "https://status.cloud.google.com/incidents.json";

// One incident of the list with the fields every incident needs, plus `extra`.
json incidentObject(json extra = json::object()) {
    json object = {{"id", "abc"}, {"begin", "2024-05-14T08:00:00+00:00"}};
    object.update(extra);
    return object;
}

Incident onlyIncident(const json& object, Date now = utc(2024, 5, 14, 12), std::string_view url = listAddress) {
    return soleIncident(readOk(StatusParser::gcp("gcloud", url, json::array({object}).dump(), now)));
}

TEST(GcpIncidents, ReadsTheIncidentsListFixture) {
    const auto status = StatusParser::gcp("gcloud", listAddress, statusFixture("gcp_incidents.json"),
                                          utc(2024, 5, 14, 12));
    ASSERT_TRUE(status.ok()) << status.error().description();
    EXPECT_EQ(status->vendor, "gcloud");
    EXPECT_EQ(status->indicator, Impact::minor);
    EXPECT_EQ(status->description, std::nullopt);
    EXPECT_TRUE(status->components.empty());
    EXPECT_TRUE(status->understood);
    EXPECT_TRUE(status->listsIncidents);
    ASSERT_EQ(status->incidents.size(), 2u);  // the entry without an id is skipped

    const Incident open{
        .id = "gcloud:kq1VzX7sTb3wPnR8dYe4",
        .vendor = "gcloud",
        .title = "Cloud Run deployments failing in us-central1",
        .impact = Impact::minor,
        .started = utc(2024, 5, 14, 8, 12),
        .resolved = std::nullopt,
        .updated = utc(2024, 5, 14, 10, 5, 12),
        .components = {"Cloud Run", "Cloud Build"},
        .locations = {"europe-west1", "us-central1"},
        .updates = {{utc(2024, 5, 14, 8, 31, 44), "Service_disruption", "We are investigating failed deployments."},
                    {utc(2024, 5, 14, 9, 40), "Service_disruption",
                     "Our engineers have identified a mitigation and are rolling it out."}},
        .url = "https://status.cloud.google.com/incidents/kq1VzX7sTb3wPnR8dYe4",
        .isMaintenance = false,
        .scheduledUntil = std::nullopt,
    };
    EXPECT_EQ(status->incidents[0], open);

    const Incident& closed = status->incidents[1];
    EXPECT_EQ(closed.id, "gcloud:Jm2Hq8Ld0cF5sAaW3pTn");
    EXPECT_EQ(closed.title, "Cloud SQL connection errors");
    EXPECT_EQ(closed.impact, Impact::major);
    EXPECT_EQ(closed.resolved, utc(2024, 5, 10, 16, 45));
    EXPECT_EQ(closed.locations, std::vector<std::string>{"europe-west2"});
    EXPECT_EQ(closed.url, "https://status.cloud.google.com/incidents/Jm2Hq8Ld0cF5sAaW3pTn");
    ASSERT_EQ(closed.updates.size(), 1u);
    EXPECT_EQ(closed.updates[0].stage, "Available");
}

TEST(GcpIncidents, TheIndicatorIsTheWorstImpactOfIncidentsGoingOnNow) {
    const Date now = utc(2024, 5, 14, 12);
    struct Case {
        const char* label;
        json extra;
        Impact indicator;
        std::optional<std::string> description;
    };
    const Case cases[] = {
        {"begun yesterday, ended an hour ago",
         {{"begin", "2024-05-13T12:00:00Z"}, {"end", "2024-05-14T11:00:00Z"}, {"severity", "high"}},
         Impact::none,
         "No current incidents"},
        {"ending an hour from now",
         {{"begin", "2024-05-13T12:00:00Z"}, {"end", "2024-05-14T13:00:00Z"}, {"severity", "high"}},
         Impact::major,
         std::nullopt},
        {"open, begun before now", {{"status_impact", "SERVICE_DISRUPTION"}}, Impact::minor, std::nullopt},
        {"open, begins after now",
         {{"begin", "2024-05-14T13:00:00Z"}, {"severity", "high"}},
         Impact::none,
         "No current incidents"},
        {"active with no impact", {{"severity", "low"}}, Impact::none, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const auto status = StatusParser::gcp("gcloud", listAddress, json::array({incidentObject(c.extra)}).dump(), now);
        ASSERT_TRUE(status.ok());
        EXPECT_EQ(status->indicator, c.indicator);
        EXPECT_EQ(status->description, c.description);
        EXPECT_EQ(status->incidents.size(), 1u);
    }

    const auto worst = StatusParser::gcp(
        "gcloud", listAddress,
        json::array({incidentObject({{"id", "a"}, {"status_impact", "SERVICE_DISRUPTION"}}),
                     incidentObject({{"id", "b"}, {"status_impact", "SERVICE_OUTAGE"}, {"end", "2024-05-14T09:00:00Z"}}),
                     incidentObject({{"id", "c"}, {"severity", "low"}})})
            .dump(),
        now);
    ASSERT_TRUE(worst.ok());
    EXPECT_EQ(worst->indicator, Impact::minor);
}

TEST(GcpIncidents, ImpactComesFromStatusImpactThenSeverity) {
    struct Case {
        json extra;
        Impact impact;
    };
    const Case cases[] = {
        {{{"status_impact", "SERVICE_OUTAGE"}, {"severity", "low"}}, Impact::major},
        {{{"status_impact", "SERVICE_DISRUPTION"}, {"severity", "high"}}, Impact::minor},
        {{{"status_impact", "SERVICE_INFORMATION"}, {"severity", "high"}}, Impact::major},
        {{{"status_impact", "SERVICE_INFORMATION"}, {"severity", "medium"}}, Impact::none},
        {{{"status_impact", "service_outage"}}, Impact::none},
        {{{"severity", "High"}}, Impact::none},
        {{{"status_impact", 3}, {"severity", "high"}}, Impact::major},
        {json::object(), Impact::none},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.extra.dump());
        EXPECT_EQ(onlyIncident(incidentObject(c.extra)).impact, c.impact);
    }
}

TEST(GcpIncidents, TitleIsTheFirstLineThatIsNotTheSummaryHeading) {
    struct Case {
        json description;
        std::string title;
    };
    const Case cases[] = {
        {"**Summary:**\n\n**Cloud Run** and Cloud Build in us-central1\nMore", "Cloud Run and Cloud Build in us-central1"},
        {"  \t\n   **Summary** with text\n \u00a0**Cloud SQL**  \nrest", "Cloud SQL"},
        {"Plain headline", "Plain headline"},
        {"", "Incident"},
        {"**Summary:**\n\n   \n", "Incident"},
        {"****", ""},
        {42, "Incident"},
        {nullptr, "Incident"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.description.dump());
        EXPECT_EQ(onlyIncident(incidentObject({{"external_desc", c.description}})).title, c.title);
    }
    EXPECT_EQ(onlyIncident(incidentObject()).title, "Incident");
}

TEST(GcpIncidents, LocationsAreMergedDeduplicatedAndSorted) {
    const auto incident = onlyIncident(incidentObject(
        {{"currently_affected_locations", {{{"id", "us-east1"}, {"title", "South Carolina"}}, {{"id", "europe-west1"}}}},
         {"previously_affected_locations", {{{"id", "us-east1"}}, {{"title", "no id"}}}},
         {"affected_products", {{{"title", "Cloud Run"}}, {{"title", "Cloud Run"}}, {{"id", "no title"}}}}}));
    EXPECT_EQ(incident.locations, (std::vector<std::string>{"europe-west1", "us-east1"}));
    EXPECT_EQ(incident.components, (std::vector<std::string>{"Cloud Run", "Cloud Run"}));
}

TEST(GcpIncidents, UpdatesAreDatedByWhenElseCreatedAndSortedOldestFirst) {
    const auto incident = onlyIncident(incidentObject({{"updates",
                                                        {{{"when", "2024-05-14T10:00:00Z"}, {"status", "AVAILABLE"}},
                                                         {{"created", "2024-05-14T09:00:00Z"}, {"text", "second"}},
                                                         {{"text", "no time"}},
                                                         {{"when", 1715677200}, {"text", "numeric time"}},
                                                         {{"when", "2024-05-14T09:00:00Z"}, {"text", "third"},
                                                          {"status", "service disruption"}}}}}));
    const std::vector<IncidentUpdate> expected{
        {utc(2024, 5, 14, 9), "", "second"},
        {utc(2024, 5, 14, 9), "Service Disruption", "third"},
        {utc(2024, 5, 14, 10), "Available", ""},
    };
    EXPECT_EQ(incident.updates, expected);
}

TEST(GcpIncidents, DatesOfAnIncident) {
    const auto plain = onlyIncident(incidentObject());
    EXPECT_EQ(plain.started, utc(2024, 5, 14, 8));
    EXPECT_EQ(plain.updated, plain.started);
    EXPECT_EQ(plain.resolved, std::nullopt);

    const auto unreadable = onlyIncident(incidentObject({{"end", "soon"}, {"modified", 1715677200}}));
    EXPECT_EQ(unreadable.resolved, std::nullopt);
    EXPECT_EQ(unreadable.updated, unreadable.started);
}

TEST(GcpIncidents, AddressIsMadeAbsoluteAgainstTheListsAddress) {
    struct Case {
        const char* label;
        std::string source;
        json uri;
        std::optional<std::string> url;
    };
    const Case cases[] = {
        {"relative", listAddress, "incidents/abc", "https://status.cloud.google.com/incidents/abc"},
        {"root-relative", "https://status.cloud.google.com/feeds/incidents.json", "/incidents/abc",
         "https://status.cloud.google.com/incidents/abc"},
        {"absolute", listAddress, "https://Status.Example.com/x?y=1", "https://Status.Example.com/x?y=1"},
        {"no base for a relative one", "not an address", "incidents/abc", std::nullopt},
        {"no base needed for an absolute one", "", "https://status.cloud.google.com/i/1",
         "https://status.cloud.google.com/i/1"},
        {"not a text", listAddress, 12, std::nullopt},
        {"missing", listAddress, nullptr, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(onlyIncident(incidentObject({{"uri", c.uri}}), utc(2024, 5, 14, 12), c.source).url, c.url);
    }
}

TEST(GcpIncidents, SkipsIncidentsWithoutAnIdTextOrAReadableBegin) {
    const auto status = StatusParser::gcp(
        "gcloud", listAddress,
        json::array({json{{"begin", "2024-05-14T08:00:00Z"}}, json{{"id", 7}, {"begin", "2024-05-14T08:00:00Z"}},
                     json{{"id", "no-begin"}}, json{{"id", "bad-begin"}, {"begin", "yesterday"}},
                     json{{"id", "kept"}, {"begin", "2024-05-14"}}})
            .dump(),
        utc(2024, 5, 14, 12));
    ASSERT_TRUE(status.ok());
    ASSERT_EQ(status->incidents.size(), 1u);
    EXPECT_EQ(status->incidents[0].id, "gcloud:kept");
    EXPECT_EQ(status->incidents[0].started, utc(2024, 5, 14, 12));
}

TEST(GcpIncidents, RefusesBodiesThatAreNotAnIncidentsList) {
    expectRefusals([](const std::string& body) { return StatusParser::gcp("gcloud", listAddress, body, utc(2024, 5, 14, 12)); },
                   {
                       {"<html>Service Unavailable</html>", "not JSON"},
                       {"", "not JSON"},
                       {"[{\"id\": \"a\"", "not JSON"},
                       {"\"text\"", "not JSON"},
                       {"{\"incidents\": []}", "not an incidents list"},
                       {"[{\"id\": \"a\", \"begin\": \"2024-05-14T08:00:00Z\"}, 1]", "not an incidents list"},
                       {"[null]", "not an incidents list"},
                   });

    const auto empty = StatusParser::gcp("gcloud", listAddress, "[]", utc(2024, 5, 14, 12));
    ASSERT_TRUE(empty.ok());
    EXPECT_TRUE(empty->incidents.empty());
    EXPECT_EQ(empty->description, "No current incidents");
}

}  // namespace
}  // namespace quillmere
