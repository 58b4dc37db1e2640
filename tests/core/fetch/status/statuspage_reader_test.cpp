/*
 * Tests StatusParser's Statuspage readers: statuspage turns a JSON summary plus an optional Atom
 * or RSS history feed into a VendorStatus; statuspageHistory and readStatuspageHistory read a
 * history feed alone; parse hands "statuspage" bodies to those readers. Helpers build the inputs.
 * read and readOne wrap a summary or a single incident object. atom builds a feed from Entry
 * values, with each entry's HTML escaped into its content. postedUpdate, postedUpdates and
 * untimedUpdates write the posted-update paragraphs that the history reader dates incidents by.
 * Most other expectations come from files loaded through statusFixture.
 */
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/fetch/status/status_parser.hpp"
#include "core/fetch/status/status_fixtures.hpp"

namespace quillmere {
namespace {

using std::chrono::hours;
using std::chrono::milliseconds;
using test_support::expectRefusals;
using test_support::readOk;
using test_support::statusFixture;

// The milliseconds go on top of test_support::utc, so an expected time with a fraction, such as
// 10:40:12.108, is written at(2024, 5, 1, 10, 40, 12, 108).
Date at(int year, int month, int day, int hour, int minute = 0, int second = 0, int millis = 0) {
    return test_support::utc(year, month, day, hour, minute, second) + milliseconds(millis);
}

// The history view points into the parameter, which outlives the call. Every test that uses read
// goes through readOk, so the expected results are taken from a successful read.
VendorStatus read(const std::string& body, std::optional<std::string> history = std::nullopt) {
    return readOk(
        StatusParser::statuspage("acme", body, history ? std::optional<std::string_view>(*history) : std::nullopt));
}

// One incident object read on its own, as an open incident or as a maintenance.
std::optional<Incident> readOne(const std::string& object, bool maintenance = false) {
    // The object is placed alone in the list the reader takes open incidents or maintenances from,
    // under an otherwise empty page.
    const std::string key = maintenance ? "scheduled_maintenances" : "incidents";
    const auto status = read(R"({"page":{},")" + key + R"(":[)" + object + "]}");
    // An empty list means the reader dropped the object, for example for a missing name or a
    // numeric id. Callers assert that a value is present before they compare it.
    if (status.incidents.empty()) return std::nullopt;
    return status.incidents.front();
}

// Only &, < and > are escaped, which is all that element text needs; quotes pass through. For
// example, "<p>A & B</p>" becomes "&lt;p&gt;A &amp; B&lt;/p&gt;". Markup that is already escaped
// is escaped once more, so "&amp;" arrives at the reader as HTML text holding "&amp;".
std::string escapeMarkup(const std::string& html) {
    std::string out;
    for (const char c : html) {
        if (c == '&') out += "&amp;";
        else if (c == '<') out += "&lt;";
        else if (c == '>') out += "&gt;";
        else out += c;
    }
    return out;
}

// Each unset optional field is left out of the feed entirely rather than written empty. Every
// entry shares the default id unless a test changes it, so entries can be told apart only by their
// link, title or dates.
struct Entry {
    std::string title;
    std::optional<std::string> published;
    std::optional<std::string> updated;
    std::optional<std::string> link;
    std::string html;
    std::string id = "tag:status.acme.test,2005:Incident/1";
};

// Entries are written in the given order. The id, title, dates and link go in unescaped, and only
// the content is escaped. A link is written as the entry's alternate text/html link.
std::string atom(const std::vector<Entry>& entries) {
    std::string feed = R"(<?xml version="1.0" encoding="UTF-8"?><feed xmlns="http://www.w3.org/2005/Atom">)";
    for (const auto& entry : entries) {
        feed += "<entry><id>" + entry.id + "</id>";
        if (entry.published) feed += "<published>" + *entry.published + "</published>";
        if (entry.updated) feed += "<updated>" + *entry.updated + "</updated>";
        if (entry.link) feed += R"(<link rel="alternate" type="text/html" href=")" + *entry.link + R"("/>)";
        feed += "<title>" + entry.title + "</title>";
        feed += R"(<content type="html">)" + escapeMarkup(entry.html) + "</content></entry>";
    }
    return feed + "</feed>";
}

// One posted update as a hosted status page writes it: its time line, its stage and its text.
std::string postedUpdate(const std::string& timeLine, const std::string& stage) {
    // For example, postedUpdate("Apr 28, 09:10 UTC", "Resolved") gives "<p><small>Apr 28, 09:10
    // UTC</small><br><strong>Resolved</strong> - Text for Resolved.</p>".
    return "<p><small>" + timeLine + "</small><br><strong>" + stage + "</strong> - Text for " + stage + ".</p>";
}

// Posted updates, newest first, all at 14:02 UTC on 28 April, the publication time the tests give them.
std::string postedUpdates(const std::vector<std::string>& stages) {
    std::string html;
    for (const auto& stage : stages) {
        // The date and time sit in var tags and are followed by a zone name, so each time line
        // reads as 14:02 UTC on 28 April.
        html += postedUpdate("Apr <var data-var='date'>28</var>, <var data-var='time'>14:02</var> UTC", stage);
    }
    return html;
}

// Posted updates whose time lines name no zone, so that no time reads and the entry's own dates stand.
std::string untimedUpdates(const std::vector<std::string>& stages) {
    std::string html;
    for (const auto& stage : stages) {
        // These time lines differ from those of postedUpdates only in the missing " UTC".
        html += postedUpdate("Apr <var data-var='date'>28</var>, <var data-var='time'>14:02</var>", stage);
    }
    return html;
}

// The summary fixture holds one open incident and one maintenance, and its overall indicator reads
// as major.
TEST(StatuspageReader, ReadsTheSummaryDocument) {
    const auto status = read(statusFixture("summary.json"));

    EXPECT_EQ(status.vendor, "acme");
    EXPECT_EQ(status.indicator, Impact::major);
    EXPECT_EQ(status.description, "Partial System Outage");
    EXPECT_TRUE(status.understood);
    EXPECT_TRUE(status.listsIncidents);
    // The "Regions" group heading is left out; its members stay, also one without a "group" key.
    EXPECT_EQ(status.components, (std::vector<ComponentState>{
                                     {"API", ComponentHealth::partialOutage},
                                     {"Webhooks", ComponentHealth::operational},
                                     {"EU West", ComponentHealth::degraded},
                                     {"US East", ComponentHealth::maintenance},
                                 }));

    // Open incidents come first and maintenances after them, each holding its updates oldest
    // first.
    ASSERT_EQ(status.incidents.size(), 2u);
    // The fields follow Incident's order: id (vendor-prefixed code), vendor, title, impact,
    // started, resolved, updated, components, locations, updates, url, isMaintenance and
    // scheduledUntil. The last change, 10:40:12.108, is later than the newest update's
    // 10:40:12.090, so it is not taken from the updates. The update text keeps its markup
    // (<b>API</b>).
    const Incident expectedIncident{
        "acme:p31zjtct2jer",
        "acme",
        "Elevated error rates on the API",
        Impact::major,
        at(2024, 5, 1, 10, 4),
        std::nullopt,
        at(2024, 5, 1, 10, 40, 12, 108),
        {"API", "EU West"},
        {},
        {
            {at(2024, 5, 1, 10, 5, 12, 601), "Investigating", "We are investigating elevated error rates on <b>API</b> requests."},
            {at(2024, 5, 1, 10, 21, 30, 500), "Identified", "The issue has been identified and a fix is being implemented."},
            {at(2024, 5, 1, 10, 40, 12, 90), "Monitoring", "A fix has been deployed and we are monitoring the results."},
        },
        "https://stspg.io/acme-p31z",
        false,
        std::nullopt,
    };
    EXPECT_EQ(status.incidents[0], expectedIncident);

    // The maintenance starts at its scheduled 09:00 and ends its schedule at 12:00 in
    // scheduledUntil. Its first update is the announcement a week earlier, which shows that the
    // start does not come from the oldest update.
    const Incident expectedMaintenance{
        "acme:w8v7rh6dk2s1",
        "acme",
        "Database upgrade in US East",
        Impact::maintenance,
        at(2024, 5, 1, 9),
        std::nullopt,
        at(2024, 5, 1, 9, 0, 3, 760),
        {"US East"},
        {},
        {
            {at(2024, 4, 24, 15, 12, 40, 530), "Scheduled", "We will be upgrading the database cluster in US East."},
            {at(2024, 5, 1, 9, 0, 3, 741), "In Progress",
             "Scheduled maintenance is currently in progress. We will provide updates as necessary."},
        },
        "https://stspg.io/acme-w8v7",
        true,
        at(2024, 5, 1, 12),
    };
    EXPECT_EQ(status.incidents[1], expectedMaintenance);
}

TEST(StatuspageReader, AddsHistoryIncidentsThatTheSummaryDoesNotList) {
    const auto summaryOnly = read(statusFixture("summary.json"));
    // The same summary is read with and without the history feed, so the two summary incidents can
    // be checked to be unchanged by the merge.
    const auto status = read(statusFixture("summary.json"), statusFixture("history.atom"));

    // The open incident's history entry (linked to its code) is not added again.
    ASSERT_EQ(status.incidents.size(), 4u);
    EXPECT_EQ(status.incidents[0], summaryOnly.incidents[0]);
    EXPECT_EQ(status.incidents[1], summaryOnly.incidents[1]);

    // Start, end and last change are the times of the posted updates.
    const Incident& past = status.incidents[2];
    EXPECT_EQ(past.id, "acme:k2mv0lq8rb1t");
    EXPECT_EQ(past.vendor, "acme");
    EXPECT_EQ(past.title, "Delayed webhook deliveries");
    EXPECT_EQ(past.impact, Impact::minor);
    EXPECT_EQ(past.started, at(2024, 4, 28, 14, 2));
    EXPECT_EQ(past.resolved, at(2024, 4, 28, 16, 30));
    EXPECT_EQ(past.updated, at(2024, 4, 28, 16, 30));
    EXPECT_EQ(past.components, (std::vector<std::string>{"API", "Webhooks", "Git Operations"}));
    EXPECT_TRUE(past.locations.empty());
    EXPECT_EQ(past.updates,
              (std::vector<IncidentUpdate>{{at(2024, 4, 28, 16, 30, 45), "Resolved",
                                            "Apr 28 , 16:30 UTC Resolved - This incident has been resolved. "
                                            "Apr 28 , 15:10 UTC Monitoring - A fix has been implemented and we are "
                                            "monitoring the results. Apr 28 , 14:02 UTC Investigating - We are "
                                            "investigating delays in webhook deliveries & retries. This incident "
                                            "affected: API, Webhooks and Git Operations."}}));
    EXPECT_EQ(past.url, "https://status.acme.test/incidents/k2mv0lq8rb1t");
    EXPECT_FALSE(past.isMaintenance);
    EXPECT_EQ(past.scheduledUntil, std::nullopt);

    // This maintenance is also added from history. Its start and end come from its posted updates,
    // and its single update is named by its newest stage.
    const Incident& maintenance = status.incidents[3];
    EXPECT_EQ(maintenance.title, "Network maintenance in EU West");
    EXPECT_TRUE(maintenance.isMaintenance);
    EXPECT_EQ(maintenance.impact, Impact::maintenance);
    // The work began when it went in progress, days after it was announced.
    EXPECT_EQ(maintenance.id, "acme:tq4x7cz1n0ab");
    EXPECT_EQ(maintenance.started, at(2024, 4, 20, 22));
    EXPECT_EQ(maintenance.resolved, at(2024, 4, 21, 2));
    EXPECT_EQ(maintenance.components, (std::vector<std::string>{"EU West"}));
    ASSERT_EQ(maintenance.updates.size(), 1u);
    EXPECT_EQ(maintenance.updates[0].stage, "Completed");
}

// Empty text, whitespace, a cut-off document, an HTML error page and the top-level scalars null
// and "page" are all "not JSON". Valid JSON that is not an object with a "page" key, including one
// whose key is written "Page", is "not Statuspage JSON".
TEST(StatuspageReader, RefusesBodiesThatAreNotASummaryDocument) {
    const std::vector<test_support::Refusal> refusals{
        {"", "not JSON"},
        {"   \n", "not JSON"},
        {R"({"page":{"id":"y2j98763l56x"},"components":[{"name":"API","status":"operat)", "not JSON"},
        {"<!DOCTYPE html>\n<html><head><title>502 Bad Gateway</title></head><body><h1>Bad Gateway</h1></body></html>",
         "not JSON"},
        {"null", "not JSON"},
        {R"("page")", "not JSON"},
        {"[]", "not Statuspage JSON"},
        {R"([{"page":{}}])", "not Statuspage JSON"},
        {R"({"status":{"indicator":"none"},"components":[]})", "not Statuspage JSON"},
        {R"({"Page":{}})", "not Statuspage JSON"},
    };
    const std::string historyFeed = statusFixture("history.atom");
    // Running each refusal both with and without a feed shows that a good history never rescues a
    // refused summary.
    for (const auto& history : {std::optional<std::string_view>(), std::optional<std::string_view>(historyFeed)}) {
        SCOPED_TRACE(history ? "with the history feed" : "without a history feed");
        expectRefusals([&history](const std::string& body) { return StatusParser::statuspage("acme", body, history); },
                       refusals);
    }
}

// Each body is read twice: once as given, and once with a NUL byte and "tail" appended, which per
// the comment above sends the read through nlohmann. The results, or the refusal descriptions,
// must be equal. The literal bodies cover duplicate keys, values of the wrong type, string "true"
// groups, unknown impacts, mixed offsets, escapes and lists holding non-objects.
TEST(StatuspageReader, ReadsTheSameWhetherSimdjsonOrNlohmannReadsTheSummary) {
    // nlohmann ends the text at a NUL byte, where simdjson refuses it: with one appended, the summary is read from
    // nlohmann's values instead of simdjson's view.
    const std::vector<std::string> bodies = {
        statusFixture("summary.json"),
        statusFixture("summary_live_incidents.json"),
        R"({"page":{"id":"y2j98763l56x"},"page":[],"components":[{"name":"API","status":"operational","group":"true"},)"
        R"({"name":"Old","name":"Web","status":"major_outage","group":false},{"name":"G","group":true}],)"
        R"("incidents":[{"id":"k1","name":"Slow","impact":"critical","status":"resolved","resolved_at":null,)"
        R"("updated_at":"2026-12-14T10:00:00Z","started_at":12,"created_at":"2026-12-14T09:00:00.000-05:00",)"
        R"("incident_updates":[{"created_at":"2026-12-14T09:05:00Z","status":"in_progress","body":"On it\u00e9"},)"
        R"({"created_at":"2026-12-14T09:01:00Z","status":"investigating","affected_components":[{"name":"API"}]}],)"
        R"("components":[],"shortlink":"javascript:void","impact":"minor"},{"id":"k2"}],)"
        R"("scheduled_maintenances":{"id":"m"},"status":{"indicator":"minor","description":"Partial"},"status":{}})",
        R"({"page":{},"components":[{"name":"API"},7],"incidents":[{"id":"k1","name":"A"},"x"],"status":[]})",
        R"({"page":{},"incidents":[{"id":"k1","name":"A","components":[{"name":"API"},{"title":"B"}]}],"status":[]})",
        R"({"page":{}})",
        "[]",
        "null",
        R"({"status":{}})",
    };
    const std::string historyFeed = statusFixture("history.atom");
    for (const auto& history : {std::optional<std::string_view>(), std::optional<std::string_view>(historyFeed)}) {
        for (const auto& body : bodies) {
            const auto bySimdjson = StatusParser::statuspage("acme", body, history);
            const auto byNlohmann = StatusParser::statuspage("acme", body + std::string(1, '\0') + "tail", history);
            // The success states must agree first, because dereferencing a refused result or
            // asking a success for its error would be invalid.
            ASSERT_EQ(bySimdjson.ok(), byNlohmann.ok()) << body;
            if (bySimdjson) {
                EXPECT_EQ(*bySimdjson, *byNlohmann) << body;
            } else {
                EXPECT_EQ(bySimdjson.error().description(), byNlohmann.error().description()) << body;
            }
        }
    }
}

// There are 200,000 levels of nesting. A bare nested list must be refused with the usual
// description rather than failing.
TEST(StatuspageReader, SurvivesDeeplyNestedBodies) {
    const std::size_t depth = 200'000;
    const std::string nestedList = std::string(depth, '[') + std::string(depth, ']');
    const auto list = StatusParser::statuspage("acme", nestedList, std::nullopt);
    ASSERT_FALSE(list.ok());
    EXPECT_EQ(list.error().description(), "not Statuspage JSON");

    // Here the deep nesting sits inside a valid summary, where "components" is an object and not a
    // list. The read must succeed and list no components.
    std::string nestedPage = R"({"page":{},"components":)";
    for (std::size_t i = 0; i < depth; ++i) nestedPage += R"({"a":)";
    // Each of the depth objects is closed, and the final brace closes the summary itself.
    nestedPage += "1" + std::string(depth, '}') + "}";
    EXPECT_TRUE(read(nestedPage).components.empty());
}

TEST(StatuspageReader, ReadsASparseSummaryLeniently) {
    // A null page is still accepted. With no "incidents" key the summary is read as understood,
    // but listsIncidents is false.
    const auto bare = read(R"({"page":null})");
    EXPECT_TRUE(bare.components.empty());
    EXPECT_TRUE(bare.incidents.empty());
    EXPECT_EQ(bare.indicator, Impact::none);
    EXPECT_EQ(bare.description, std::nullopt);
    EXPECT_TRUE(bare.understood);
    EXPECT_FALSE(bare.listsIncidents);

    // listsIncidents only asks whether the key exists: an empty list and a null value both set it.
    EXPECT_TRUE(read(R"({"page":{},"incidents":[]})").listsIncidents);
    EXPECT_TRUE(read(R"({"page":{},"incidents":null})").listsIncidents);

    // Values of the wrong type count as absent; a list with one non-object element counts as absent.
    const auto odd = read(R"({
        "page": {},
        "status": {"indicator": 3, "description": ["All good"]},
        "components": [
            {"name": 5, "status": "operational"},
            {"name": "Web", "status": "Operational", "group": "true"},
            {"name": "Jobs"},
            {"name": "Heading", "group": true}
        ],
        "incidents": [{"id": "a", "name": "Errors"}, "not an object"],
        "scheduled_maintenances": {"id": "m", "name": "Upgrade"}
    })");
    // A numeric indicator falls back to none, and a list given as the description falls back to no
    // description.
    EXPECT_EQ(odd.indicator, Impact::none);
    EXPECT_EQ(odd.description, std::nullopt);
    // A numeric name drops the component. "Operational" in capitals and a missing status both give
    // unknown, because status names are matched case-sensitively. Only a boolean true "group"
    // marks a heading that is left out, so the string "true" keeps "Web".
    EXPECT_EQ(odd.components, (std::vector<ComponentState>{{"Web", ComponentHealth::unknown}, {"Jobs", ComponentHealth::unknown}}));
    // One non-object element makes the whole incidents list count as absent, yet the key still
    // counts as listed. A maintenance value that is an object rather than a list adds nothing.
    EXPECT_TRUE(odd.incidents.empty());
    EXPECT_TRUE(odd.listsIncidents);

