/*
 * Checks how ingestBody, and foldUnchanged for a body that did not change, fold one fetched body
 * of one watched source into a stored WatchState. The sources covered are status summaries, status
 * history feeds, changelog and release feeds, page readers and lifecycle data. Most cases build a
 * stored state from the catalogue and the factory helpers below, then derive the expected state by
 * applying a change lambda to a copy of it. expectIngest compares that expectation with both a
 * direct ingestBody call and the watcher engine seeded with the same state, so the two paths must
 * agree. Expected status readings are rebuilt with storeRead, which runs the same StatusParser the
 * ingest uses, so the cases pin down the merging, closing and failing rules rather than parsing.
 * The fixed pass times now and fixturesNow keep time-derived ids and closing times the same on
 * every run.
 */
#include <algorithm>
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include <gtest/gtest.h>

#include "core/fetch/pages/page_readers.hpp"
#include "core/fetch/status/status_parser.hpp"
#include "core/support/fixture_text.hpp"
#include "core/watch/engine/watcher_fixture.hpp"
#include "core/watch/ingest/ingest.hpp"

namespace quillmere {
namespace {

using std::chrono::days;
using std::chrono::hours;
using std::chrono::minutes;
using std::chrono::seconds;
using test_support::fixtureText;

// --- The catalogue: one vendor per status kind, and the vendors the other roles name.

Vendor vendor(std::string id, std::string kind, std::optional<std::string> history = std::nullopt) {
    // Builds a catalogue vendor whose display name is its id and whose status address follows the
    // same pattern statusSource builds, so a source made for an id finds that vendor's address.
    // The history address is set only when given; of the vendors below, only hist has one.
    Vendor made;
    made.id = id;
    made.name = id;
    made.status.kind = std::move(kind);
    made.status.url = "https://status." + id + ".test/api";
    made.status.history = std::move(history);
    return made;
}

// Holds one vendor for each status kind these cases read, plus hist (a second vendor of acme's
// kind that also has a history feed) and odd, whose kind no reader handles. A fresh catalogue is
// built on every call, so no case can change what another one sees.
Catalogue catalogue() {
    Catalogue made;
    made.vendors = {
        vendor("acme", "statuspage"),
        vendor("hist", "statuspage", "https://status.hist.test/history.atom"),
        vendor("slacky", "slack"),
        vendor("herokuy", "heroku"),
        vendor("awsy", "aws-health"),
        vendor("gcpy", "gcp-incidents"),
        vendor("appley", "apple-js"),
        vendor("rssy", "rss"),
        vendor("atomy", "atom"),
        vendor("pagey", "page"),
        vendor("odd", "smoke-signals"),
    };
    return made;
}

WatchedSource statusSource(const std::string& id) {
    // Builds a status role for the vendor at the same address vendor() gives it. Failing entries
    // are keyed by this address, which is why expected failures name the status.<id>.test api
    // address even for an id the catalogue lacks.
    return {"https://status." + id + ".test/api", SourceRole::status(id), 300};
}

// --- Hosted status page summaries in the shape the vendor serves them.

std::string component(const std::string& name, const std::string& status) {
    // Builds one component object in the vendor's shape, where only the name and the status word
    // vary and every other field is constant. The status word is passed through unchanged, so
    // cases can feed words the parser does not know, such as mystery.
    return R"({"id":"c-)" + name + R"(","name":")" + name + R"(","status":")" + status +
           R"(","created_at":"2019-03-14T22:09:55.287Z","updated_at":"2025-03-04T10:12:44.012Z","position":1,)"
           R"("description":null,"showcase":true,"start_date":null,"group_id":null,"page_id":"y2j98763l56x",)"
           R"("group":false,"only_show_if_degraded":false})";
}

std::string openIncident(const std::string& id, const std::string& name, const std::string& startedAt,
                         const std::string& impact) {
    // Builds an unresolved incident with status investigating and resolved_at null; created,
    // updated and started all take the one timestamp given. The stored id is the vendor, a colon
    // and this id, which is why a summary listing p31z merges into the stored acme:p31z in the
    // first test.
    return R"({"id":")" + id + R"(","name":")" + name + R"(","status":"investigating","created_at":")" + startedAt +
           R"(","updated_at":")" + startedAt + R"(","monitoring_at":null,"resolved_at":null,"impact":")" + impact +
           R"(","shortlink":"https://stspg.io/)" + id + R"(","started_at":")" + startedAt +
           R"(","page_id":"y2j98763l56x","incident_updates":[],"components":[]})";
}

std::string summary(const std::string& components, const std::optional<std::string>& incidents) {
    // Wraps the given component objects, already joined by commas, in a summary body with a
    // constant page block.
    std::string body = R"({"page":{"id":"y2j98763l56x","name":"Acme","url":"https://status.acme.test",)"
                       R"("time_zone":"Etc/UTC","updated_at":"2025-03-04T10:40:12.118Z"},"components":[)" +
                       components + "],";
    // Without incidents, the body has neither an incidents list nor a scheduled maintenance list,
    // and the components-only case expects such a summary to close nothing. An empty string
    // instead gives an empty but present list.
    if (incidents) body += R"("incidents":[)" + *incidents + R"(],"scheduled_maintenances":[],)";
    // The overall indicator is the same in every body built here, so only components and incidents
    // differ between cases.
    return body + R"("status":{"indicator":"minor","description":"Partially Degraded Service"}})";
}

// --- Stored state.

Incident incident(std::string id, std::string vendorID, Date started, std::optional<Date> resolved = std::nullopt) {
    // Builds a stored incident with a fixed title, minor impact and an updated time equal to its
    // start; it stays open unless resolved is given. Ids are passed whole, vendor prefix included,
    // because stored state is keyed by them.
    Incident made;
    made.id = std::move(id);
    made.vendor = std::move(vendorID);
    made.title = "Elevated error rates";
    made.impact = Impact::minor;
    made.started = started;
    made.updated = started;
    made.resolved = resolved;
    return made;
}

// Builds an acme maintenance with an optional planned end. The first test expects a window whose
// end has passed to close at that end, while a running window, or one with no end, closes at now.
Incident maintenance(std::string id, Date started, std::optional<Date> until) {
    Incident made = incident(std::move(id), "acme", started);
    made.isMaintenance = true;
    made.impact = Impact::maintenance;
    made.scheduledUntil = until;
    return made;
}

WatchState stateWith(std::vector<Incident> incidents) {
    WatchState state;
    // Keys each incident by its own id, so a duplicate id keeps the last one given.
    for (auto& one : incidents) state.incidents[one.id] = one;
    return state;
}

// Mirrors the incident the ingest makes up from a component's health. Its id joins the vendor, the
// word component, the component name and the start in whole seconds since the epoch. For example,
// acme's API at 90 seconds after the epoch gives acme:component:API:90, so reopening at a later
// time yields a new id instead of reviving the closed one.
Incident componentIncident(const std::string& vendorID, const std::string& name, const std::string& word,
                           Impact impact, Date at) {
    Incident made;
    made.id = vendorID + ":component:" + name + ":" +
              std::to_string(std::chrono::duration_cast<seconds>(at.time_since_epoch()).count());
    made.vendor = vendorID;
    // The title is the component name, a colon and the health word, as in API: outage.
    made.title = name + ": " + word;
    made.impact = impact;
    made.started = at;
    made.updated = at;
    made.components = {name};
    // Only the word maintenance marks it a maintenance; the maintenance case still passes minor
    // impact, so the flag does not change the impact this helper sets.
    made.isMaintenance = word == "maintenance";
    return made;
}

// What a status reader gives, with its incidents stored as read (nothing stored under their ids before).
void storeRead(WatchState& state, const std::string& vendorID, const std::string& body, Date now) {
    // Gives what a status reader produces: it parses the body for the vendor's kind and address,
    // stores the whole reading under statuses, and stores each read incident under incidents,
    // overwriting whatever sat under those ids. Cases that expect a merge with stored fields patch
    // the result afterwards.
    const Catalogue vendors = catalogue();
    // The pointer is used unchecked, so vendorID must be one of the catalogue's vendors.
    const Vendor* known = vendors.vendor(vendorID);
    const auto read = StatusParser::parse(known->status.kind, vendorID, known->status.url, body, std::nullopt, now);
    // An ASSERT inside a void helper returns from this helper only, so a failed parse leaves the
    // state untouched but still fails the test.
    ASSERT_TRUE(read.ok()) << vendorID;
    state.statuses[vendorID] = *read;
    for (const Incident& one : read->incidents) state.incidents[one.id] = one;
}

