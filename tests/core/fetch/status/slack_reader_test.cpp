/*
 * Tests StatusParser::slack, which reads the top-level "status" word and the "active_incidents"
 * list of Slack's status JSON into a VendorStatus. The helpers build an incident object with
 * defaults, wrap it in a document and pass the result through readOk and soleIncident, so a
 * refusal or a wrong incident count fails the test instead of indexing past the end. The cases
 * cover the indicator, impact by type, resolution, field fallbacks, skipped incidents and refused
 * bodies.
 */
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

// The defaults are id 1, a start of 08:00 at -07:00 (15:00 UTC) and type incident. update()
// replaces any of these keys from extra and adds the rest, so each case names only what it
// changes.
json incidentObject(json extra = json::object()) {
    json object = {{"id", 1}, {"date_created", "2024-05-14T08:00:00-07:00"}, {"type", "incident"}};
    object.update(extra);
    return object;
}

// Dumps the document back to text, so the reader parses it the same way it would parse a fetched
// body.
VendorStatus statusOf(const json& document) { return readOk(StatusParser::slack("slack", document.dump())); }

// Wraps one incident in an active document; the test fails unless exactly that incident survives.
Incident onlyIncident(const json& object) {
    return soleIncident(statusOf(json{{"status", "active"}, {"active_incidents", {object}}}));
}

TEST(SlackStatus, ReadsTheCurrentStatusFixture) {
    const auto status = StatusParser::slack("slack", statusFixture("slack_current.json"));
    ASSERT_TRUE(status.ok()) << status.error().description();
    EXPECT_EQ(status->vendor, "slack");
    EXPECT_EQ(status->indicator, Impact::minor);
    EXPECT_EQ(status->description, std::nullopt);
    EXPECT_TRUE(status->components.empty());
    EXPECT_TRUE(status->understood);
    EXPECT_TRUE(status->listsIncidents);
    ASSERT_EQ(status->incidents.size(), 2u);  // the incident without an id is skipped

    const Incident messages{
        .id = "slack:1735",
        .vendor = "slack",
        .title = "Some users may be having trouble loading messages",
        .impact = Impact::minor,
        .started = utc(2024, 5, 14, 15, 47, 12),
        .resolved = std::nullopt,
        .updated = utc(2024, 5, 14, 16, 30, 5),
        .components = {"Messaging", "Connections"},
        .locations = {},
        // Notes keep the document's order, newest first here.
        .updates = {{utc(2024, 5, 14, 16, 30, 5), "", "We've pinpointed the cause and are working on a fix."},
                    {utc(2024, 5, 14, 15, 47, 12), "", "We're looking into reports of messages failing to load."}},
        .url = "https://slack-status.com/2024-05/5f2a8c9d1e3b7a40",
        .isMaintenance = false,
        .scheduledUntil = std::nullopt,
    };
    EXPECT_EQ(status->incidents[0], messages);

    const Incident& notice = status->incidents[1];
    EXPECT_EQ(notice.id, "slack:1736");
    EXPECT_EQ(notice.impact, Impact::none);
    // With no notes, the last-updated time falls back to the start time.
    EXPECT_EQ(notice.updated, notice.started);
    EXPECT_EQ(notice.url, std::nullopt);
    EXPECT_TRUE(notice.updates.empty());
}

// Only the exact word "ok" clears the indicator, whatever the incidents say. Any other word, "OK"
// and "broken" included, defers to the highest impact among the incidents, so a lone notice gives
// none. An empty list gives minor, and so does an absent list, as the last check shows.
TEST(SlackStatus, IndicatorFollowsTheOverallWordThenTheIncidents) {
    const json outage = incidentObject({{"id", 1}, {"type", "outage"}});
    const json notice = incidentObject({{"id", 2}, {"type", "notice"}});
    const json other = incidentObject({{"id", 3}, {"type", "incident"}});
    struct Case {
        const char* label;
        std::string overall;
        json incidents;
        Impact indicator;
    };
    const Case cases[] = {
        {"ok despite an outage", "ok", {outage}, Impact::none},
        {"trouble without incidents", "active", json::array(), Impact::minor},
        {"one outage", "active", {outage}, Impact::major},
        {"only a notice", "active", {notice}, Impact::none},
        {"an incident and a notice", "broken", {notice, other}, Impact::minor},
        {"OK is not ok", "OK", json::array(), Impact::minor},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(statusOf(json{{"status", c.overall}, {"active_incidents", c.incidents}}).indicator, c.indicator);
    }
    EXPECT_EQ(statusOf(json{{"status", "active"}}).indicator, Impact::minor);
}