    const auto skipped = read(R"({"page":{},"incidents":[
        {"id": 17, "name": "Numeric id"},
        {"id": "b", "name": null},
        {"id": "c", "name": "Kept", "impact": "critical"}
    ]})");
    // An incident with a numeric id or a null name is skipped, while the others stay. The impact
    // "critical" is read as major.
    ASSERT_EQ(skipped.incidents.size(), 1u);
    EXPECT_EQ(skipped.incidents[0].id, "acme:c");
    EXPECT_EQ(skipped.incidents[0].impact, Impact::major);
}

// Only the exact lower-case statuses resolved, completed and postmortem end an incident.
// resolved_at gives the end when present, and updated_at is the fallback, as the postmortem row
// shows. A finished status with neither time, "Resolved" in capitals, or no status at all leaves
// the incident open.
TEST(StatuspageReader, ResolvesOnlyFinishedStatuses) {
    struct Case {
        std::string fields;
        std::optional<Date> resolved;
    };
    const std::string resolvedAt = R"("resolved_at":"2024-05-01T12:00:00Z","updated_at":"2024-05-01T13:00:00Z")";
    const Case cases[] = {
        {R"("status":"resolved",)" + resolvedAt, at(2024, 5, 1, 12)},
        {R"("status":"completed",)" + resolvedAt, at(2024, 5, 1, 12)},
        {R"("status":"postmortem","resolved_at":null,"updated_at":"2024-05-01T13:00:00Z")", at(2024, 5, 1, 13)},
        {R"("status":"resolved")", std::nullopt},
        {R"("status":"monitoring",)" + resolvedAt, std::nullopt},
        {R"("status":"Resolved",)" + resolvedAt, std::nullopt},
        {resolvedAt, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fields);
        const auto incident = readOne(R"({"id":"a","name":"Errors",)" + c.fields + "}");
        ASSERT_TRUE(incident.has_value());
        EXPECT_EQ(incident->resolved, c.resolved);
    }
}