// Serialises the whole state for failure messages, so a mismatch shows both states in full and not
// just that they differ.
std::string dumped(const WatchState& state) { return json::dump(encodeValue(state), 1); }

// One body of one source folded into a stored state: `change` turns the stored state into the expected one.
struct Case {
    // Labels the case in failure messages.
    std::string name;
    WatchedSource source;
    std::string body;
    // The state before the body is folded in; both the expected state and the two folded runs
    // start from copies of it.
    WatchState stored;
    // The time of the pass. Closing by omission ends incidents at this time, and incidents
    // starting at or after it stay open.
    Date now;
    // Edits a copy of stored into the expected state; an empty lambda means the body must change
    // nothing.
    std::function<void(WatchState&)> change;
    // The vendors whose summary the same pass has read before this body.
    CurrentSummaries current = {};
};

// Runs each case twice: once through ingestBody directly and once through the engine's watcher
// seeded with the same stored state. Both results must equal the expected state, so the engine may
// neither add nor drop anything around the fold.
void expectIngest(const Case& one) {
    WatchState expected = one.stored;
    one.change(expected);

    WatchState folded = one.stored;
    ingestBody(folded, catalogue(), one.source, one.body, one.now, one.current);
    // WatchState equality reports no detail, so both states are dumped on a mismatch.
    EXPECT_EQ(folded, expected) << one.name << "\nfolded:\n" << dumped(folded) << "\nexpected:\n" << dumped(expected);

    // The engine fixture starts from one.stored rather than from folded, so the two runs do not
    // feed each other.
    test_support::WatcherFixture engine(catalogue(), one.stored);
    engine.watcher.ingest(one.source, one.body, one.now, one.current);
    EXPECT_EQ(engine.watcher.state(), expected) << one.name << " (through the engine)";
}

// A fixed pass time for hand-built bodies, so ids derived from times and closing times are the
// same on every run.
const Date now = *civilDate(2025, 3, 4, 12);
// The pass time used with the status fixture files in the closing-by-omission test.
const Date fixturesNow = *civilDate(2024, 5, 14, 18);

// Covers a summary that lists one incident folded into stored acme incidents in every timing
// relation to now, plus the three ways a status body can fail to read.
TEST(Ingest, StatusBodiesReplaceTheStatusMergeIncidentsAndCloseWhatListOnlyOpenSourcesNoLongerList) {
    const std::string listsOne = summary(component("API", "degraded_performance"),
                                         openIncident("new1", "Slow API", "2025-03-04T11:00:00.000Z", "minor"));
    // A gateway error page that no summary reader accepts.
    const std::string unreadable = "<!DOCTYPE html><html><head><title>502 Bad Gateway</title></head></html>";
    // Holds open acme incidents before, at and after now; maintenances with past, running, missing
    // and future windows; a resolved incident; and another vendor's open incident. One case then
    // shows exactly which of them closing by omission touches.
    const WatchState storedAcme = stateWith({
        incident("acme:gone", "acme", now - hours(2)),
        maintenance("acme:maint-past", now - hours(3), now - hours(1)),
        maintenance("acme:maint-running", now - hours(1), now + hours(1)),
        maintenance("acme:maint-unbounded", now - hours(1), std::nullopt),
        maintenance("acme:maint-tomorrow", now + days(1), now + days(1) + hours(2)),
        incident("acme:starts-now", "acme", now),
        incident("acme:done", "acme", now - days(2), now - days(1)),
        incident("other:open", "other", now - hours(2)),
    });
    // Holds a summary reading from an hour ago that listed no incident, plus a stored p31z with
    // major impact and the API component, to show what a later, weaker reading of p31z keeps.
    WatchState storedWithStatus;
    storeRead(storedWithStatus, "acme", summary(component("API", "operational"), ""), now - hours(1));
    storedWithStatus.incidents["acme:p31z"] = incident("acme:p31z", "acme", now - hours(3));
    storedWithStatus.incidents["acme:p31z"].impact = Impact::major;
    storedWithStatus.incidents["acme:p31z"].components = {"API"};

    // For the unreadable, unknown-vendor and unknown-kind cases, only a failing entry is expected,
    // keyed by the source address: it names the vendor's kind, status when the vendor is missing,
    // or the unknown kind itself. Stored status and incidents stay as they were.
    const Case cases[] = {
        {"a listing source closes what it dropped; maintenances at their planned end; nothing not yet started",
         statusSource("acme"), listsOne, storedAcme, now,
         [&](WatchState& s) {
             // The new summary's reading and its incident new1 are stored as read.
             storeRead(s, "acme", listsOne, now);
             // acme:gone is open, started before now and missing from the listing, so it closes at
             // now.
             s.incidents["acme:gone"] = s.incidents["acme:gone"].closed(now);
             // The planned end, one hour before now, has already passed, so the maintenance closes
             // at that end and not at now.
             s.incidents["acme:maint-past"] = s.incidents["acme:maint-past"].closed(now - hours(1));
             // Still inside its window, so it closes at now.
             s.incidents["acme:maint-running"] = s.incidents["acme:maint-running"].closed(now);
             // With no planned end it closes at now. acme:maint-tomorrow and acme:starts-now stay
             // open because neither started before now, acme:done is already resolved, and
             // other:open belongs to another vendor.
             s.incidents["acme:maint-unbounded"] = s.incidents["acme:maint-unbounded"].closed(now);
         }},
        {"an incident read again with a later start keeps the stored start, the higher impact and components",
         statusSource("acme"), summary("", openIncident("p31z", "Elevated errors", "2025-03-04T10:00:00.000Z", "minor")),
         storedWithStatus, now,
         [&](WatchState& s) {
             // Keeps the stored copy to restore the fields the reread must not lose.
             const Incident stored = s.incidents["acme:p31z"];
             storeRead(s, "acme", summary("", openIncident("p31z", "Elevated errors", "2025-03-04T10:00:00.000Z",
                                                            "minor")), now);
             // The summary reports a start two hours before now, later than the stored start three
             // hours before now, and the earlier stored start wins.
             s.incidents["acme:p31z"].started = stored.started;
             // Major outranks the minor impact read now.
             s.incidents["acme:p31z"].impact = Impact::major;
             // The read incident lists no components, so the stored API component is kept.
             s.incidents["acme:p31z"].components = {"API"};
         }},
        {"a summary that does not read keeps status and incidents", statusSource("acme"), unreadable,
         storedWithStatus, now,
         [](WatchState& s) { s.failing["https://status.acme.test/api"] = "Couldn't be read as statuspage"; }},
        {"a vendor the catalogue lacks", statusSource("gone-vendor"), listsOne, storedAcme, now,
         [](WatchState& s) { s.failing["https://status.gone-vendor.test/api"] = "Couldn't be read as status"; }},
        {"a status kind no reader has", statusSource("odd"), listsOne, storedAcme, now,
         [](WatchState& s) { s.failing["https://status.odd.test/api"] = "Couldn't be read as smoke-signals"; }},
    };
    for (const Case& one : cases) expectIngest(one);
}

// Each fixture is folded over one stored open incident that no fixture lists, to see which kinds
// take a missing incident as ended.
TEST(Ingest, ClosesByOmissionOnlyForTheFourKindsThatListOnlyOpenIncidents) {
    // Pairs each vendor with a fixture in its kind's own shape and with whether the ingest is
    // expected to close the unlisted incident.
    const struct {
        std::string vendor;
        std::string fixture;
        bool closes;
    } kinds[] = {
        {"acme", "status/summary.json", true},
        {"slacky", "status/slack_current.json", true},
        {"herokuy", "status/heroku_current_status.json", true},
        {"awsy", "status/aws_events.json", true},
        {"gcpy", "status/gcp_incidents.json", false},
        {"appley", "status/apple_system_status.js", false},
        {"rssy", "status/status_posts.rss", false},
        {"atomy", "status/status_posts.atom", false},
        {"pagey", "status/all_clear_page.html", false},
    };
    for (const auto& kind : kinds) {
        const std::string body = fixtureText(kind.fixture);
        // An id no fixture lists, started thirty days before fixturesNow.
        const std::string gone = kind.vendor + ":gone";
        expectIngest({kind.vendor, statusSource(kind.vendor), body,
                      stateWith({incident(gone, kind.vendor, fixturesNow - days(30))}), fixturesNow,
                      [&](WatchState& s) {
                          storeRead(s, kind.vendor, body, fixturesNow);
                          // Only the four list-only-open kinds close it, at fixturesNow; the other
                          // kinds still have their reading stored but leave the incident open.
                          if (kind.closes) s.incidents[gone] = s.incidents[gone].closed(fixturesNow);
                      }});
    }
    // A summary without an incident list says nothing about incidents.
    const std::string componentsOnly = summary(component("API", "operational"), std::nullopt);
    // Even for the summary kind, a body with no incidents list leaves acme:gone open.
    expectIngest({"components only", statusSource("acme"), componentsOnly,
                  stateWith({incident("acme:gone", "acme", now - hours(2))}), now,
                  [&](WatchState& s) { storeRead(s, "acme", componentsOnly, now); }});
}

