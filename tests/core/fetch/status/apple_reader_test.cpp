/*
 * Tests StatusParser::apple, which reads a status script into a VendorStatus with one component
 * per named service and one incident per event. The helpers build a baseline event, wrap events
 * under a single service in a jsonCallback call and parse the result. They fail the test unless
 * parsing succeeds and, for onlyIncident, yields exactly one incident. The cases cover finding the
 * JSON inside its wrapper, component health against the overall indicator, how event fields become
 * an incident, and which bodies are refused.
 */
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/fetch/status/epoch_seconds.hpp"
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

// 14 May 2024, 08:00 and 10:00 UTC, in milliseconds since 1970.
constexpr long long eight = 1715673600000;
constexpr long long ten = 1715680800000;

// A baseline open Issue with id m1 starting at eight. Keys in extra replace or add to it, so each
// case changes only what it tests.
json event(json extra = json::object()) {
    json object = {{"messageId", "m1"}, {"statusType", "Issue"}, {"eventStatus", "ongoing"}, {"epochStartDate", eight}};
    object.update(extra);
    return object;
}

// Puts the events under one named service and wraps the object in the jsonCallback call the parser
// must see through.
std::string script(const json& events, const std::string& service = "TestFlight") {
    return "jsonCallback(" + json{{"services", {{{"serviceName", service}, {"events", events}}}}}.dump() + ");";
}

VendorStatus statusOf(const std::string& body) { return readOk(StatusParser::apple("apple", body)); }

Incident onlyIncident(const json& object) { return soleIncident(statusOf(script(json::array({object})))); }

TEST(AppleSystemStatus, ReadsTheStatusScriptFixture) {
    const auto status = statusOf(statusFixture("apple_system_status.js"));
    EXPECT_EQ(status.vendor, "apple");
    EXPECT_EQ(status.indicator, Impact::major);
    EXPECT_EQ(status.description, std::nullopt);
    EXPECT_TRUE(status.understood);
    EXPECT_TRUE(status.listsIncidents);
    const std::vector<ComponentState> components{
        {"App Store Connect", ComponentHealth::operational},
        {"TestFlight", ComponentHealth::majorOutage},
        {"Certificates, Identifiers & Profiles", ComponentHealth::operational},
    };
    EXPECT_EQ(status.components, components);  // the service without a name is left out
    ASSERT_EQ(status.incidents.size(), 3u);

    // The id is the vendor, a colon and the messageId, and the title joins the service name and
    // event type. The update text joins message and affected users with a space. An open event has
    // no resolved time, so updated equals its start.
    const Incident outage{
        .id = "apple:1000234511",
        .vendor = "apple",
        .title = "TestFlight: Outage",
        .impact = Impact::major,
        .started = utc(2024, 5, 14, 8),
        .resolved = std::nullopt,
        .updated = utc(2024, 5, 14, 8),
        .components = {"TestFlight"},
        .locations = {},
        .updates = {{utc(2024, 5, 14, 8), "Ongoing", "Users may be unable to upload builds. Some users are affected"}},
        .url = "https://developer.apple.com/system-status/",
        .isMaintenance = false,
        .scheduledUntil = std::nullopt,
    };
    EXPECT_EQ(status.incidents[0], outage);

    // A closed event resolves at its end date, which also becomes its updated time.
    const Incident& resolved = status.incidents[1];
    EXPECT_EQ(resolved.id, "apple:1000234388");
    EXPECT_EQ(resolved.title, "Certificates, Identifiers & Profiles: Issue");
    EXPECT_EQ(resolved.impact, Impact::minor);
    EXPECT_EQ(resolved.started, utc(2024, 5, 12, 8));
    EXPECT_EQ(resolved.resolved, utc(2024, 5, 12, 10));
    EXPECT_EQ(resolved.updated, utc(2024, 5, 12, 10));
    EXPECT_EQ(resolved.updates[0].stage, "Resolved");

    // An upcoming maintenance starts at its planned start, has no resolved time and keeps its end
    // as scheduledUntil.
    const Incident& maintenance = status.incidents[2];
    EXPECT_TRUE(maintenance.isMaintenance);
    EXPECT_EQ(maintenance.impact, Impact::maintenance);
    EXPECT_EQ(maintenance.started, utc(2024, 5, 18, 8));
    EXPECT_EQ(maintenance.resolved, std::nullopt);
    EXPECT_EQ(maintenance.scheduledUntil, utc(2024, 5, 18, 11));
    EXPECT_EQ(maintenance.updates[0].stage, "Upcoming");
    EXPECT_EQ(maintenance.updates[0].text, "Scheduled maintenance. ");  // an empty note on who is affected is still there
}