// A maintenance prefers scheduled_for and an incident prefers started_at, and each falls back to
// the other and then to created_at. With no updated_at, the last change equals the start. A
// numeric or unreadable time counts as absent, and with no time at all both fall back to 1 January
// of year 1.
TEST(StatuspageReader, PicksTheStartAndLastChange) {
    struct Case {
        std::string fields;
        bool maintenance;
        Date started;
        Date updated;
    };
    // civilDate is dereferenced unchecked, so the test relies on year 1 being a date it can build.
    const Date distantPast = *civilDate(1, 1, 1);
    const std::string both = R"("scheduled_for":"2024-05-01T09:00:00Z","started_at":"2024-05-01T09:05:00Z","created_at":"2024-04-20T00:00:00Z")";
    const Case cases[] = {
        {both, true, at(2024, 5, 1, 9), at(2024, 5, 1, 9)},
        {both, false, at(2024, 5, 1, 9, 5), at(2024, 5, 1, 9, 5)},
        {R"("started_at":"2024-05-01T09:05:00Z")", true, at(2024, 5, 1, 9, 5), at(2024, 5, 1, 9, 5)},
        {R"("scheduled_for":"2024-05-01T09:00:00Z")", false, at(2024, 5, 1, 9), at(2024, 5, 1, 9)},
        {R"("created_at":"2024-04-20T00:00:00Z","updated_at":"2024-04-21T00:00:00Z")", false, at(2024, 4, 20, 0),
         at(2024, 4, 21, 0)},
        {R"("started_at":1714554000,"created_at":"soon")", false, distantPast, distantPast},
        {"", true, distantPast, distantPast},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fields + (c.maintenance ? " (maintenance)" : ""));
        std::string object = R"({"id":"a","name":"Work")";
        if (!c.fields.empty()) object += "," + c.fields;
        const auto incident = readOne(object + "}", c.maintenance);
        ASSERT_TRUE(incident.has_value());
        EXPECT_EQ(incident->started, c.started);
        EXPECT_EQ(incident->updated, c.updated);
        EXPECT_EQ(incident->isMaintenance, c.maintenance);
        EXPECT_EQ(incident->impact, c.maintenance ? Impact::maintenance : Impact::none);
    }
}