// Only the exact strings outage and notice have their own impacts. A capitalised word, null or a
// number falls to minor, the same as incident.
TEST(SlackStatus, ImpactFollowsTheIncidentType) {
    struct Case {
        json type;
        Impact impact;
    };
    const Case cases[] = {
        {"outage", Impact::major},   {"notice", Impact::none},     {"incident", Impact::minor},
        {"Outage", Impact::minor},   {nullptr, Impact::minor},     {3, Impact::minor},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type.dump());
        EXPECT_EQ(onlyIncident(incidentObject({{"type", c.type}})).impact, c.impact);
    }
}

// Only the exact status "resolved" closes an incident, and only at a readable date_updated. The
// updated time takes a readable date_updated even for "Resolved" in capitals or for an active
// incident; otherwise it stays at the start.
TEST(SlackStatus, AnIncidentIsClosedOnlyWhenItsStatusIsResolved) {
    struct Case {
        const char* label;
        json extra;
        std::optional<Date> resolved;
        Date updated;
    };
    const Date start = utc(2024, 5, 14, 15);
    const Date later = utc(2024, 5, 14, 17);
    const Case cases[] = {
        {"resolved with an update date", {{"status", "resolved"}, {"date_updated", "2024-05-14T17:00:00Z"}}, later, later},
        {"resolved without an update date", {{"status", "resolved"}}, std::nullopt, start},
        {"resolved with an unreadable update date", {{"status", "resolved"}, {"date_updated", "later"}}, std::nullopt,
         start},
        {"Resolved in capitals", {{"status", "Resolved"}, {"date_updated", "2024-05-14T17:00:00Z"}}, std::nullopt, later},
        {"active", {{"status", "active"}, {"date_updated", "2024-05-14T17:00:00Z"}}, std::nullopt, later},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const auto incident = onlyIncident(incidentObject(c.extra));
        EXPECT_EQ(incident.started, start);
        EXPECT_EQ(incident.resolved, c.resolved);
        EXPECT_EQ(incident.updated, c.updated);
    }
}

// A numeric id is turned into its decimal text. A title that is not text falls back to "Incident",
// one non-text service empties the whole list, and a numeric url is dropped. A note is kept only
// with a readable date_created, and a note without a body keeps empty text. The -07:00 note times
// read as 15:10 and 15:05 UTC.
TEST(SlackStatus, FieldsOfAnIncident) {
    const auto numeric = onlyIncident(incidentObject({{"id", 1735}}));
    EXPECT_EQ(numeric.id, "slack:1735");
    EXPECT_EQ(numeric.title, "Incident");
    EXPECT_TRUE(numeric.components.empty());
    EXPECT_TRUE(numeric.locations.empty());

    const auto full = onlyIncident(incidentObject({{"id", "abc"},
                                                   {"title", 7},
                                                   {"services", {"Calls", 3}},
                                                   {"url", 5},
                                                   {"notes",
                                                    {{{"date_created", "2024-05-14T08:10:00-07:00"}},
                                                     {{"body", "no date"}},
                                                     {{"date_created", "2024-05-14T08:05:00-07:00"}, {"body", "b"}}}}}));
    EXPECT_EQ(full.id, "slack:abc");
    EXPECT_EQ(full.title, "Incident");
    EXPECT_TRUE(full.components.empty());  // one service that is no text spoils the list
    EXPECT_EQ(full.url, std::nullopt);
    const std::vector<IncidentUpdate> updates{{utc(2024, 5, 14, 15, 10), "", ""}, {utc(2024, 5, 14, 15, 5), "", "b"}};
    EXPECT_EQ(full.updates, updates);
}

// An incident needs an id and a readable date_created. An explicit null id still counts and takes
// the text null, so only the last incident is kept.
TEST(SlackStatus, SkipsIncidentsWithoutAnIdOrAReadableStart) {
    json noId = incidentObject();
    noId.erase("id");
    const auto status = statusOf(json{{"status", "active"},
                                      {"active_incidents",
                                       {noId, incidentObject({{"id", 2}, {"date_created", "soon"}}),
                                        incidentObject({{"id", 3}, {"date_created", nullptr}}),
                                        incidentObject({{"id", nullptr}})}}});
    ASSERT_EQ(status.incidents.size(), 1u);
    EXPECT_EQ(status.incidents[0].id, "slack:null");
}

// Bodies that don't parse give "not JSON". Parsed JSON without a text status, including a null
// status or a top-level array, gives "not Slack status".
TEST(SlackStatus, RefusesBodiesWithoutAStatusText) {
    expectRefusals([](const std::string& body) { return StatusParser::slack("slack", body); },
                   {
                       {"<!doctype html>", "not JSON"},
                       {"{\"status\": ", "not JSON"},
                       {"{}", "not Slack status"},
                       {"{\"status\": 1}", "not Slack status"},
                       {"{\"status\": null, \"active_incidents\": []}", "not Slack status"},
                       {"[{\"status\": \"ok\"}]", "not Slack status"},
                   });
}

}  // namespace
}  // namespace quillmere