TEST(AppleSystemStatus, TheObjectIsReadWhateverWrapsIt) {
    const json document = {{"services", {{{"serviceName", "TestFlight"}, {"events", {event()}}}}}};
    const auto bare = statusOf(document.dump());
    // The object is found inside a callback, a commented variable assignment or surrounding
    // newlines, and each must read the same as the bare object.
    for (const std::string& body : {"jsonCallback(" + document.dump() + ");", "/* status */ var s = " + document.dump() + ";\n",
                                    "\n" + document.dump() + "\n"}) {
        SCOPED_TRACE(body);
        const auto wrapped = statusOf(body);
        EXPECT_EQ(wrapped.incidents, bare.incidents);
        EXPECT_EQ(wrapped.components, bare.components);
        EXPECT_EQ(wrapped.indicator, bare.indicator);
    }
    EXPECT_EQ(bare.incidents.size(), 1u);
}

TEST(AppleSystemStatus, TheLastOpenEventDecidesTheServicesHealth) {
    const json openOutage = event({{"messageId", "a"}, {"statusType", "Outage"}});
    const json openIssue = event({{"messageId", "b"}, {"statusType", "Issue"}});
    const json openMaintenance = event({{"messageId", "c"}, {"statusType", "Maintenance"}});
    const json closedOutage = event({{"messageId", "d"}, {"statusType", "Outage"}, {"eventStatus", "Completed"}});
    const json upcomingOutage = event({{"messageId", "e"}, {"statusType", "Outage"}, {"eventStatus", "UPCOMING"}});
    struct Case {
        const char* label;
        json events;
        ComponentHealth health;
    };
    // Health follows the last open event in list order, so an outage followed by an issue reads as
    // degraded. Closed and upcoming events are ignored. A list holding a non-object entry is
    // ignored entirely, though the service still appears as a component.
    const Case cases[] = {
        {"no events", json::array(), ComponentHealth::operational},
        {"outage then issue", {openOutage, openIssue}, ComponentHealth::degraded},
        {"issue then outage", {openIssue, openOutage}, ComponentHealth::majorOutage},
        {"open maintenance", {openMaintenance}, ComponentHealth::maintenance},
        {"issue then a closed outage", {openIssue, closedOutage}, ComponentHealth::degraded},
        {"only closed and upcoming", {closedOutage, upcomingOutage}, ComponentHealth::operational},
        {"events not a list of objects", {openOutage, 1}, ComponentHealth::operational},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const auto status = statusOf(script(c.events));
        ASSERT_EQ(status.components.size(), 1u);
        EXPECT_EQ(status.components[0].health, c.health);
    }
}

TEST(AppleSystemStatus, TheIndicatorIsTheWorstOpenEventThatIsNoMaintenance) {
    struct Case {
        const char* label;
        json events;
        Impact indicator;
    };
    // Unlike health, the indicator counts upcoming events, so an upcoming outage is major.
    // Resolved events and any maintenance leave it at none, and the worst remaining event wins.
    const Case cases[] = {
        {"upcoming maintenance", {event({{"statusType", "Maintenance"}, {"eventStatus", "upcoming"}})}, Impact::none},
        {"ongoing maintenance", {event({{"statusType", "Maintenance"}})}, Impact::none},
        {"open issue", {event()}, Impact::minor},
        {"upcoming outage", {event({{"statusType", "Outage"}, {"eventStatus", "upcoming"}})}, Impact::major},
        {"resolved outage", {event({{"statusType", "Outage"}, {"eventStatus", "resolved"}})}, Impact::none},
        {"issue and outage", {event({{"messageId", "a"}}), event({{"messageId", "b"}, {"statusType", "Outage"}})},
         Impact::major},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(statusOf(script(c.events)).indicator, c.indicator);
    }
}