// Updates are ordered oldest first by created_at. The three updates at 11:00 keep their listed
// order, so the sort is stable. An update with no created_at is dropped. Stage names turn
// snake_case into capitalised words ("VERIFYING_fix" becomes "Verifying Fix"). A missing status
// gives an empty stage, and a missing body gives empty text.
TEST(StatuspageReader, SortsUpdatesOldestFirstAndNamesTheirStages) {
    const auto incident = readOne(R"({"id":"a","name":"Errors","incident_updates":[
        {"status":"resolved","body":"Fixed.","created_at":"2024-05-01T12:00:00Z"},
        {"status":"in_progress","created_at":"2024-05-01T11:00:00Z"},
        {"body":"No status.","created_at":"2024-05-01T11:00:00Z"},
        {"status":"VERIFYING_fix","body":"Later text.","created_at":"2024-05-01T11:00:00Z"},
        {"status":"investigating","body":"Undated."},
        {"status":"investigating","body":"Looking.","created_at":"2024-05-01T10:00:00Z"}
    ]})");
    ASSERT_TRUE(incident.has_value());
    EXPECT_EQ(incident->updates, (std::vector<IncidentUpdate>{
                                     {at(2024, 5, 1, 10), "Investigating", "Looking."},
                                     {at(2024, 5, 1, 11), "In Progress", ""},
                                     {at(2024, 5, 1, 11), "", "No status."},
                                     {at(2024, 5, 1, 11), "Verifying Fix", "Later text."},
                                     {at(2024, 5, 1, 12), "Resolved", "Fixed."},
                                 }));
}

// The undated second update still adds "Web", so gathering components does not depend on an update
// having a time. The {"code":"x"} entry has no name and is ignored.
TEST(StatuspageReader, GathersComponentsFromUpdatesWhenTheIncidentNamesNone) {
    const std::string updates = R"("incident_updates":[
        {"created_at":"2024-05-01T10:00:00Z","affected_components":[{"name":"API"},{"name":"API"}]},
        {"affected_components":[{"name":"Web"},{"code":"x"}]},
        {"created_at":"2024-05-01T11:00:00Z","affected_components":[{"name":"API"}]}
    ])";
    const auto fromUpdates = readOne(R"({"id":"a","name":"Errors","components":[],)" + updates + "}");
    ASSERT_TRUE(fromUpdates.has_value());
    // When the incident's own components list is empty, the updates' names are gathered once each
    // in the order first seen, so the repeated "API" appears once.
    EXPECT_EQ(fromUpdates->components, (std::vector<std::string>{"API", "Web"}));

    const auto own = readOne(R"({"id":"a","name":"Errors","components":[{"name":"Jobs"},{"name":"Jobs"}],)" + updates + "}");
    ASSERT_TRUE(own.has_value());
    // A non-empty own list is used as given, duplicates included, and the updates are not
    // consulted.
    EXPECT_EQ(own->components, (std::vector<std::string>{"Jobs", "Jobs"}));
}