// Folds summaries in which only the API component's health changes, against no stored state, an
// open made-up outage, or a closed one.
TEST(Ingest, ComponentStatesOpenKeepCloseAndReopenMadeUpIncidents) {
    // Webhooks stays operational in every body, so at most one made-up incident appears.
    const auto body = [](const std::string& health) {
        return summary(component("API", health) + "," + component("Webhooks", "operational"), std::nullopt);
    };
    const Date earlier = now - hours(2);
    // The incident an API outage two hours ago makes: major impact, title API: outage.
    const Incident outage = componentIncident("acme", "API", "outage", Impact::major, earlier);
    // The same incident closed an hour before now, to show that a later degradation opens a fresh
    // one instead of reopening it.
    const Incident closedOutage = outage.closed(now - hours(1));
    WatchState storedOpen = stateWith({outage});
    WatchState storedClosed = stateWith({closedOutage});

    // The degraded-afterwards case expects the open major outage to stay as it is. The last case
    // expects no made-up incident for hist, whose catalogue entry has a history feed; only the
    // reading is stored.
    const Case cases[] = {
        {"major outage opens", statusSource("acme"), body("major_outage"), {}, earlier,
         [&](WatchState& s) {
             storeRead(s, "acme", body("major_outage"), earlier);
             // The made-up incident starts at the pass time, so its id carries that time.
             s.incidents[outage.id] = outage;
         }},
        {"degraded afterwards keeps it", statusSource("acme"), body("degraded_performance"), storedOpen, now,
         [&](WatchState& s) { storeRead(s, "acme", body("degraded_performance"), now); }},
        {"operational closes it", statusSource("acme"), body("operational"), storedOpen, now,
         [&](WatchState& s) {
             storeRead(s, "acme", body("operational"), now);
             // Back to operational, the open outage closes at now.
             s.incidents[outage.id] = outage.closed(now);
         }},
        {"unknown closes it", statusSource("acme"), body("mystery"), storedOpen, now,
         [&](WatchState& s) {
             storeRead(s, "acme", body("mystery"), now);
             // A health word the parser does not know closes it just as operational does.
             s.incidents[outage.id] = outage.closed(now);
         }},
        {"degraded after closing opens a new one", statusSource("acme"), body("degraded_performance"), storedClosed,
         now,
         [&](WatchState& s) {
             storeRead(s, "acme", body("degraded_performance"), now);
             // The stored incident is closed, so a new minor incident is made whose id carries now
             // and therefore differs from the closed one's id.
             const Incident reopened = componentIncident("acme", "API", "degraded", Impact::minor, now);
             s.incidents[reopened.id] = reopened;
         }},
        {"partial outage reads as degraded", statusSource("acme"), body("partial_outage"), {}, now,
         [&](WatchState& s) {
             storeRead(s, "acme", body("partial_outage"), now);
             // partial_outage maps to the degraded word and minor impact, not to outage and major.
             const Incident made = componentIncident("acme", "API", "degraded", Impact::minor, now);
             s.incidents[made.id] = made;
         }},
        {"maintenance", statusSource("acme"), body("under_maintenance"), {}, now,
         [&](WatchState& s) {
             storeRead(s, "acme", body("under_maintenance"), now);
             // under_maintenance gives a maintenance-flagged incident; its impact stays minor.
             const Incident made = componentIncident("acme", "API", "maintenance", Impact::minor, now);
             s.incidents[made.id] = made;
         }},
        {"a vendor with a history feed never gets one", statusSource("hist"), body("major_outage"), {}, now,
         [&](WatchState& s) { storeRead(s, "hist", body("major_outage"), now); }},
    };
    for (const Case& one : cases) expectIngest(one);
}

