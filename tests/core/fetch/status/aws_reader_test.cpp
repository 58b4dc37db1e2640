/*
 * Checks how StatusParser::aws reads a JSON array of health events. Each object with a string arn
 * becomes one incident: its status field sets impact and closing, its date text and event log set
 * the start and update times, its arn gives the region, and its service name and summary give the
 * title. event() builds one event from defaults that extra keys override, and statusOf or
 * onlyIncident serialize it and read it.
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

// Every event built by event() carries this arn unless a test overrides it, so its incident's id
// is "aws:" followed by this text.
constexpr const char* arn = "arn:aws:health:us-east-1::event/EC2/AWS_EC2_OPERATIONAL_ISSUE/X";

// 10:00 and 11:00 UTC on 14 May 2024, given newest first.
json twoLogEntries() {
    // The log lists 11:00 before 10:00, so tests can show that the start and last change come from
    // the oldest and newest entries, not from the first and last listed.
    return json::array({{{"timestamp", 1715684400}, {"summary", "Recovering"}, {"message", "second"}},
                        {{"timestamp", 1715680800}, {"summary", "Investigating"}, {"message", "first"}}});
}

// Keys in extra replace the defaults through update, so a test can swap the arn or add status,
// date and event_log while keeping a service name and summary.
json event(json extra = json::object()) {
    json object = {{"arn", arn}, {"service_name", "Amazon EC2"}, {"summary", "API errors"}};
    object.update(extra);
    return object;
}

VendorStatus statusOf(const json& events) { return readOk(StatusParser::aws("aws", events.dump())); }

Incident onlyIncident(const json& object) { return soleIncident(statusOf(json::array({object}))); }

TEST(AwsHealth, ReadsTheEventsListFixture) {
    const auto status = StatusParser::aws("aws", statusFixture("aws_events.json"));
    ASSERT_TRUE(status.ok()) << status.error().description();
    EXPECT_EQ(status->vendor, "aws");
    EXPECT_EQ(status->indicator, Impact::minor);
    EXPECT_EQ(status->description, std::nullopt);
    EXPECT_TRUE(status->components.empty());
    EXPECT_TRUE(status->understood);
    EXPECT_TRUE(status->listsIncidents);
    ASSERT_EQ(status->incidents.size(), 2u);  // the event without an arn is skipped

    // The title joins service name and summary with ": ", the location is the arn's region, and
    // the updates run oldest first.
    const Incident open{
        .id = "aws:arn:aws:health:us-east-1::event/EC2/AWS_EC2_OPERATIONAL_ISSUE/AWS_EC2_OPERATIONAL_ISSUE_7D2F1C9A",
        .vendor = "aws",
        .title = "Amazon Elastic Compute Cloud: Increased API Error Rates",
        .impact = Impact::minor,
        .started = utc(2024, 5, 14, 10),
        .resolved = std::nullopt,
        .updated = utc(2024, 5, 14, 11),
        .components = {"Amazon Elastic Compute Cloud"},
        .locations = {"us-east-1"},
        .updates = {{utc(2024, 5, 14, 10), "Increased API Error Rates",
                     "We are investigating increased API error rates in the US-EAST-1 Region."},
                    {utc(2024, 5, 14, 11), "Increased API Error Rates",
                     "We have identified the cause and are working towards recovery."}},
        .url = "https://health.aws.amazon.com/health/status",
        .isMaintenance = false,
        .scheduledUntil = std::nullopt,
    };
    EXPECT_EQ(status->incidents[0], open);

    const Incident& closed = status->incidents[1];
    EXPECT_EQ(closed.title, "AWS Lambda: Increased Invocation Latency");
    EXPECT_EQ(closed.impact, Impact::none);
    EXPECT_EQ(closed.started, utc(2024, 5, 11, 4));
    EXPECT_EQ(closed.resolved, utc(2024, 5, 11, 5, 15));
    EXPECT_EQ(closed.updated, utc(2024, 5, 11, 5, 15));
    EXPECT_EQ(closed.locations, std::vector<std::string>{"eu-west-1"});
}

// Status is read from a JSON number or from whole-number text with an optional plus sign. 0 closes
// the event, 1 and negatives leave it open with no impact, 2 gives minor, and 3 or more gives
// major. Anything else closes it, so "2.5" closes while the number 2.0 counts as 2.
TEST(AwsHealth, TheStatusNumberDecidesImpactAndWhetherTheEventIsClosed) {
    struct Case {
        json status;
        Impact impact;
        bool closed;
    };
    const Case cases[] = {
        {nullptr, Impact::none, true},     {0, Impact::none, true},       {"0", Impact::none, true},
        {1, Impact::none, false},          {2, Impact::minor, false},     {"2", Impact::minor, false},
        {"+2", Impact::minor, false},      {2.0, Impact::minor, false},   {3, Impact::major, false},
        {"7", Impact::major, false},       {-1, Impact::none, false},     {"2.5", Impact::none, true},
        {"", Impact::none, true},          {"two", Impact::none, true},   {true, Impact::none, true},
        {"99999999999999999999", Impact::none, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status.dump());
        json object = event({{"event_log", twoLogEntries()}});
        // A null case means the status key is left out, not set to JSON null.
        if (!c.status.is_null()) object["status"] = c.status;
        const auto status = statusOf(json::array({object}));
        ASSERT_EQ(status.incidents.size(), 1u);
        const Incident& incident = status.incidents[0];
        EXPECT_EQ(incident.impact, c.impact);
        // A closed event ends at its newest log entry.
        EXPECT_EQ(incident.resolved, c.closed ? std::optional<Date>(utc(2024, 5, 14, 11)) : std::nullopt);
        EXPECT_EQ(status.indicator, c.closed ? Impact::none : c.impact);
    }
}

TEST(AwsHealth, TheIndicatorIsTheWorstImpactOfOpenEvents) {
    // The second event is closed and the third is open with no impact, so the indicator is the
    // first event's minor.
    const auto status = statusOf(json::array({event({{"arn", "a:b:c:d"}, {"status", 2}}),
                                              event({{"arn", "a:b:c:e"}, {"status", 0}}),
                                              event({{"arn", "a:b:c:f"}, {"status", 1}})}));
    EXPECT_EQ(status.indicator, Impact::minor);
    EXPECT_EQ(statusOf(json::array()).indicator, Impact::none);
}

// Only text counts as a date; a JSON number there is ignored. Without a usable date the start is
// the oldest log entry, else distantPast(), and updated is the newest entry, else the start.
// "1e300" reads as a number but fits no Date, so it falls through like a missing date.
TEST(AwsHealth, StartIsTheDateTextElseTheOldestLogEntryElseTheDistantPast) {
    struct Case {
        const char* label;
        json extra;
        Date started;
        Date updated;
    };
    const Case cases[] = {
        {"date text", {{"date", "1715600000"}, {"event_log", twoLogEntries()}}, utc(2024, 5, 13, 11, 33, 20),
         utc(2024, 5, 14, 11)},
        {"date as a JSON number", {{"date", 1715600000}, {"event_log", twoLogEntries()}}, utc(2024, 5, 14, 10),
         utc(2024, 5, 14, 11)},
        {"date text that is no number", {{"date", "yesterday"}, {"event_log", twoLogEntries()}}, utc(2024, 5, 14, 10),
         utc(2024, 5, 14, 11)},
        {"date beyond any date", {{"date", "1e300"}}, StatusParser::distantPast(), StatusParser::distantPast()},
        {"no date and no log", json::object(), StatusParser::distantPast(), StatusParser::distantPast()},
        {"no date, no log, date as text", {{"date", "1715680800"}}, utc(2024, 5, 14, 10), utc(2024, 5, 14, 10)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const auto incident = onlyIncident(event(c.extra));
        EXPECT_EQ(incident.started, c.started);
        EXPECT_EQ(incident.updated, c.updated);
        EXPECT_EQ(incident.resolved, c.updated);  // no status: closed at the last change
    }
}

TEST(AwsHealth, LogEntriesNeedAReadableTimestamp) {
    const auto incident = onlyIncident(event(
        {{"status", 1},
         {"event_log",
          {{{"timestamp", "1715684400.5"}, {"message", "text timestamp"}},
           {{"message", "no timestamp"}},
           {{"timestamp", "soon"}, {"message", "unreadable"}},
           {{"timestamp", 1e300}, {"message", "beyond any date"}},
           {{"timestamp", 1715680800}, {"summary", 5}}}}}));
    // Entries with no timestamp, an unreadable one, or one beyond any Date are dropped. The rest
    // keep half seconds and run oldest first, and a non-string summary or a missing message
    // becomes empty text.
    const std::vector<IncidentUpdate> expected{
        {utc(2024, 5, 14, 10), "", ""},
        {utc(2024, 5, 14, 11) + std::chrono::milliseconds(500), "", "text timestamp"},
    };
    EXPECT_EQ(incident.updates, expected);
}

// Empty parts between colons are not counted, so "arn:aws::health:eu-west-1:event" still gives
// eu-west-1. Fewer than four parts give no location, yet the id is "aws:" plus the arn even when
// the arn is empty.
TEST(AwsHealth, RegionIsTheFourthNonEmptyPartOfTheArn) {
    struct Case {
        std::string arn;
        std::vector<std::string> locations;
    };
    const Case cases[] = {
        {"arn:aws:health:us-east-1::event/EC2/X", {"us-east-1"}},
        {"arn:aws::health:eu-west-1:event", {"eu-west-1"}},
        {"arn:aws:health", {}},
        {"arn:aws:health:", {}},
        {"", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arn);
        const auto incident = onlyIncident(event({{"arn", c.arn}}));
        EXPECT_EQ(incident.locations, c.locations);
        EXPECT_EQ(incident.id, "aws:" + c.arn);
    }
}

// Non-string service names and summaries enter the title as their JSON text, such as null, 42 and
// 7, but only a non-empty string service name becomes a component.
TEST(AwsHealth, TitleAndComponentsComeFromTheServiceName) {
    struct Case {
        json extra;
        std::string title;
        std::vector<std::string> components;
    };
    const Case cases[] = {
        {{{"service_name", "Amazon EC2"}, {"summary", "API errors"}}, "Amazon EC2: API errors", {"Amazon EC2"}},
        {{{"service_name", nullptr}, {"summary", "API errors"}}, "null: API errors", {}},
        {{{"service_name", 42}, {"summary", 7}}, "42: 7", {}},
        {{{"service_name", ""}, {"summary", "x"}}, ": x", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.extra.dump());
        // Built without event() so that no default service name or summary slips in.
        json object = {{"arn", arn}};
        object.update(c.extra);
        const auto incident = onlyIncident(object);
        EXPECT_EQ(incident.title, c.title);
        EXPECT_EQ(incident.components, c.components);
    }
    // Without any service_name key the title falls back to the AWS prefix, and a missing summary
    // leaves nothing after the colon.
    const auto bare = onlyIncident(json{{"arn", arn}});
    EXPECT_EQ(bare.title, "AWS: ");
    EXPECT_TRUE(bare.components.empty());
    const auto withoutService = onlyIncident(json{{"arn", arn}, {"summary", "Elevated latency"}});
    EXPECT_EQ(withoutService.title, "AWS: Elevated latency");
}

TEST(AwsHealth, RefusesBodiesThatAreNotAnEventsList) {
    // Each body is paired with its expected refusal: text that is not valid JSON, a top-level
    // object, or an array holding a non-object.
    expectRefusals([](const std::string& body) { return StatusParser::aws("aws", body); },
                   {
                       {"\xFF\xFE[", "not JSON"},
                       {"[{\"arn\": ", "not JSON"},
                       {"{\"events\": []}", "not an events list"},
                       {"[{\"arn\": \"x\"}, \"y\"]", "not an events list"},
                   });
    // Objects without a string arn are skipped rather than refused, so this body reads with no
    // incidents.
    const auto skipped = statusOf(json::array({json{{"arn", 5}}, json::object()}));
    EXPECT_TRUE(skipped.incidents.empty());
}

}  // namespace
}  // namespace quillmere