// Several megabytes of affected components, each named twice: every name is kept once, in the order first
// named, without looking each one up among those before it (the CTest timeout guards against that; the time
// is measured in reader_scaling_bench).
TEST(StatuspageReader, GathersAHugeListOfAffectedComponentsOnce) {
    // The first update names c0 to c199999 and the second names them in reverse. Each name
    // therefore appears twice, and the order first seen is the forward one.
    constexpr int names = 200'000;
    std::string forward;
    std::string backward;
    for (int i = 0; i < names; ++i) {
        forward += R"({"name":"c)" + std::to_string(i) + R"("},)";
        backward += R"({"name":"c)" + std::to_string(names - 1 - i) + R"("},)";
    }
    // pop_back removes the comma written after the last element, which would otherwise make the
    // lists invalid JSON.
    forward.pop_back();
    backward.pop_back();
    const auto incident = readOne(R"({"id":"a","name":"Errors","incident_updates":[{"affected_components":[)" + forward +
                                  R"(]},{"affected_components":[)" + backward + "]}]}");
    ASSERT_TRUE(incident.has_value());
    ASSERT_EQ(incident->components.size(), static_cast<std::size_t>(names));
    EXPECT_EQ(incident->components.front(), "c0");
    EXPECT_EQ(incident->components[12'345], "c12345");
    EXPECT_EQ(incident->components.back(), "c199999");
}

TEST(StatuspageReader, MergesHistoryByLinkOrByTitleWithinADay) {
    // The first summary incident has a shortlink and the second has none. Both start at 10:00 on 1
    // May, which is what the titles are measured against.
    const std::string summary = R"({"page":{},"incidents":[
        {"id":"open","name":"API errors","started_at":"2024-05-01T10:00:00Z","shortlink":"https://stspg.io/open"},
        {"id":"bare","name":"Slow dashboard","started_at":"2024-05-01T10:00:00Z"}
    ]})";
    // untimedUpdates is used so that the time lines do not read, and each history entry starts at
    // its published date.
    const std::string html = untimedUpdates({"Investigating"});
    struct Case {
        const char* label;
        Entry entry;
        bool added;
    };
    // A history entry merges when its link equals a shortlink, whatever its title and date.
    // Otherwise it merges when its title is equal, compared case-sensitively, and the two starts
    // lie less than 24 hours apart; exactly 24 hours counts as apart. An entry without a link does
    // not merge just because the summary incident has none either.
    const Case cases[] = {
        {"same link", {"Other title", "2024-03-01T00:00:00Z", std::nullopt, "https://stspg.io/open", html}, false},
        {"same title 23 hours later", {"API errors", "2024-05-02T09:00:00Z", std::nullopt, "https://x.test/1", html}, false},
        {"same title 23 hours earlier", {"API errors", "2024-04-30T11:00:00Z", std::nullopt, "https://x.test/1", html}, false},
        {"same title 25 hours later", {"API errors", "2024-05-02T11:00:00Z", std::nullopt, "https://x.test/1", html}, true},
        {"same title exactly a day later", {"API errors", "2024-05-02T10:00:00Z", std::nullopt, "https://x.test/1", html}, true},
        {"title in another case", {"API Errors", "2024-05-01T10:00:00Z", std::nullopt, "https://x.test/1", html}, true},
        // Two incidents without links are not the same for that alone.
        {"no link beside one without a shortlink", {"Webhooks delayed", "2024-05-01T10:00:00Z", std::nullopt, std::nullopt, html}, true},
        {"no link, same title", {"Slow dashboard", "2024-05-01T12:00:00Z", std::nullopt, std::nullopt, html}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const auto status = read(summary, atom({c.entry}));
        // An added entry is appended after the two summary incidents, so its title is checked at
        // index 2. The size guard keeps that index in range.
        EXPECT_EQ(status.incidents.size(), c.added ? 3u : 2u);
        if (c.added && status.incidents.size() == 3u) {
            EXPECT_EQ(status.incidents[2].title, c.entry.title);
        }
    }

    // Starts at the two ends of time are as far apart as can be, not within a day of each other.
    const Date earliest{std::chrono::seconds(-9'223'372'036'854'775)};
    const Date latest{std::chrono::seconds(9'223'372'036'854'775)};
    const std::string farSummary = R"({"page":{},"incidents":[{"id":"old","name":"API errors","started_at":")" +
                                   iso8601(earliest) + R"("}]})";
    const Entry farEntry{"API errors", iso8601(latest), std::nullopt, std::nullopt, html};
    EXPECT_EQ(read(farSummary, atom({farEntry})).incidents.size(), 2u);

    // History entries are compared only with the summary, not with each other.
    const Entry twice{"Webhooks delayed", "2024-04-01T10:00:00Z", std::nullopt, "https://x.test/2", html};
    // Two identical entries are both added, making four incidents. This shows that history entries
    // are only merged against summary incidents.
    EXPECT_EQ(read(summary, atom({twice, twice})).incidents.size(), 4u);
    // An unreadable history adds nothing.
    EXPECT_EQ(read(summary, std::string("<feed><entry><title>cut")).incidents.size(), 2u);
}