// The fixture's feed holds, in order: "Elevated error rates on the API" (open, updated 10:40:12), "Delayed webhook
// deliveries" (resolved 2024-04-28 16:30:45, affecting API, Webhooks and Git Operations) and a completed network
// maintenance.
TEST(Ingest, HistoryFeedsEndOnlyWhatACurrentSummaryNoLongerListsAndCloseTheSameEventUnderAnotherIdByLink) {
    const std::string feed = fixtureText("status/history.atom");
    // Parses the feed with the history reader directly so the cases can name its three entries.
    // The asserts pin the fixture's shape: an open entry, a resolved entry and a maintenance.
    const std::vector<Incident> read = StatusParser::statuspageHistory("acme", feed);
    ASSERT_EQ(read.size(), 3u);
    const Incident& apiErrors = read[0];
    const Incident& webhooks = read[1];
    const Incident& networkMaintenance = read[2];
    ASSERT_FALSE(apiErrors.resolved);
    ASSERT_TRUE(webhooks.resolved);
    ASSERT_TRUE(networkMaintenance.isMaintenance);
    const WatchedSource source{"https://status.acme.test/history.atom", SourceRole::history("acme"), 300};

    // A summary reading with both components operational and no incidents listed, with understood
    // set.
    VendorStatus quiet;
    quiet.vendor = "acme";
    quiet.components = {{"API", ComponentHealth::operational}, {"Webhooks", ComponentHealth::operational}};
    quiet.understood = true;
    WatchState listsNothingOpen;
    listsNothingOpen.statuses["acme"] = quiet;

    // The API errors event as a summary stored it, under another id with the same title; the
    // listsItOpen case expects the feed entry not to be stored again beside it.
    Incident summaryCopy = incident("acme:p31z-summary", "acme", *civilDate(2024, 5, 1, 10, 4));
    summaryCopy.title = apiErrors.title;
    summaryCopy.url = "https://stspg.io/acme-p31z";
    WatchState listsItOpen;
    listsItOpen.statuses["acme"] = quiet;
    listsItOpen.statuses["acme"].incidents = {summaryCopy};
    listsItOpen.incidents[summaryCopy.id] = summaryCopy;

    // The webhook event under another id and another title but with the feed entry's link, so only
    // the link ties the two together.
    Incident webhooksCopy = incident("acme:k2mv", "acme", *civilDate(2024, 4, 28, 14));
    webhooksCopy.title = "Webhook deliveries delayed";
    webhooksCopy.url = webhooks.url;
    WatchState sameLink = listsNothingOpen;
    sameLink.incidents[webhooksCopy.id] = webhooksCopy;
    WatchState sameLinkStillOpen = sameLink;
    // Same as sameLink, but the summary also lists the copy open.
    sameLinkStillOpen.statuses["acme"].incidents = {webhooksCopy};
    WatchState sameLinkEndedEarlier = sameLink;
    // Same as sameLink, but the copy was closed an hour before the feed's resolution time.
    sameLinkEndedEarlier.incidents[webhooksCopy.id] = webhooksCopy.closed(*webhooks.resolved - hours(1));

    // The expected form of the open entry once a summary read in this pass no longer lists it: it
    // ends at its own update time and gains the API component.
    Incident apiErrorsEnded = apiErrors;
    apiErrorsEnded.resolved = apiErrors.updated;
    apiErrorsEnded.components = {"API"};

    // The summary lists the entry open under the entry's own code; an earlier, ended event of the same title
    // is stored under another id on the same day.
    Incident ownCopy = apiErrors;
    // The summary lists the entry under its own id, started five minutes earlier and with no
    // updates.
    ownCopy.started = apiErrors.started - std::chrono::minutes{5};
    ownCopy.updates.clear();
    // Same title under another id, ended two hours before the entry started, so it must not absorb
    // the entry.
    Incident likeTitled = incident("acme:a0earlier", "acme", apiErrors.started - hours(3), apiErrors.started - hours(2));
    likeTitled.title = apiErrors.title;
    WatchState listsItUnderItsOwnId = listsNothingOpen;
    listsItUnderItsOwnId.statuses["acme"].incidents = {ownCopy};
    listsItUnderItsOwnId.incidents[ownCopy.id] = ownCopy;
    listsItUnderItsOwnId.incidents[likeTitled.id] = likeTitled;

    // The expected form when nothing ends the open entry: stored as read, plus the API component.
    Incident apiErrorsOpen = apiErrors;
    apiErrorsOpen.components = {"API"};

    // The same event, renamed by the vendor while it runs: the summary lists it under the entry's own code.
    Incident renamed = apiErrors;
    renamed.title = "Elevated error rates on the API and webhooks";
    // The vendor renamed the event, and the summary reports a start 23 seconds and an update 12
    // seconds after the feed entry's.
    renamed.started = apiErrors.started + seconds(23);
    renamed.updated = apiErrors.updated + seconds(12);
    renamed.updates.clear();
    WatchState listsItRenamed = listsNothingOpen;
    listsItRenamed.statuses["acme"].incidents = {renamed};
    listsItRenamed.incidents[renamed.id] = renamed;

    // A like-titled event under another id without the entry's link joins it; it never closes it.
    Incident titleOnlyCopy = webhooksCopy;
    titleOnlyCopy.title = webhooks.title;
    // Carries the webhook entry's title but a different link, so only the title matches.
    titleOnlyCopy.url = "https://stspg.io/acme-k2mv";
    WatchState sameTitle = listsNothingOpen;
    sameTitle.incidents[titleOnlyCopy.id] = titleOnlyCopy;

    // Passing acme as a summary read in this pass is what lets a missing listing end a history
    // entry; cases without it pass no current summaries.
    const CurrentSummaries acmeRead{"acme"};
    const Case cases[] = {
        {"without a summary everything is stored as read", source, feed, {}, now,
         [&](WatchState& s) {
             // With nothing stored, all three entries, the maintenance included, are stored
             // exactly as parsed, without the API component.
             for (const Incident& one : read) s.incidents[one.id] = one;
         }},
        {"an open entry a summary read in this pass does not list has ended at its update; maintenances come from "
         "the summary",
         source, feed, listsNothingOpen, now,
         [&](WatchState& s) {
             // The open entry ends at its update time, not at now.
             s.incidents[apiErrorsEnded.id] = apiErrorsEnded;
             // The resolved webhook entry is stored as read; the feed's maintenance is not stored
             // because a summary reading is stored.
             s.incidents[webhooks.id] = webhooks;
         },
         acmeRead},
        {"a stored summary not read in this pass (its source failing) ends nothing", source, feed, listsNothingOpen,
         now,
         [&](WatchState& s) {
             // A summary reading is stored, but acme is not in the current summaries, so the open
             // entry stays open; the maintenance is still left out.
             s.incidents[apiErrorsOpen.id] = apiErrorsOpen;
             s.incidents[webhooks.id] = webhooks;
         }},
        {"an entry the summary lists under its own code after a rename stays open and takes the newer title", source,
         feed, listsItRenamed, now,
         [&](WatchState& s) {
             // The merge keeps the listing's newer title and later update time but takes the
             // feed's earlier start and its updates, and adds the API component.
             Incident merged = renamed;
             merged.started = apiErrors.started;
             merged.components = {"API"};
             merged.updates = apiErrors.updates;
             s.incidents[renamed.id] = merged;
             s.incidents[webhooks.id] = webhooks;
         },
         acmeRead},
        {"an entry the summary lists open under another id is not stored again", source, feed, listsItOpen, now,
         [&](WatchState& s) { s.incidents[webhooks.id] = webhooks; }, acmeRead},
        {"a resolved entry closes the same link's open copy at its end instead of being stored", source, feed,
         sameLink, now,
         [&](WatchState& s) {
             s.incidents[apiErrorsOpen.id] = apiErrorsOpen;
             // The copy sharing the entry's link closes at the feed's resolution time, and the
             // resolved entry is not stored under its own id.
             s.incidents[webhooksCopy.id] = webhooksCopy.closed(*webhooks.resolved);
         }},
        {"a copy a current summary still lists open stays open", source, feed, sameLinkStillOpen, now,
         [&](WatchState& s) { s.incidents[apiErrorsEnded.id] = apiErrorsEnded; }, acmeRead},
        {"a copy that ended earlier keeps its end", source, feed, sameLinkEndedEarlier, now,
         [&](WatchState& s) { s.incidents[apiErrorsOpen.id] = apiErrorsOpen; }},
        {"a resolved entry joins a like-titled copy under another id but does not close it", source, feed, sameTitle,
         now, [&](WatchState& s) { s.incidents[apiErrorsOpen.id] = apiErrorsOpen; }},
        {"an entry stored under its own id merges there, not into a like-titled event under another id", source,
         feed, listsItUnderItsOwnId, now,
         [&](WatchState& s) {
             // The entry merges into the copy stored under its own id and keeps that copy's start
             // five minutes earlier; the like-titled incident under another id stays as stored.
             Incident merged = apiErrors;
             merged.components = {"API"};
             merged.started = ownCopy.started;
             s.incidents[ownCopy.id] = merged;
             s.incidents[webhooks.id] = webhooks;
         },
         acmeRead},
    };
    for (const Case& one : cases) expectIngest(one);
}

// An incident in a line: id, title, impact, components, and when it ran.
std::string brief(const Incident& one) {
    // Indexed by the impact enum's integer value, so this table assumes the enum declares none,
    // maintenance, minor and major in that order.
    static const char* const impacts[] = {"none", "maintenance", "minor", "major"};
    std::string components;
    // Joins the component names with a comma and a space.
    for (const auto& name : one.components) components += (components.empty() ? "" : ", ") + name;
    // An open incident prints open in place of an end.
    return one.id + " | " + one.title + " | " + impacts[static_cast<int>(one.impact)] + " | " +
           (components.empty() ? "no component named" : components) + " | " + iso8601(one.started) + " to " +
           (one.resolved ? iso8601(*one.resolved) : std::string("open"));
}

// Folds a summary and its history feed in one pass, in both orders, and checks that each incident
// keeps what each copy knows.
TEST(Ingest, ASummaryAndItsHistoryReadInOnePassKeepWhatEachCopyKnows) {
    // The summary gives both incidents to the second, with their components and impact, and still lists the
    // webhook incident as monitoring; the history feed, read a few minutes later, gives them to the minute without
    // components, and the webhook incident's end.
    const std::string summaryBody = fixtureText("status/summary_live_incidents.json");
    const std::string historyBody = fixtureText("status/history_live_incidents.atom");
    const WatchedSource history{"https://status.acme.test/history.atom", SourceRole::history("acme"), 300};
    const Date at = *civilDate(2024, 5, 1, 10, 45);

    WatchState state;
    // The summary goes in first, with no current summaries.
    ingestBody(state, catalogue(), statusSource("acme"), summaryBody, at);
    // The history goes in second, with acme marked as a summary read in this pass, as a real pass
    // would mark it.
    ingestBody(state, catalogue(), history, historyBody, at, {"acme"});

    std::vector<std::string> merged;
    for (const auto& [id, one] : state.incidents) merged.push_back(brief(one));
    // Each incident keeps the summary's impact and components, and the webhook incident takes its
    // end from the feed although the summary still lists it as monitoring.
    EXPECT_EQ(merged, (std::vector<std::string>{
                          "acme:k2mv0lq8rb1t | Delayed webhook deliveries | minor | Webhooks | "
                          "2024-05-01T09:12:00Z to 2024-05-01T10:44:00Z",
                          "acme:p31zjtct2jer | Elevated error rates | major | API | 2024-05-01T10:04:00Z to open",
                      }));
    const Incident& live = state.incidents.at("acme:p31zjtct2jer");
    // The updates of both copies are joined rather than one list replacing the other.
    EXPECT_EQ(live.updates.size(), 4u) << "the summary's three updates and the feed's entry";
    EXPECT_EQ(live.url, "https://stspg.io/acme-p31z");

    // Read the other way round (the history first), the same incidents are stored.
    WatchState historyFirst;
    // The reverse order passes no current summaries on either call and must still give equal
    // incidents, so the merge does not depend on which copy arrived first.
    ingestBody(historyFirst, catalogue(), history, historyBody, at);
    ingestBody(historyFirst, catalogue(), statusSource("acme"), summaryBody, at);
    EXPECT_EQ(historyFirst.incidents, state.incidents);
}