TEST(AppleSystemStatus, AnUpcomingMaintenanceIsPlannedUntilItsEnd) {
    // An ongoing outage with the same end date gets no scheduledUntil.
    const auto incident = onlyIncident(
        event({{"statusType", "Maintenance"}, {"eventStatus", "upcoming"}, {"epochEndDate", ten}}));
    EXPECT_TRUE(incident.isMaintenance);
    EXPECT_EQ(incident.impact, Impact::maintenance);
    EXPECT_EQ(incident.resolved, std::nullopt);
    EXPECT_EQ(incident.scheduledUntil, utc(2024, 5, 14, 10));
    EXPECT_EQ(incident.updated, utc(2024, 5, 14, 10));

    const auto outage = onlyIncident(event({{"statusType", "Outage"}, {"epochEndDate", ten}}));
    EXPECT_EQ(outage.scheduledUntil, std::nullopt);
}

TEST(AppleSystemStatus, AClosedEventEndsAtItsEndElseItsStart) {
    struct Case {
        json extra;
        std::optional<Date> resolved;
        std::string stage;
    };
    // eventStatus is matched without regard to case. Resolved or completed closes the event at its
    // end date, or at its start when the end isn't a number. The stage capitalises each word of
    // the status, and a non-string status gives an empty stage and an open event.
    const Case cases[] = {
        {{{"eventStatus", "Resolved"}}, utc(2024, 5, 14, 8), "Resolved"},
        {{{"eventStatus", "RESOLVED"}, {"epochEndDate", ten}}, utc(2024, 5, 14, 10), "Resolved"},
        {{{"eventStatus", "completed"}, {"epochEndDate", "soon"}}, utc(2024, 5, 14, 8), "Completed"},
        {{{"eventStatus", "ongoing"}, {"epochEndDate", ten}}, std::nullopt, "Ongoing"},
        {{{"eventStatus", "in progress"}}, std::nullopt, "In Progress"},
        {{{"eventStatus", 3}}, std::nullopt, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.extra.dump());
        const auto incident = onlyIncident(event(c.extra));
        EXPECT_EQ(incident.resolved, c.resolved);
        ASSERT_EQ(incident.updates.size(), 1u);
        EXPECT_EQ(incident.updates[0].stage, c.stage);
    }
}

TEST(AppleSystemStatus, TitleAndImpactFollowTheEventType) {
    struct Case {
        json type;
        std::string title;
        Impact impact;
    };
    // Only the exact texts Outage and Maintenance give major and maintenance impact. Every other
    // type, lower-case outage included, is minor, and an empty or null type is titled Issue.
    const Case cases[] = {
        {"Outage", "TestFlight: Outage", Impact::major},
        {"Issue", "TestFlight: Issue", Impact::minor},
        {"", "TestFlight: Issue", Impact::minor},
        {nullptr, "TestFlight: Issue", Impact::minor},
        {"outage", "TestFlight: outage", Impact::minor},
        {"Performance", "TestFlight: Performance", Impact::minor},
        {"Maintenance", "TestFlight: Maintenance", Impact::maintenance},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type.dump());
        const auto incident = onlyIncident(event({{"statusType", c.type}}));
        EXPECT_EQ(incident.title, c.title);
        EXPECT_EQ(incident.impact, c.impact);
        EXPECT_EQ(incident.components, std::vector<std::string>{"TestFlight"});
        EXPECT_TRUE(incident.locations.empty());
    }
}