// Each entry holds the given stages newest first, all at 14:02 UTC, followed by a closing
// paragraph. The incident is closed when its newest stage that is not a note, meaning exactly
// "Update", is Resolved, Postmortem or Completed. Its single update is named by the first listed,
// newest, stage. In these cases maintenance follows a "Maintenance:" title prefix, matched
// case-sensitively, or an oldest stage of Scheduled or In Progress.
TEST(StatuspageHistory, ReadsStagesIntoClosedAndMaintenance) {
    struct Case {
        const char* label;
        std::string title;
        std::vector<std::string> stages;
        bool closed;
        bool maintenance;
        std::string firstStage;
    };
    const Case cases[] = {
        {"resolved incident", "API errors", {"Resolved", "Monitoring", "Investigating"}, true, false, "Resolved"},
        {"postmortem", "API errors", {"Postmortem", "Resolved"}, true, false, "Postmortem"},
        {"still open", "API errors", {"Monitoring", "Investigating"}, false, false, "Monitoring"},
        {"titled maintenance", "Maintenance: database upgrade", {"Investigating"}, false, true, "Investigating"},
        {"scheduled but investigated", "Database upgrade", {"Scheduled", "Investigating"}, false, false, "Scheduled"},
        {"completed maintenance", "Database upgrade", {"Completed", "In progress", "Scheduled"}, true, true, "Completed"},
        {"verifying", "Database upgrade", {"Verifying", "In Progress"}, false, true, "Verifying"},
        {"resolved is not completed", "Database upgrade", {"Resolved", "Scheduled"}, true, true, "Resolved"},
        {"lower-case title prefix", "maintenance: database upgrade", {"Resolved"}, true, false, "Resolved"},
        {"no stages", "Notice", {}, false, false, ""},
        // Notes after the end leave the incident closed; anything else after it opens it again.
        {"note after resolving", "API errors", {"Update", "Update", "Resolved", "Investigating"}, true, false, "Update"},
        {"note after the postmortem", "API errors", {"Update", "Postmortem", "Resolved"}, true, false, "Update"},
        {"investigating after resolving", "API errors", {"Investigating", "Resolved", "Investigating"}, false, false, "Investigating"},
        {"identified after a note", "API errors", {"Identified", "Update", "Resolved"}, false, false, "Identified"},
        {"monitoring after resolving", "API errors", {"Monitoring", "Resolved"}, false, false, "Monitoring"},
        {"notes only", "API errors", {"Update", "Update"}, false, false, "Update"},
        {"note in another case", "API errors", {"update", "Resolved"}, false, false, "update"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // Every case uses the same published time and link, so only the title and stages vary
        // between rows.
        const auto incidents = StatusParser::statuspageHistory(
            "acme", atom({{c.title, "2024-04-28T14:02:00Z", std::nullopt, "https://status.acme.test/incidents/a",
                           postedUpdates(c.stages) + "<p>Closing words.</p>"}}));
        ASSERT_EQ(incidents.size(), 1u);
        const Incident& incident = incidents[0];
        EXPECT_EQ(incident.resolved.has_value(), c.closed);
        if (c.closed) {
            // All posted times are 14:02, so a closed incident must end at that time.
            EXPECT_EQ(incident.resolved, at(2024, 4, 28, 14, 2));
        }
        EXPECT_EQ(incident.isMaintenance, c.maintenance);
        // Incidents read from history that are not maintenances are given minor impact.
        EXPECT_EQ(incident.impact, c.maintenance ? Impact::maintenance : Impact::minor);
        ASSERT_EQ(incident.updates.size(), 1u);
        EXPECT_EQ(incident.updates[0].stage, c.firstStage);
        EXPECT_EQ(incident.updates[0].time, at(2024, 4, 28, 14, 2));
    }
}

// Components come from a sentence starting exactly "This incident affected:" or "This scheduled
// maintenance affected:", so a lower-case "this" finds none. Names are split at commas and at "
// and ", an Oxford comma included, and a final period is removed. "&amp;" is decoded to "&". Tabs
// around "and" do not split names, and in the output they become single spaces.
TEST(StatuspageHistory, ReadsAffectedComponentsFromTheClosingSentence) {
    struct Case {
        std::string sentence;
        std::vector<std::string> components;
    };
    const Case cases[] = {
        {"<p>This incident affected: API, Webhooks and Git Operations.</p>", {"API", "Webhooks", "Git Operations"}},
        {"<p>This incident affected: Git Operations, API Requests, and Webhooks.</p>", {"Git Operations", "API Requests", "Webhooks"}},
        {"<p>This scheduled maintenance affected: EU West</p>", {"EU West"}},
        {"<p>This incident affected: Search &amp; Indexing and Copilot.</p>", {"Search & Indexing", "Copilot"}},
        {"<p>This incident affected: Brandy and Co.</p>", {"Brandy", "Co"}},
        {"<p>This incident affected: Android, iOS\tand\tWeb.</p>", {"Android", "iOS and Web"}},
        {"<p>this incident affected: API.</p>", {}},
        {"<p>No sentence here.</p>", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sentence);
        const auto incidents = StatusParser::statuspageHistory(
            "acme", atom({{"API errors", "2024-04-28T14:02:00Z", std::nullopt, std::nullopt, postedUpdates({"Resolved"}) + c.sentence}}));
        ASSERT_EQ(incidents.size(), 1u);
        EXPECT_EQ(incidents[0].components, c.components);
    }
}

TEST(StatuspageHistory, ReadsTheSecondLayout) {
    // The RSS fixture uses a second layout. Its links lack an "/incidents/" segment, so each id is
    // the vendor followed by the whole link.
    const auto incidents = StatusParser::statuspageHistory("beta", statusFixture("history_second_layout.rss"));
    ASSERT_EQ(incidents.size(), 2u);

    const Incident& resolved = incidents[0];
    EXPECT_EQ(resolved.id, "beta:https://status.beta.test/incident/401822");
    EXPECT_EQ(resolved.title, "API errors");
    EXPECT_EQ(resolved.started, at(2024, 4, 30, 8, 15));
    EXPECT_EQ(resolved.resolved, at(2024, 4, 30, 8, 15));
    EXPECT_EQ(resolved.impact, Impact::minor);
    EXPECT_FALSE(resolved.isMaintenance);
    EXPECT_EQ(resolved.components, (std::vector<std::string>{"API", "Dashboard & Console"}));
    ASSERT_EQ(resolved.updates.size(), 1u);
    EXPECT_EQ(resolved.updates[0].stage, "Resolved");

    const Incident& planned = incidents[1];
    // The planned maintenance is still in progress, so it has no end.
    EXPECT_EQ(planned.resolved, std::nullopt);
    EXPECT_TRUE(planned.isMaintenance);
    EXPECT_EQ(planned.impact, Impact::maintenance);
    EXPECT_EQ(planned.components, (std::vector<std::string>{"Database"}));
    ASSERT_EQ(planned.updates.size(), 1u);
    EXPECT_EQ(planned.updates[0].stage, "In Progress");
}

// When the time lines do not read, the entry's own dates stand.
TEST(StatuspageHistory, BuildsIdsAndDatesFromTheEntry) {
    // This entry has no link, so its id is built from the entry's own id. Its time lines do not
    // read, so its end and last change come from the updated date.
    Entry noLink{"Linkless", "2024-04-28T14:02:00Z", "2024-04-28T18:00:00Z", std::nullopt, untimedUpdates({"Resolved"})};
    // noLink needs an id of its own so that its id can be told apart from the default one that
    // every other entry shares.
    noLink.id = "tag:status.acme.test,2005:Incident/77";
    // An entry without a published date is dropped, which is why five entries give four incidents.
    const Entry undated{"Undated", std::nullopt, "2024-04-28T18:00:00Z", "https://x.test/u", postedUpdates({"Resolved"})};
    // A stage that does not close the incident leaves resolved empty, while the last change still
    // comes from the updated date.
    const Entry open{"Open", "2024-04-28T14:02:00Z", "2024-04-28T18:00:00Z", "https://x.test/o", untimedUpdates({"Identified"})};
    // A vendor's clock that updates before it publishes does not make the end come before the start.
    const Entry backwards{"Backwards", "2024-04-28T14:02:00Z", "2024-04-28T13:00:00Z", "https://x.test/b", untimedUpdates({"Resolved"})};
    // One time line that does not read leaves all of them out.
    const Entry partly{"Partly", "2024-04-28T14:02:00Z", "2024-04-28T18:00:00Z", "https://x.test/p",
                       postedUpdates({"Resolved"}) + untimedUpdates({"Investigating"})};

    // The surviving incidents keep the feed's order: noLink, open, backwards and partly.
    const auto incidents = StatusParser::statuspageHistory("acme", atom({noLink, undated, open, backwards, partly}));
    ASSERT_EQ(incidents.size(), 4u);
    EXPECT_EQ(incidents[0].id, "acme:tag:status.acme.test,2005:Incident/77");
    EXPECT_EQ(incidents[0].url, std::nullopt);
    EXPECT_EQ(incidents[0].resolved, at(2024, 4, 28, 18));
    EXPECT_EQ(incidents[0].updated, at(2024, 4, 28, 18));
    EXPECT_EQ(incidents[1].id, "acme:https://x.test/o");
    EXPECT_EQ(incidents[1].resolved, std::nullopt);
    EXPECT_EQ(incidents[1].updated, at(2024, 4, 28, 18));
    EXPECT_EQ(incidents[1].vendor, "acme");
    EXPECT_EQ(incidents[2].started, at(2024, 4, 28, 14, 2));
    // The updated time is earlier than the start, so the end is taken to be the start.
    EXPECT_EQ(incidents[2].resolved, at(2024, 4, 28, 14, 2));
    EXPECT_EQ(incidents[3].started, at(2024, 4, 28, 14, 2));
    // The end is 18:00 from the updated date, not the 14:02 of the one readable time line. This
    // shows that the mix of readable and unreadable time lines was ignored as a whole.
    EXPECT_EQ(incidents[3].resolved, at(2024, 4, 28, 18));
}

// The search is linear. The result points into the given vector and is valid only while that
// vector is unchanged; nullptr means no incident has the id.
const Incident* withId(const std::vector<Incident>& incidents, const std::string& id) {
    const auto found = std::find_if(incidents.begin(), incidents.end(), [&id](const Incident& incident) { return incident.id == id; });
    return found == incidents.end() ? nullptr : &*found;
}

TEST(StatuspageHistory, DatesIncidentsByTheirPostedUpdates) {
    struct Case {
        const char* label;
        std::string id;
        Date started;
        std::optional<Date> resolved;
        Date updated;
    };
    // The page writes its times in CET, an hour ahead of UTC.
    const Case cases[] = {
        {"four updates, the post edited weeks later", "acme:77004ltfxlkv", at(2022, 12, 22, 10, 12), at(2022, 12, 22, 15, 16),
         at(2022, 12, 22, 15, 16)},
        {"a note the day after resolving", "acme:p3mdb34gmrx6", at(2022, 12, 19, 12, 38), at(2022, 12, 19, 16, 14),
         at(2022, 12, 20, 8, 42)},
        {"investigated again after resolving", "acme:fq1wdz9cp6bn", at(2022, 12, 18, 6, 2), std::nullopt, at(2022, 12, 18, 9, 5)},
        {"a maintenance announced days ahead", "acme:zw5r1mbk8t0d", at(2022, 12, 11, 1), at(2022, 12, 11, 3), at(2022, 12, 11, 3)},
        {"a postmortem in the new year", "acme:sl3b6d1vg9kc", at(2022, 12, 28, 20, 15), at(2022, 12, 28, 22, 40),
         at(2023, 1, 9, 10, 20)},
    };
    const auto incidents = StatusParser::statuspageHistory("acme", statusFixture("history_posted_updates.atom"));
    // The fixture's seven entries all stay as separate incidents.
    ASSERT_EQ(incidents.size(), 7u);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const Incident* incident = withId(incidents, c.id);
        ASSERT_NE(incident, nullptr);
        EXPECT_EQ(incident->started, c.started);
        EXPECT_EQ(incident->resolved, c.resolved);
        EXPECT_EQ(incident->updated, c.updated);
    }

    const Incident& blank = incidents[0];
    EXPECT_EQ(blank.title, "Blank content pages");
    EXPECT_EQ(blank.components, (std::vector<std::string>{"Web App", "Mobile App"}));
    ASSERT_EQ(blank.updates.size(), 1u);
    // The update's time carries seconds (15:16:37), while its text keeps the CET time line as
    // written.
    EXPECT_EQ(blank.updates[0].time, at(2022, 12, 22, 15, 16, 37));
    EXPECT_EQ(blank.updates[0].stage, "Resolved");
    EXPECT_TRUE(blank.updates[0].text.starts_with("Dec 22 , 16:16 CET Resolved - The issue is resolved. We\u2019re sorry"))
        << blank.updates[0].text;
    // The maintenance is looked up again here, because it is the one case whose kind is checked
    // and not only its dates.
    EXPECT_TRUE(withId(incidents, "acme:zw5r1mbk8t0d")->isMaintenance);
}