// --- Feeds, in the shapes vendors publish them.

std::string rssItem(int number) {
    // Every item shares one publication time; only the number varies the title, link, guid and
    // description.
    const std::string n = std::to_string(number);
    return "<item><title>Change " + n + "</title><link>https://acme.test/changelog/" + n +
           "</link><guid isPermaLink=\"true\">https://acme.test/changelog/" + n +
           "</guid><pubDate>Mon, 03 Mar 2025 09:00:00 +0000</pubDate><description><![CDATA[<p>Details " + n +
           "</p>]]></description></item>";
}

// Items are numbered from 1 upward in document order.
std::string rssFeed(int count) {
    std::string feed = R"(<?xml version="1.0" encoding="UTF-8"?><rss version="2.0"><channel><title>Acme changelog)"
                       R"(</title><link>https://acme.test/changelog</link><description>What changed</description>)";
    for (int number = 1; number <= count; ++number) feed += rssItem(number);
    return feed + "</channel></rss>";
}

ChangeEntry changelogEntry(const ServiceRef& service, int number) {
    const std::string n = std::to_string(number);
    // The entry the ingest is expected to make from rssItem(number): the id is the service
    // description, a colon and the link, and the CDATA description comes through as HTML.
    return {service.description() + ":https://acme.test/changelog/" + n, service, std::nullopt, std::nullopt,
            "Change " + n, *civilDate(2025, 3, 3, 9), "https://acme.test/changelog/" + n, "<p>Details " + n + "</p>"};
}

// A repository's release feed as the code host serves it; each release is (tag, title).
std::string releaseFeed(const std::vector<std::pair<std::string, std::string>>& releases) {
    // Entries keep the given order. Each entry id ends with the tag, each link points at the tag's
    // release page, and the content is HTML escaped as text.
    std::string feed = R"(<?xml version="1.0" encoding="UTF-8"?>
<feed xmlns="http://www.w3.org/2005/Atom" xmlns:media="http://search.yahoo.com/mrss/" xml:lang="en-US">
  <id>tag:github.com,2008:https://github.com/acme/acme-js/releases</id>
  <link type="text/html" rel="alternate" href="https://github.com/acme/acme-js/releases"/>
  <link type="application/atom+xml" rel="self" href="https://github.com/acme/acme-js/releases.atom"/>
  <title>Release notes from acme-js</title>
  <updated>2025-03-03T09:00:00Z</updated>
)";
    for (const auto& [tag, title] : releases) {
        feed += "  <entry>\n    <id>tag:github.com,2008:Repository/5551234/" + tag +
                "</id>\n    <updated>2025-03-03T09:00:00Z</updated>\n"
                "    <link rel=\"alternate\" type=\"text/html\" href=\"https://github.com/acme/acme-js/releases/tag/" +
                tag + "\"/>\n    <title>" + title +
                "</title>\n    <content type=\"html\">&lt;h2&gt;Changes&lt;/h2&gt;</content>\n"
                "    <author>\n      <name>acme-bot</name>\n    </author>\n"
                "    <media:thumbnail height=\"30\" width=\"30\" url=\"https://avatars.githubusercontent.com/u/1\"/>\n"
                "  </entry>\n";
    }
    return feed + "</feed>\n";
}

ChangeEntry release(const std::string& packageKey, const std::string& tag, const std::string& title,
                    std::optional<std::string> version, const std::string& shownName) {
    // The expected release entry: the id is the package key, a colon and the entry's Atom id; the
    // service is the vendor; the title has the shown package name before the feed's title; and the
    // escaped content comes out as HTML.
    return {packageKey + ":tag:github.com,2008:Repository/5551234/" + tag,
            ServiceRef::vendor("acme"),
            packageKey,
            std::move(version),
            shownName + " " + title,
            *civilDate(2025, 3, 3, 9),
            "https://github.com/acme/acme-js/releases/tag/" + tag,
            "<h2>Changes</h2>"};
}

// Feeds replace the entries stored under their own address, capped at 40 changelog entries and 20
// releases of the watched package.
TEST(Ingest, FeedsReplaceTheSourcesEntriesKeepingTheFirst40ChangesAndTheFirst20ReleasesOfThePackage) {
    const ServiceRef product = ServiceRef::product("acme", "checkout");
    const WatchedSource changelog{"https://acme.test/changelog.rss", SourceRole::changelog(product), 3600};
    const WatchedSource sdk{"https://github.com/acme/acme-js/releases.atom", SourceRole::sdk("acme", "npm:@acme/sdk"),
                            3600};
    // Holds entries under the changelog address and under another source's address; only the first
    // set may be replaced.
    WatchState storedChanges;
    storedChanges.changes[changelog.url] = {changelogEntry(product, 99)};
    storedChanges.changes["https://other.test/feed"] = {changelogEntry(ServiceRef::vendor("other"), 1)};

    // A release feed shared by several packages. The sdk's tags come in several spellings, two of
    // them percent-encoded, mixed with tags of a cli.
    const std::string shared = releaseFeed({
        {"sdk-v1.4.0", "sdk: v1.4.0"},
        {"cli-v2.0.0", "cli: v2.0.0"},
        {"%40acme%2Fsdk%401.3.0-beta.1", "@acme/sdk@1.3.0-beta.1"},
        {"sdk%401.2.0", "sdk 1.2.0"},
        {"v1.1.0", "v1.1.0"},
        {"nightly", "Nightly build 1.1.1"},
        {"@acme/cli@2.0.1", "cli 2.0.1"},
    });
    std::vector<std::pair<std::string, std::string>> many;
    // 25 releases, from 1.25.0 down to 1.1.0, newest first.
    for (int number = 25; number >= 1; --number) many.push_back({"sdk-v1." + std::to_string(number) + ".0", "x"});

    const Case cases[] = {
        {"55 changelog entries keep the first 40", changelog, rssFeed(55), storedChanges, now,
         [&](WatchState& s) {
             // Stored entry 99 is dropped and the first 40 of 55 items, in feed order, replace it;
             // the other source's entries stay.
             s.changes[changelog.url].clear();
             for (int number = 1; number <= 40; ++number) s.changes[changelog.url].push_back(changelogEntry(product, number));
         }},
        {"a changelog answering an HTML page keeps its entries and is marked failing", changelog,
         "<html>Not found</html>", storedChanges, now,
         [&](WatchState& s) { s.failing[changelog.url] = "Couldn't be read as feed"; }},
        {"a shared release feed keeps the package's tags; sdk%401.2.0 is version 1.2.0", sdk, shared, {}, now,
         [&](WatchState& s) {
             // Five of the seven tags count for the sdk: both cli tags are dropped, the untagged
             // v1.1.0 counts, and nightly takes version 1.1.1 from its title. Each expected title
             // has @acme/sdk before the feed's title.
             s.changes[sdk.url] = {
                 release("npm:@acme/sdk", "sdk-v1.4.0", "sdk: v1.4.0", "1.4.0", "@acme/sdk"),
                 release("npm:@acme/sdk", "%40acme%2Fsdk%401.3.0-beta.1", "@acme/sdk@1.3.0-beta.1", "1.3.0-beta.1",
                         "@acme/sdk"),
                 release("npm:@acme/sdk", "sdk%401.2.0", "sdk 1.2.0", "1.2.0", "@acme/sdk"),
                 release("npm:@acme/sdk", "v1.1.0", "v1.1.0", "1.1.0", "@acme/sdk"),
                 release("npm:@acme/sdk", "nightly", "Nightly build 1.1.1", "1.1.1", "@acme/sdk"),
             };
         }},
        {"at most 20 releases", sdk, releaseFeed(many), {}, now,
         [&](WatchState& s) {
             // The first 20 in feed order are kept, 1.25.0 down to 1.6.0, so the loop stops above
             // 5.
             for (int number = 25; number > 5; --number) {
                 const std::string version = "1." + std::to_string(number) + ".0";
                 s.changes[sdk.url].push_back(release("npm:@acme/sdk", "sdk-v" + version, "x", version, "@acme/sdk"));
             }
         }},
    };
    for (const Case& one : cases) expectIngest(one);
}