TEST(AppleSystemStatus, IdIsTheMessageIdElseTheServiceAndItsStartInSeconds) {
    struct Case {
        const char* label;
        json event;
        std::string id;
    };
    json noId = event();
    noId.erase("messageId");
    json noIdNoStart = noId;
    noIdNoStart.erase("epochStartDate");
    json noIdFractionalStart = noId;
    noIdFractionalStart["epochStartDate"] = 1715673600123;
    json noIdUnreadableStart = noId;
    noIdUnreadableStart["epochStartDate"] = "1715673600000";
    // A messageId is used as given, whether text or number. Without one, the id is the service
    // name, a hyphen and the start in seconds with its fraction, so 1715673600123 ms gives
    // 1715673600.123. A missing or non-numeric start falls back to distantPast, whose seconds then
    // appear in the id.
    const Case cases[] = {
        {"text id", event({{"messageId", "1000234511"}}), "apple:1000234511"},
        {"numeric id", event({{"messageId", 1000234511}}), "apple:1000234511"},
        {"no id", noId, "apple:TestFlight-1715673600.0"},
        {"no id, start with milliseconds", noIdFractionalStart, "apple:TestFlight-1715673600.123"},
        {"no id, no start", noIdNoStart, "apple:TestFlight--62135596800.0"},
        {"no id, start as text", noIdUnreadableStart, "apple:TestFlight--62135596800.0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(onlyIncident(c.event).id, c.id);
    }
    // The same fallback also sets started itself to distantPast.
    EXPECT_EQ(onlyIncident(noIdNoStart).started, StatusParser::distantPast());
}

TEST(AppleSystemStatus, UpdateTextJoinsTheMessageAndWhoIsAffected) {
    struct Case {
        json extra;
        std::string text;
    };
    // Message and affected users are joined by one space only when both are strings; one alone
    // stands by itself, and non-string values count as missing.
    const Case cases[] = {
        {{{"message", "Slow uploads."}, {"usersAffected", "Some users"}}, "Slow uploads. Some users"},
        {{{"usersAffected", "Some users"}}, "Some users"},
        {{{"message", "Slow uploads."}}, "Slow uploads."},
        {{{"message", nullptr}, {"usersAffected", 3}}, ""},
        {json::object(), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.extra.dump());
        const auto incident = onlyIncident(event(c.extra));
        ASSERT_EQ(incident.updates.size(), 1u);
        EXPECT_EQ(incident.updates[0].text, c.text);
        // The single update is stamped at the event's start.
        EXPECT_EQ(incident.updates[0].time, utc(2024, 5, 14, 8));
    }
}

TEST(AppleSystemStatus, StartsBeyondAnyDateAreTakenAsTheDistantPast) {
    // Out-of-range numbers don't fail the parse; both the start and the updated time come out as
    // distantPast.
    const auto incident = onlyIncident(event({{"epochStartDate", 1e300}, {"epochEndDate", -1e300}}));
    EXPECT_EQ(incident.started, StatusParser::distantPast());
    EXPECT_EQ(incident.updated, StatusParser::distantPast());
}

TEST(AppleSystemStatus, RefusesBodiesThatAreNotTheStatusScript) {
    // Bodies without a complete wrapped object, with a top-level value that isn't an object, or
    // without a services list of objects are refused as not the status script. An object that is
    // found but isn't valid JSON is refused as not JSON.
    expectRefusals([](const std::string& body) { return StatusParser::apple("apple", body); },
                   {
                       {"", "not Apple's status script"},
                       {"jsonCallback();", "not Apple's status script"},
                       {"jsonCallback({\"services\": []", "not Apple's status script"},
                       {"} jsonCallback({", "not Apple's status script"},
                       {"jsonCallback({services: []});", "not JSON"},
                       {"[{}]", "not Apple's status script"},
                       {"{\"drpost\": false}", "not Apple's status script"},
                       {"{\"services\": {}}", "not Apple's status script"},
                       {"{\"services\": [{\"serviceName\": \"A\"}, 1]}", "not Apple's status script"},
                   });
    // A service whose name isn't a string is skipped with its events, leaving no components, no
    // incidents and a none indicator.
    const auto nameless = statusOf(R"({"services": [{"serviceName": 5, "events": [{"statusType": "Outage"}]}]})");
    EXPECT_TRUE(nameless.components.empty());
    EXPECT_TRUE(nameless.incidents.empty());
    EXPECT_EQ(nameless.indicator, Impact::none);
}

}  // namespace
}  // namespace quillmere