TEST(StatuspageHistory, OrdersUpdatesByTheirTimesWhereTheyRead) {
    // Listed oldest first: the times, not the order, say which update is the newest.
    const std::string html = postedUpdate("Apr 28, 09:10 UTC", "Investigating") + postedUpdate("Apr 28, 11:45 UTC", "Resolved");
    const auto incidents = StatusParser::statuspageHistory(
        "acme", atom({{"API errors", "2024-04-28T11:45:20Z", std::nullopt, std::nullopt, html}}));
    ASSERT_EQ(incidents.size(), 1u);
    EXPECT_EQ(incidents[0].started, at(2024, 4, 28, 9, 10));
    EXPECT_EQ(incidents[0].resolved, at(2024, 4, 28, 11, 45));
    EXPECT_EQ(incidents[0].updates[0].stage, "Resolved");
}

TEST(StatuspageHistory, ANewerSnapshotKeepsEveryIdAndStart) {
    const std::string feed = statusFixture("history_posted_updates.atom");
    // Reading the same feed twice must give equal results, so nothing in the read depends on the
    // call.
    const auto first = StatusParser::statuspageHistory("acme", feed);
    EXPECT_EQ(StatusParser::statuspageHistory("acme", feed), first);

    // The reopened incident is resolved later that day: its entry gains an update, a publication and an update time.
    std::string newer = feed;
    // The fixture's content begins right after this title, so the insertion lands in the
    // newest-first position.
    const std::string title = "<title>Push notifications delayed</title>\n    <content type=\"html\">";
    const std::size_t content = newer.find(title);
    ASSERT_NE(content, std::string::npos);
    // The inserted paragraph is already escaped, like the fixture's content around it. It posts
    // Resolved at 13:40 CET.
    newer.insert(content + title.size(),
                 "&lt;p&gt;&lt;small&gt;Dec &lt;var data-var='date'&gt;18&lt;/var&gt;, &lt;var data-var='time'&gt;13:40&lt;/var&gt; "
                 "CET&lt;/small&gt;&lt;br&gt;&lt;strong&gt;Resolved&lt;/strong&gt; - Delivered on time again.&lt;/p&gt;");
    // Each stamp's value is the 25 characters after its tag's '>'. This local at shadows the
    // function at only inside the loop.
    for (const std::string stamp : {"<published>2022-12-18T10:05:11+01:00</published>", "<updated>2022-12-18T10:05:11+01:00</updated>"}) {
        const std::size_t at = newer.find(stamp);
        ASSERT_NE(at, std::string::npos);
        newer.replace(at + stamp.find('>') + 1, 25, "2022-12-18T13:40:02+01:00");
    }
    const auto second = StatusParser::statuspageHistory("acme", newer);

    // Resolving the entry later must change neither any incident's id nor its start, and the order
    // stays the same, so indices can be compared.
    ASSERT_EQ(second.size(), first.size());
    for (std::size_t i = 0; i < first.size(); ++i) {
        SCOPED_TRACE(first[i].title);
        EXPECT_EQ(second[i].id, first[i].id);
        EXPECT_EQ(second[i].started, first[i].started);
    }
    EXPECT_EQ(first[2].resolved, std::nullopt);
    // The resolved time is the inserted 13:40 CET, which is 12:40 UTC.
    EXPECT_EQ(second[2].resolved, at(2022, 12, 18, 12, 40));
}