// Covers foldUnchanged, which gets no body: only the source and the pass time, for a body equal to
// the last one read.
TEST(Ingest, AnUnchangedBodyEndsAFetchFailureKeepsAReadingFailureAndConfirmsAListOnlyOpenSummary) {
    const std::string readerURL = "https://platform.acme.test/docs/deprecations";
    const WatchedSource page{readerURL, SourceRole::reader("openai-deprecations"), 86400};
    const WatchedSource acmeSummary = statusSource("acme");
    const WatchedSource rssSummary = statusSource("rssy");

    // The summary lists one incident; a history feed added another since the summary was last read.
    const Incident listed = incident("acme:listed", "acme", now - hours(2));
    const Incident fromHistory = incident("acme:history-only", "acme", now - hours(1));
    WatchState summaryRead = stateWith({listed, fromHistory});
    summaryRead.statuses["acme"].vendor = "acme";
    summaryRead.statuses["acme"].incidents = {listed};
    // The same state, with the summary's last reading having failed.
    WatchState summaryUnreadable = summaryRead;
    summaryUnreadable.failing[acmeSummary.url] = "Couldn't be read as statuspage";
    // A post feed status listing only rssy:a, with rssy:b also stored open.
    WatchState feedStatus = stateWith({incident("rssy:a", "rssy", now - hours(2)), incident("rssy:b", "rssy", now - hours(1))});
    feedStatus.statuses["rssy"].incidents = {feedStatus.incidents.at("rssy:a")};

    WatchState fetchFailed;
    fetchFailed.failing[readerURL] = "HTTP 503";
    WatchState readFailed;
    readFailed.failing[readerURL] = "Couldn't be read as openai-deprecations";

    // The expected outcomes are: a fetch failure such as HTTP 503 is cleared, since the body
    // arrived; a reading failure stays, since the same body would fail again; the readable summary
    // closes the unlisted incident at now; and the failing summary and the post feed close
    // nothing.
    const struct {
        const char* name;
        WatchedSource source;
        WatchState stored;
        std::function<void(WatchState&)> change;
    } cases[] = {
        {"a fetch failure ends", page, fetchFailed, [&](WatchState& s) { s.failing.clear(); }},
        {"a reading failure stays until the page reads again", page, readFailed, [](WatchState&) {}},
        {"a list-only-open summary closes what it does not list", acmeSummary, summaryRead,
         [&](WatchState& s) { s.incidents["acme:history-only"] = fromHistory.closed(now); }},
        {"a summary that did not read closes nothing", acmeSummary, summaryUnreadable, [](WatchState&) {}},
        {"a feed of posts never closes by omission", rssSummary, feedStatus, [](WatchState&) {}},
    };
    // Each case calls foldUnchanged without current summaries and compares the result with the
    // expected state directly, not through the engine.
    for (const auto& one : cases) {
        WatchState expected = one.stored;
        one.change(expected);
        WatchState folded = one.stored;
        foldUnchanged(folded, catalogue(), one.source, now);
        EXPECT_EQ(folded, expected) << one.name << "\nfolded:\n" << dumped(folded);
    }
}

// Checks that closing by omission, through both foldUnchanged and ingestBody, stays within acme's
// own incidents when other vendor ids share its beginning.
TEST(Ingest, ClosingByOmissionTouchesOnlyTheVendorsOwnIncidentsAmongVendorsWhoseIdsShareABeginning) {
    // Vendors whose ids begin alike sort next to and between each other: "acme" < "acme-eu" < "acme:..." <
    // "acme2" < "acmex"; only acme's own open incidents, started before now and not listed, are closed.
    const Incident listed = incident("acme:listed", "acme", now - hours(2));
    // Open incidents of vendors whose ids share acme's beginning, each started three hours ago and
    // none listed; their keys sort right beside or between acme's own keys.
    const Incident neighbours[] = {
        incident("acme-eu:open", "acme-eu", now - hours(3)), incident("acme2:open", "acme2", now - hours(3)),
        incident("acmex:open", "acmex", now - hours(3)),     incident("acm:open", "acm", now - hours(3)),
        incident("acme-:open", "acme-", now - hours(3)),     incident("acme;:open", "acme;", now - hours(3)),
    };
    // acme's own unlisted open incidents, including an id with extra colons and one that is just
    // acme and a colon, so a key range cut too narrowly at either end would miss one.
    const Incident own[] = {
        incident("acme:a", "acme", now - hours(5)), incident("acme:b:with:colons", "acme", now - hours(4)),
        incident("acme:", "acme", now - hours(6)),  incident("acme:zzz", "acme", now - hours(1)),
    };
    // acme:later starts after now and acme:done is already resolved, so neither may change.
    WatchState stored = stateWith({listed, incident("acme:later", "acme", now + hours(1)),
                                   incident("acme:done", "acme", now - days(2), now - days(1))});
    for (const auto& other : neighbours) stored.incidents[other.id] = other;
    for (const auto& mine : own) stored.incidents[mine.id] = mine;
    stored.statuses["acme"].vendor = "acme";
    stored.statuses["acme"].incidents = {listed};

    // Exactly the four own incidents close at now; everything else, the neighbours included, must
    // stay as stored.
    const auto expectClosedOwnOnly = [&](const WatchState& folded, const char* how) {
        WatchState expected = stored;
        for (const auto& mine : own) expected.incidents[mine.id] = mine.closed(now);
        EXPECT_EQ(folded.incidents, expected.incidents) << how << "\nfolded:\n" << dumped(folded);
    };
    WatchState confirmed = stored;
    // First path: an unchanged summary, confirmed by foldUnchanged.
    foldUnchanged(confirmed, catalogue(), statusSource("acme"), now);
    expectClosedOwnOnly(confirmed, "an unchanged summary");

    // Second path: a fresh summary listing only listed, folded with an empty current list.
    const std::string listsOne = summary(component("API", "operational"),
                                         openIncident("listed", "Slow API", "2025-03-04T10:00:00.000Z", "minor"));
    WatchState ingested = stored;
    ingestBody(ingested, catalogue(), statusSource("acme"), listsOne, now, {});
    for (const auto& other : neighbours) EXPECT_EQ(ingested.incidents.at(other.id), other) << other.id;
    for (const auto& mine : own) EXPECT_EQ(ingested.incidents.at(mine.id), mine.closed(now)) << mine.id;
    // acme:later starts an hour after now, so it stays open on this path as well.
    EXPECT_FALSE(ingested.incidents.at("acme:later").resolved);
}

// A reader row with a fixed date and the given title; every other field stays default.
ReaderEntry readerEntry(std::string title) {
    ReaderEntry entry;
    entry.date = "2024-01-01";
    entry.title = std::move(title);
    return entry;
}

TEST(Ingest, PagesAndLifecyclesReplaceTheirRowsButNothingReadNeverWipesStoredRows) {
    const std::string deprecations = fixtureText("pages/openai_deprecations.html");
    // Parses the fixture with the same reader the ingest uses, so the expected rows are whatever
    // that reader returns; for this reader, the variant holds retirement rows.
    const auto rows = PageReaders::read("openai-deprecations", deprecations);
    ASSERT_TRUE(rows && rows->count() > 0);
    const auto& retirementRows = std::get<ReaderOutput::Retirements>(rows->value).list;
    const std::string changelogPage = fixtureText("pages/stripe_api_changelog.html");
    // This reader returns dated entries instead, held in the Entries alternative.
    const auto entries = PageReaders::read("stripe-api-changelog", changelogPage);
    ASSERT_TRUE(entries && entries->count() > 0);
    const auto& readerEntries = std::get<ReaderOutput::Entries>(entries->value).list;

    const WatchedSource retirements{"https://platform.acme.test/docs/deprecations",
                                    SourceRole::reader("openai-deprecations"), 86400};
    const WatchedSource apiChangelog{"https://docs.acme.test/changelog", SourceRole::reader("stripe-api-changelog"),
                                     86400};
    // A reader id that no reader handles.
    const WatchedSource unknownReader{"https://docs.acme.test/other", SourceRole::reader("no-such-reader"), 86400};
    // Stored rows under each reader id and lifecycle key, so each case shows whether they are
    // replaced or kept.
    WatchState storedRows;
    storedRows.retirements["openai-deprecations"] = {RetirementRow{"old-model", "2025-01-01", std::nullopt,
                                                                   std::nullopt, std::nullopt, "acme"}};
    storedRows.readerEntries["stripe-api-changelog"] = {readerEntry("Old heading")};
    storedRows.readerEntries["no-such-reader"] = {readerEntry("Kept")};
    storedRows.lifecycles["python"] = {Lifecycle{"3.9", "2020-10-05", "2025-10-31", std::nullopt}};
    storedRows.lifecycles["nodejs"] = {Lifecycle{"18", "2022-04-19", "2025-04-30", "2022-10-25"}};

    // End-of-life data: an array of cycles.
    const std::string endOfLife =
        R"([{"cycle":"3.13","releaseDate":"2024-10-07","eol":"2029-10-31","latest":"3.13.1","lts":false},)"
        R"({"cycle":"3.12","releaseDate":"2023-10-02","eol":"2028-10-31","latest":"3.12.8","lts":false}])";
    // A schedule object keyed by major version.
    const std::string schedule =
        R"({"v20":{"start":"2023-04-18","lts":"2023-10-24","maintenance":"2024-10-22","end":"2026-04-30",)"
        R"("codename":"Iron"},"v22":{"start":"2024-04-24","lts":"2024-10-29","maintenance":"2025-10-21",)"
        R"("end":"2027-04-30","codename":"Jod"}})";
    // Both nodejs sources share one lifecycle key, so only the address tells schedule data from
    // end-of-life data.
    const WatchedSource python{"https://endoflife.test/api/python.json", SourceRole::lifecycle("python"), 86400};
    const WatchedSource nodeSchedule{"https://raw.acme.test/nodejs/Release/main/schedule.json",
                                     SourceRole::lifecycle("nodejs"), 86400};
    const WatchedSource nodeEndOfLife{"https://endoflife.test/api/nodejs.json", SourceRole::lifecycle("nodejs"),
                                      86400};
    // A page with no rows or entries for either reader to find.
    const std::string redesigned = "<html><body><h1>Our models</h1><p>See the new overview.</p></body></html>";

    // An empty end-of-life array keeps the old rows without marking the source failing; a schedule
    // address given end-of-life data is marked failing instead of being read the other way.
    const Case cases[] = {
        {"retirement rows replace the stored ones", retirements, deprecations, storedRows, now,
         [&](WatchState& s) { s.retirements["openai-deprecations"] = retirementRows; }},
        {"dated entries replace the stored ones", apiChangelog, changelogPage, storedRows, now,
         [&](WatchState& s) { s.readerEntries["stripe-api-changelog"] = readerEntries; }},
        {"a redesigned page keeps the stored rows and is marked failing", retirements, redesigned, storedRows, now,
         [&](WatchState& s) { s.failing[retirements.url] = "Couldn't be read as openai-deprecations"; }},
        {"a page without entries where none were stored is marked failing", apiChangelog, redesigned, {}, now,
         [&](WatchState& s) { s.failing[apiChangelog.url] = "Couldn't be read as stripe-api-changelog"; }},
        {"a reader id no reader has keeps the data and is marked failing", unknownReader, changelogPage, storedRows,
         now, [&](WatchState& s) { s.failing[unknownReader.url] = "Couldn't be read as no-such-reader"; }},
        {"end-of-life data replaces the cycles", python, endOfLife, storedRows, now,
         [&](WatchState& s) { s.lifecycles["python"] = Lifecycles::endOfLife(endOfLife); }},
        {"an empty lifecycle keeps the old rows", python, "[]", storedRows, now, [](WatchState&) {}},
        {"the node schedule is read as a schedule", nodeSchedule, schedule, storedRows, now,
         [&](WatchState& s) { s.lifecycles["nodejs"] = Lifecycles::nodeSchedule(schedule); }},
        {"a node schedule address does not fall back to end-of-life data", nodeSchedule, endOfLife, storedRows, now,
         [&](WatchState& s) { s.failing[nodeSchedule.url] = "Couldn't be read as lifecycle data"; }},
        {"other node addresses are end-of-life data", nodeEndOfLife, endOfLife, storedRows, now,
         [&](WatchState& s) { s.lifecycles["nodejs"] = Lifecycles::endOfLife(endOfLife); }},
    };
    for (const Case& one : cases) expectIngest(one);
}

// Forty entries of an Atom feed, the third with an "&" its writer never escaped: a well-formed feed up to there.
std::string atomBrokenInItsThirdEntry(const std::string& base) {
    // Forty entries, numbered from 40 down to 1. Number 38 is the third in document order, and its
    // title holds a bare ampersand, which leaves the XML ill-formed from that point on.
    std::string entries;
    for (int n = 40; n >= 1; --n) {
        const std::string id = std::to_string(n);
        const std::string title = n == 38 ? "Refunds & disputes" : "v4." + id + ".0";
        // The updated day is 1 + n % 3 (day 2 for n = 40, day 1 for 39, day 3 for 38), so the
        // entries are not in time order.
        entries += "  <entry>\n    <id>" + base + "/" + id + "</id>\n    <updated>2025-03-0" + std::to_string(1 + n % 3) +
                   "T10:00:00Z</updated>\n    <link rel=\"alternate\" type=\"text/html\" href=\"" + base + "/v4." + id +
                   ".0\"/>\n    <title>" + title + "</title>\n    <content type=\"html\">&lt;p&gt;Notes of " + title +
                   "&lt;/p&gt;</content>\n  </entry>\n";
    }
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<feed xmlns=\"http://www.w3.org/2005/Atom\" xml:lang=\"en-US\">\n"
           "  <id>" + base + "</id>\n  <title>Acme</title>\n  <updated>2025-03-03T10:00:00Z</updated>\n" + entries +
           "</feed>\n";
}