TEST(StatuspageReader, TakesAHistoryEntryLinkedToASummaryIncidentAsThatIncident) {
    // The summary's shortlink matches no history link. The history entry is matched instead
    // through the code in its "/incidents/" link, which equals this incident's id.
    const std::string summary = R"({"page":{"id":"y2j98763l56x"},"incidents":[{
        "id":"h6yt2k0m3vrq","name":"Degraded performance for Git Operations","status":"investigating",
        "impact":"minor","started_at":"2022-12-15T14:20:11.204+01:00","shortlink":"https://stspg.io/7hwq2k"
    }]})";
    const auto status = read(summary, statusFixture("history_posted_updates.atom"));

    // The summary's incident stands for its history entry; the other incident of that title and day stays.
    ASSERT_EQ(status.incidents.size(), 7u);
    EXPECT_EQ(status.incidents[0].id, "acme:h6yt2k0m3vrq");
    EXPECT_EQ(status.incidents[0].resolved, std::nullopt);
    EXPECT_EQ(std::count_if(status.incidents.begin(), status.incidents.end(),
                            [](const Incident& incident) { return incident.id == "acme:h6yt2k0m3vrq"; }),
              1);
    const Incident* other = withId(status.incidents, "acme:9ctb0zj1xw4s");
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->title, status.incidents[0].title);
    EXPECT_EQ(other->url, "https://status.acme.test/incidents/9ctb0zj1xw4s");

    // A history link names a code only as the last segment after "/incidents/".
    struct Case {
        std::string link;
        std::string id;
    };
    // A code is read only when it is the last path segment after "/incidents/", with any query or
    // fragment ignored. A trailing slash, a hyphen, a singular "/incident/" path or an empty
    // segment give no code, and the whole link becomes the id.
    const Case cases[] = {
        {"https://status.acme.test/incidents/h6yt2k0m3vrq", "acme:h6yt2k0m3vrq"},
        {"https://status.acme.test/incidents/h6yt2k0m3vrq?u=1#update", "acme:h6yt2k0m3vrq"},
        {"https://status.acme.test/incidents/h6yt2k0m3vrq/", "acme:https://status.acme.test/incidents/h6yt2k0m3vrq/"},
        {"https://status.acme.test/incidents/h6yt-2k0m", "acme:https://status.acme.test/incidents/h6yt-2k0m"},
        {"https://status.acme.test/incident/401822", "acme:https://status.acme.test/incident/401822"},
        {"https://status.acme.test/incidents/", "acme:https://status.acme.test/incidents/"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.link);
        const auto incidents = StatusParser::statuspageHistory(
            "acme", atom({{"Errors", "2024-04-28T14:02:00Z", std::nullopt, c.link, postedUpdates({"Resolved"})}}));
        ASSERT_EQ(incidents.size(), 1u);
        EXPECT_EQ(incidents[0].id, c.id);
    }
}

TEST(StatuspageHistory, GivesNothingForAnUnreadableFeed) {
    // The bodies cover an empty body, plain text, a JSON summary and an HTML error page. None of
    // them is a feed.
    for (const std::string body : {"", "not a feed", "{\"page\":{}}", "<html><body>502</body></html>"}) {
        SCOPED_TRACE(body);
        EXPECT_TRUE(StatusParser::statuspageHistory("acme", body).empty());
        // Read as a source of its own, a body that is no feed says nothing at all, not that nothing happened.
        EXPECT_FALSE(StatusParser::readStatuspageHistory("acme", body));
    }
    // A well-formed feed with no entries is read successfully and gives an empty list. This is
    // different from the falsy result returned for a body that is not a feed.
    const auto empty = StatusParser::readStatuspageHistory("acme", atom({}));
    ASSERT_TRUE(empty) << "a feed listing no incident is read";
    EXPECT_TRUE(empty->empty());
    const auto full = StatusParser::readStatuspageHistory("acme", statusFixture("history.atom"));
    ASSERT_TRUE(full);
    // For a readable feed, readStatuspageHistory gives the same incidents as statuspageHistory.
    EXPECT_EQ(*full, StatusParser::statuspageHistory("acme", statusFixture("history.atom")));
}

TEST(StatusDispatch, HandsStatuspageBodiesAndHistoryToItsReader) {
    const Date now = at(2024, 5, 1, 12);
    const std::string summary = statusFixture("summary.json");
    const std::string history = statusFixture("history.atom");
    // The URL and now are passed along with the kind and vendor, and the result must match a
    // direct read of the same summary and history.
    const auto dispatched = StatusParser::parse("statuspage", "acme", "https://status.acme.test/api/v2/summary.json",
                                                summary, history, now);
    ASSERT_TRUE(dispatched.ok());
    EXPECT_EQ(dispatched->incidents, read(summary, history).incidents);
    EXPECT_EQ(dispatched->incidents.size(), 4u);

    // A refusal from the reader passes through parse with its description unchanged.
    const auto refused = StatusParser::parse("statuspage", "acme", "https://status.acme.test", "[]", std::nullopt, now);
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(refused.error().description(), "not Statuspage JSON");
}

}  // namespace
}  // namespace quillmere