// Covers bodies that are not what a role reads, such as challenge pages, error pages, empty
// bodies, JSON and broken feeds. Each must mark the source failing and leave what was stored
// untouched.
TEST(Ingest, AnAnswerThatIsNotWhatItsRoleReadsFailsTheSourceAndKeepsWhatWasStored) {
    const std::string challenge = fixtureText("pages/challenge_page.html");
    const std::string notFound = fixtureText("pages/not_found_page.html");
    const std::string noEntries = fixtureText("feeds/no_entries.atom");
    const WatchedSource history{"https://status.hist.test/history.atom", SourceRole::history("hist"), 300};
    const WatchedSource changelog{"https://acme.test/changelog.rss", SourceRole::changelog(ServiceRef::vendor("acme")),
                                  3600};
    const WatchedSource releases{"https://github.com/acme/acme-js/releases.atom",
                                 SourceRole::sdk("acme", "npm:@acme/sdk"), 3600};
    const WatchedSource page{"https://docs.acme.test/changelog", SourceRole::reader("stripe-api-changelog"), 86400};
    const WatchedSource python{"https://endoflife.test/api/python.json", SourceRole::lifecycle("python"), 86400};
    const WatchedSource unknownReader{"https://docs.acme.test/other", SourceRole::reader("no-such-reader"), 86400};
    const std::string brokenFeed = atomBrokenInItsThirdEntry("https://github.com/acme/acme-js/releases/tag");
    // The same broken feed with tag-style ids, read under the atom status kind.
    const std::string brokenStatusPosts = atomBrokenInItsThirdEntry("tag:status.atomy.test,2025:post");

    // Something is stored for every role, so each failing case shows that it is kept.
    WatchState stored = stateWith({incident("hist:old", "hist", now - days(3), now - days(2)),
                                   incident("atomy:kept", "atomy", now - days(1))});
    // A minimal release entry stored under both the changelog address and the release address.
    ChangeEntry release;
    release.id = "npm:@acme/sdk:tag:v4.1.0";
    release.service = ServiceRef::vendor("acme");
    release.title = "@acme/sdk v4.1.0";
    stored.changes[changelog.url] = {release};
    stored.changes[releases.url] = {release};
    stored.readerEntries["stripe-api-changelog"] = {readerEntry("API version 2025-03-31.basil")};
    stored.lifecycles["python"] = {Lifecycle{"3.9", "2020-10-05", "2025-10-31", std::nullopt}};

    // Builds the change for a case that only marks the source failing with the given reading name.
    // The address and the name are captured by value, so the lambda does not depend on the source
    // it was made from.
    const auto failing = [](const WatchedSource& source, std::string what) {
        return [url = source.url, what = std::move(what)](WatchState& s) {
            s.failing[url] = "Couldn't be read as " + what;
        };
    };
    // Feeds that are the right shape but hold nothing are read, not failed: a release feed with no
    // entries empties its stored list, while a history feed with no entries and a lifecycle
    // listing no cycle change nothing.
    const Case cases[] = {
        {"a history feed answering a challenge page", history, challenge, stored, now,
         failing(history, "status history feed")},
        {"a history feed answering nothing", history, "", stored, now, failing(history, "status history feed")},
        {"a changelog answering a challenge page", changelog, challenge, stored, now, failing(changelog, "feed")},
        {"a release feed answering an error page", releases, notFound, stored, now, failing(releases, "release feed")},
        {"a release feed answering JSON", releases, R"({"error":"rate limited"})", stored, now,
         failing(releases, "release feed")},
        {"a page reader's page answering nothing", page, "", stored, now, failing(page, "stripe-api-changelog")},
        {"a page reader's page answering an error page", page, notFound, stored, now,
         failing(page, "stripe-api-changelog")},
        {"lifecycle data answering a challenge page", python, challenge, stored, now,
         failing(python, "lifecycle data")},
        {"lifecycle data answering nothing", python, "", stored, now, failing(python, "lifecycle data")},
        {"a page whose reader this build lacks", unknownReader, fixtureText("pages/stripe_api_changelog.html"), stored,
         now, failing(unknownReader, "no-such-reader")},
        // A feed broken in its third entry of forty would read as a feed of two.
        {"a history feed broken in its third entry", history, brokenFeed, stored, now,
         failing(history, "status history feed")},
        {"a changelog broken in its third entry", changelog, brokenFeed, stored, now, failing(changelog, "feed")},
        {"a release feed broken in its third entry", releases, brokenFeed, stored, now,
         failing(releases, "release feed")},
        {"a status feed broken in its third post", statusSource("atomy"), brokenStatusPosts, stored, now,
         [&](WatchState& s) {
             // Unlike the other roles, a broken status feed still replaces the status with what
             // the feed parser gives for that body, while the source is also marked failing as
             // atom.
             s.statuses["atomy"] = *StatusParser::feed("atomy", brokenStatusPosts, now);
             s.failing[statusSource("atomy").url] = "Couldn't be read as atom";
         }},
        // Of the shape the role reads, with nothing in it: read.
        {"a release feed with no entries", releases, noEntries, stored, now,
         [&](WatchState& s) { s.changes[releases.url] = {}; }},
        {"a history feed with no entries", history, noEntries, stored, now, [](WatchState&) {}},
        {"lifecycle data listing no cycle", python, "[]", stored, now, [](WatchState&) {}},
    };
    for (const Case& one : cases) expectIngest(one);

    // What the pass takes from such an answer: nothing reached back to, nothing listed.
    for (const WatchedSource& source : {history, changelog, releases, page, python}) {
        // readBody is the reading step alone. For a challenge page, each of these roles yields
        // Unreadable, and listedFrom gives nothing, so no listing exists that could close
        // anything.
        const BodyReading reading = readBody(source, catalogue(), challenge, now);
        EXPECT_TRUE(std::holds_alternative<BodyReading::Unreadable>(reading.value)) << source.url;
        EXPECT_FALSE(listedFrom(reading, now)) << source.url;
    }
    for (const WatchedSource& source : {history, changelog, releases}) {
        // A feed broken in its third entry counts as unreadable for the feed roles too, rather
        // than as a feed of two.
        const BodyReading reading = readBody(source, catalogue(), brokenFeed, now);
        EXPECT_TRUE(std::holds_alternative<BodyReading::Unreadable>(reading.value)) << source.url;
        EXPECT_FALSE(listedFrom(reading, now)) << source.url;
    }
    const BodyReading statusPosts = readBody(statusSource("atomy"), catalogue(), brokenStatusPosts, now);
    // The broken status feed's reading is not checked for Unreadable because it still carries a
    // status, but it offers no listing to close by.
    EXPECT_FALSE(listedFrom(statusPosts, now)) << "a broken status feed reaches back to nothing";
}

// Folds a summary, a history feed and a release feed, then folds the same bodies again five
// minutes later; the state must not change.
TEST(Ingest, ReadingTheSameStatusHistoryAndReleaseFeedsAgainChangesNothing) {
    const std::string summaryBody = fixtureText("status/summary.json");
    const std::string historyBody = fixtureText("status/history.atom");
    const std::string releasesBody = fixtureText("feeds/releases.atom");
    const WatchedSource history{"https://status.acme.test/history.atom", SourceRole::history("acme"), 300};
    const WatchedSource releases{"https://github.com/acme/acme-js/releases.atom", SourceRole::sdk("acme", "npm:@acme/sdk"),
                                 3600};
    const Date at = *civilDate(2024, 5, 1, 11);

    // Runs with and without a leading summary, because history entries fold differently when a
    // summary reading is stored.
    for (const bool withSummary : {true, false}) {
        std::vector<std::pair<WatchedSource, std::string>> pass{{history, historyBody}, {releases, releasesBody}};
        // The summary goes first, so the history feed sees its reading.
        if (withSummary) pass.insert(pass.begin(), {statusSource("acme"), summaryBody});
        WatchState state;
        for (const auto& [source, body] : pass) ingestBody(state, catalogue(), source, body, at);
        const WatchState once = state;
        // The second pass uses the same bodies, five minutes later.
        for (const auto& [source, body] : pass) ingestBody(state, catalogue(), source, body, at + minutes(5));

        // Equality means the later pass time neither closed, reopened nor duplicated anything.
        EXPECT_EQ(state, once) << (withSummary ? "with" : "without") << " the summary\n" << dumped(state);
        // The first pass took something in from each feed.
        EXPECT_EQ(once.changes.at(releases.url).size(), 3u);
        EXPECT_EQ(once.changes.at(releases.url)[0].version, "4.2.0");
        EXPECT_TRUE(std::any_of(once.incidents.begin(), once.incidents.end(), [](const auto& entry) {
            return entry.second.url == "https://status.acme.test/incidents/k2mv0lq8rb1t";
        }));
    }
}

// Feeds one Latin-1 byte through a changelog feed, a post status feed, a summary and a page
// reader, and expects UTF-8 text in the state.
TEST(Ingest, BodiesThatAreNotUtf8AreReadAsLatin1SoTheStateAlwaysSaves) {
    const std::string cafe = "Caf\xE9 au lait";  // Latin-1, as an old server sends it
    const WatchedSource changelog{"https://acme.test/changelog.rss", SourceRole::changelog(ServiceRef::vendor("acme")),
                                  3600};
    const WatchedSource deprecations{"https://platform.acme.test/docs/deprecations",
                                     SourceRole::reader("openai-deprecations"), 86400};
    // Declares ISO-8859-1 and carries the raw byte in both title and description.
    const std::string feed = R"(<?xml version="1.0" encoding="ISO-8859-1"?><rss version="2.0"><channel>)"
                             "<title>Acme</title><item><title>" + cafe + "</title><guid>c1</guid><description>" + cafe +
                             "</description></item></channel></rss>";
    const std::string statusPosts = R"(<?xml version="1.0" encoding="ISO-8859-1"?><rss version="2.0"><channel>)"
                                    "<title>Status</title><item><title>" + cafe +
                                    " is down</title><guid>i1</guid><pubDate>Tue, 04 Mar 2025 09:00:00 GMT</pubDate>"
                                    "</item></channel></rss>";
    const std::string summaryBody = summary(component("API", "operational"),
                                            openIncident("p1", cafe, "2025-03-04T11:00:00.000Z", "minor"));
    // The reader fixture with a Latin-1 paragraph appended after it.
    const std::string page = fixtureText("pages/openai_deprecations.html") + "<p>" + cafe + "</p>";

    WatchState state;
    ingestBody(state, catalogue(), changelog, feed, now);
    ingestBody(state, catalogue(), statusSource("rssy"), statusPosts, now);
    ingestBody(state, catalogue(), statusSource("acme"), summaryBody, now);
    ingestBody(state, catalogue(), deprecations, page, now);

    ASSERT_EQ(state.changes[changelog.url].size(), 1u);
    // The single Latin-1 byte is stored as the UTF-8 form of the same character.
    EXPECT_EQ(state.changes[changelog.url][0].title, "Caf\u00e9 au lait");
    ASSERT_EQ(state.statuses["rssy"].incidents.size(), 1u);
    EXPECT_EQ(state.statuses["rssy"].incidents[0].title, "Caf\u00e9 au lait is down");
    EXPECT_EQ(state.incidents.at("acme:p1").title, "Caf\u00e9 au lait");
    // The page still yields rows despite the appended bytes.
    EXPECT_FALSE(state.retirements["openai-deprecations"].empty());
    // The strict writer refuses any text that is not UTF-8.
    EXPECT_NO_THROW((void)encodeValue(state).dump());
}

}  // namespace
}  // namespace quillmere
