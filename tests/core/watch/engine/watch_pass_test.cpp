// Whole passes of the watch engine over a scripted client: what is fetched, read, checked, marked and handed out.

#include <algorithm>
#include <chrono>
#include <future>
#include <map>
#include <mutex>
#include <thread>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/fetch/http/http_url.hpp"
#include "core/watch/engine/endpoint_groups.hpp"
#include "core/watch/engine/notify_selection.hpp"
#include "core/watch/engine/watcher_fixture.hpp"
#include "core/watch/items/knowledge.hpp"

namespace quillmere {
namespace {

using std::chrono::hours;
using std::chrono::milliseconds;
using std::chrono::minutes;
using std::chrono::seconds;
using test_support::answer;
using test_support::failure;
using test_support::ScriptedClient;
using test_support::WatcherFixture;

const Date now = *civilDate(2026, 3, 2, 12);
const Calendar utc = Calendar::utc();

constexpr const char* summaryURL = "https://status.acme.test/api/v2/summary.json";
constexpr const char* historyURL = "https://status.acme.test/history.atom";
constexpr const char* changelogURL = "https://acme.test/changelog.atom";
constexpr const char* lifecycleURL = "https://endoflife.date/api/nodejs.json";
constexpr const char* healthURL = "https://shop.example.com/health";
const std::vector<std::string> sourceURLs = {summaryURL, historyURL, changelogURL, lifecycleURL};

const std::string incidentItem = "incident:Shop:acme:p31zjtct2jer";
const std::string runtimeItem = "deadline:runtimeEnd:Shop:Node.js 18:2025-04-30";

// A payment vendor on a hosted status page with an incident history feed and a changelog, and one runtime.
Catalogue passCatalogue() {
    Vendor acme;
    acme.id = "acme";
    acme.name = "Acme";
    acme.category = "payments";
    acme.status = StatusSource{"statuspage", summaryURL, historyURL, std::nullopt, 300, std::nullopt, std::nullopt};
    acme.changelog = FeedSource{"atom", changelogURL, std::nullopt, std::nullopt};
    Runtime node;
    node.id = "nodejs";
    node.name = "Node.js (JavaScript)";
    node.source.kind = "endoflife";
    node.source.url = lifecycleURL;
    Catalogue made;
    made.vendors = {acme};
    made.runtimes = {node};
    return made;
}

// Shop takes payments through Acme, runs on Node 18 (past its end of life), and has one domain and one endpoint.
WatchedApp shop() {
    WatchedApp app;
    app.id = "0C1D7E52-6F4B-4F4E-9A57-3B0A9C1E2D11";
    app.name = "Shop";
    UsedService acme;
    acme.service = ServiceRef::vendor("acme");
    acme.reliance = Reliance::stopsApp;
    app.stack.services = {acme};
    app.stack.runtimes = {RuntimeUse{"nodejs", "18", ".nvmrc", std::nullopt}};
    app.domains = {"shop.example.com"};
    app.endpoints = {healthURL};
    return app;
}

// The hosted status page's summary while the API is down.
const std::string summaryWithOutage = R"({"page":{"id":"y2j98763l56x","name":"Acme","url":"https://status.acme.test",)"
    R"("time_zone":"Etc/UTC","updated_at":"2026-03-02T11:40:12.118Z"},"components":[{"id":"b13yz5g2cw10","name":"API",)"
    R"("status":"major_outage","created_at":"2019-03-14T22:09:55.287Z","updated_at":"2026-03-02T11:05:12.422Z",)"
    R"("position":1,"description":null,"showcase":true,"start_date":null,"group_id":null,"page_id":"y2j98763l56x",)"
    R"("group":false,"only_show_if_degraded":false}],"incidents":[{"id":"p31zjtct2jer","name":"Elevated error rates )"
    R"(on the API","status":"investigating","created_at":"2026-03-02T11:05:12.422Z","updated_at":)"
    R"("2026-03-02T11:40:12.108Z","monitoring_at":null,"resolved_at":null,"impact":"major","shortlink":)"
    R"("https://stspg.io/acme-p31z","started_at":"2026-03-02T11:04:00.000Z","page_id":"y2j98763l56x",)"
    R"("incident_updates":[{"id":"x9q0k4l1m2n3","status":"investigating","body":"We are investigating elevated )"
    R"(error rates on the API.","incident_id":"p31zjtct2jer","created_at":"2026-03-02T11:05:12.422Z","updated_at":)"
    R"("2026-03-02T11:05:12.422Z","display_at":"2026-03-02T11:05:12.422Z","affected_components":[{"code":)"
    R"("b13yz5g2cw10","name":"API","old_status":"operational","new_status":"major_outage"}],)"
    R"("deliver_notifications":true}],"components":[{"id":"b13yz5g2cw10","name":"API","status":"major_outage",)"
    R"("created_at":"2019-03-14T22:09:55.287Z","updated_at":"2026-03-02T11:05:12.422Z","position":1,"description":)"
    R"(null,"showcase":true,"start_date":null,"group_id":null,"page_id":"y2j98763l56x","group":false,)"
    R"("only_show_if_degraded":false}]}],"scheduled_maintenances":[],"status":{"indicator":"major","description":)"
    R"("Partial System Outage"}})";

// The incident history feed, with one incident that started at 03:10 and was resolved at 04:20 UTC.
const std::string historyWithNightIncident =
    R"(<?xml version="1.0" encoding="UTF-8"?>
<feed xml:lang="en-US" xmlns="http://www.w3.org/2005/Atom">
  <id>tag:status.acme.test,2005:/history</id>
  <link rel="alternate" type="text/html" href="https://status.acme.test"/>
  <link rel="self" type="application/atom+xml" href="https://status.acme.test/history.atom"/>
  <title>Acme Status - Incident History</title>
  <updated>2026-03-02T04:20:41Z</updated>
  <author><name>Acme</name></author>
  <entry>
    <id>tag:status.acme.test,2005:Incident/20114733</id>
    <published>2026-03-02T04:20:41Z</published>
    <updated>2026-03-02T04:20:41Z</updated>
    <link rel="alternate" type="text/html" href="https://status.acme.test/incidents/k2mv0lq8rb1t"/>
    <title>Delayed webhook deliveries</title>
    <content type="html">&lt;p&gt;&lt;small&gt;Mar &lt;var data-var='date'&gt;2&lt;/var&gt;, &lt;var data-var='time'&gt;04:20&lt;/var&gt; UTC&lt;/small&gt;&lt;br&gt;&lt;strong&gt;Resolved&lt;/strong&gt; - Webhooks are delivered on time again.&lt;/p&gt;&lt;p&gt;&lt;small&gt;Mar &lt;var data-var='date'&gt;2&lt;/var&gt;, &lt;var data-var='time'&gt;03:10&lt;/var&gt; UTC&lt;/small&gt;&lt;br&gt;&lt;strong&gt;Investigating&lt;/strong&gt; - Webhook deliveries are delayed.&lt;/p&gt;&lt;p&gt;This incident affected: Webhooks.&lt;/p&gt;</content>
  </entry>
</feed>)";

const std::string emptyHistory = R"(<?xml version="1.0" encoding="UTF-8"?>
<feed xml:lang="en-US" xmlns="http://www.w3.org/2005/Atom">
  <id>tag:status.acme.test,2005:/history</id>
  <title>Acme Status - Incident History</title>
  <updated>2026-02-11T09:00:00Z</updated>
</feed>)";

const std::string changelog = R"(<?xml version="1.0" encoding="UTF-8"?>
<feed xmlns="http://www.w3.org/2005/Atom">
  <title>Acme changelog</title>
  <id>https://acme.test/changelog</id>
  <updated>2026-02-26T16:00:00Z</updated>
  <entry>
    <title>Payment links accept custom fields</title>
    <id>https://acme.test/changelog/payment-links-custom-fields</id>
    <link href="https://acme.test/changelog/payment-links-custom-fields"/>
    <updated>2026-02-26T16:00:00Z</updated>
    <content type="html">&lt;p&gt;Payment links can collect up to three custom fields.&lt;/p&gt;</content>
  </entry>
</feed>)";

const std::string nodeLifecycles =
    R"([{"cycle":"20","releaseDate":"2023-04-18","eol":"2026-04-30","latest":"20.19.0","latestReleaseDate":)"
    R"("2025-03-13","lts":"2023-10-24","support":"2024-10-22","extendedSupport":false},{"cycle":"18",)"
    R"("releaseDate":"2022-04-19","eol":"2025-04-30","latest":"18.20.8","latestReleaseDate":"2025-03-27",)"
    R"("lts":"2022-10-25","support":"2023-10-18","extendedSupport":false}])";

HTTPResult fresh(const std::string& body, const std::string& etag) {
    return answer(200, {{"content-type", "application/json"}, {"etag", "\"" + etag + "\""}}, body);
}

// Every source answers with its body (and a validator) first and 304 after that; the endpoint fails with 503.
void scriptBodies(ScriptedClient& client, const std::string& history = emptyHistory) {
    client.script(summaryURL, {fresh(summaryWithOutage, "s1"), answer(304)});
    client.script(historyURL, {fresh(history, "h1"), answer(304)});
    client.script(changelogURL, {fresh(changelog, "c1"), answer(304)});
    client.script(lifecycleURL, {fresh(nodeLifecycles, "l1"), answer(304)});
    client.script(healthURL, {answer(503)});
}

void scriptEverySource(ScriptedClient& client, const HTTPResult& result) {
    for (const auto& url : sourceURLs) client.script(url, {result});
    client.script(healthURL, {answer(200)});
}

struct PassOptions {
    std::optional<DateInterval> slept;
    bool force = false;
    bool quiet = false;
};
const PassOptions forced{std::nullopt, true, false};
const PassOptions quietHours{std::nullopt, false, true};
PassOptions afterSleep(DateInterval slept) { return {slept, false, false}; }

TickReport pass(WatcherFixture& engine, Date at, PassOptions options = {}, std::vector<WatchedApp> apps = {shop()}) {
    return engine.watcher.tick(apps, at, options.slept, options.force, options.quiet, {}, utc);
}

std::vector<std::string> idsOf(const std::vector<AttentionItem>& items) {
    std::vector<std::string> ids;
    for (const auto& item : items) ids.push_back(item.id);
    return ids;
}

bool requested(const ScriptedClient& client, std::string_view prefix, ScriptedClient::Method method) {
    const auto requests = client.requests();
    return std::any_of(requests.begin(), requests.end(), [&](const ScriptedClient::Request& request) {
        return request.method == method && request.url.starts_with(prefix);
    });
}

bool readADomain(const ScriptedClient& client) {
    return requested(client, "https://dns.google/", ScriptedClient::Method::get);
}

bool checkedTheEndpoint(const ScriptedClient& client) {
    return requested(client, healthURL, ScriptedClient::Method::head);
}

// A state as earlier passes left it: Node 18's lifecycle is known, so its end of life is an act-now deadline.
WatchState knowingNodeLifecycles() {
    WatchState state;
    state.lifecycles["nodejs"] = {Lifecycle{"18", "2022-04-19", "2025-04-30", "2022-10-25"}};
    return state;
}

TEST(WatchPass, FirstPassReadsEverySourceAndHandsOutEachActNowItemOnce) {
    WatcherFixture engine(passCatalogue());
    scriptBodies(*engine.client);

    const TickReport first = pass(engine, now);
    EXPECT_EQ(first.fetched, 4);
    EXPECT_EQ(first.changed, 4);
    EXPECT_EQ(first.failed, 0);
    EXPECT_FALSE(first.offline);
    // The outage is judged affecting Shop because the endpoint checked in the same pass failed.
    EXPECT_EQ(idsOf(first.notify), (std::vector<std::string>{incidentItem, runtimeItem}));
    EXPECT_FALSE(first.caughtUp);

    const WatchState state = engine.watcher.state();
    EXPECT_TRUE(state.incidents.contains("acme:p31zjtct2jer"));
    EXPECT_EQ(state.changes.at(changelogURL).size(), 1u);
    EXPECT_EQ(state.domains.at("shop.example.com").readAt, now);
    EXPECT_EQ(state.checks.at(healthURL).back().status, 503);
    EXPECT_EQ(state.notified, (std::set<std::string>{incidentItem, runtimeItem}));
    EXPECT_EQ(state.lastGood, now);
    EXPECT_EQ(state.lastTick, now);
    EXPECT_FALSE(state.offline);

    // Ten minutes on, forced, every source answers 304: nothing changed and nothing is handed out again.
    const Date later = movedBy(now, minutes{10});
    const TickReport second = pass(engine, later, forced);
    EXPECT_EQ(second.fetched, 4);
    EXPECT_EQ(second.changed, 0);
    EXPECT_EQ(second.failed, 0);
    EXPECT_TRUE(second.notify.empty());
    EXPECT_EQ(engine.watcher.state().lastGood, later);
}

TEST(WatchPass, BytesCountOnTheDaysOfTheCalendarThePassWasGiven) {
    // The engine was built in UTC; the user's zone is read afresh for every pass.
    const struct {
        const char* zone;
        Date at;
        const char* day;
    } cases[] = {
        {"Asia/Tokyo", *civilDate(2026, 3, 2, 23), "2026-03-03"},          // 08:00 on 3 March in Tokyo
        {"America/Los_Angeles", *civilDate(2026, 3, 2, 3), "2026-03-01"},  // 19:00 on 1 March in Los Angeles
        {"UTC", *civilDate(2026, 3, 2, 23), "2026-03-02"},
    };
    for (const auto& [zone, at, day] : cases) {
        SCOPED_TRACE(zone);
        WatcherFixture engine(passCatalogue());
        scriptBodies(*engine.client);
        const Calendar local = *Calendar::inZone(zone);
        engine.watcher.tick({shop()}, at, std::nullopt, false, false, {}, local);
        const BytesByDay afterPass = engine.watcher.bytesByDay();
        ASSERT_EQ(afterPass.size(), 1u) << "every byte of the pass lands on one day";
        EXPECT_EQ(afterPass.begin()->first, day);
        EXPECT_GT(afterPass.begin()->second, 0);

        // Bytes read outside the pass afterwards (the connections) count in the same zone.
        engine.watcher.addBytes(5, at);
        EXPECT_EQ(engine.watcher.bytesByDay().at(day), afterPass.begin()->second + 5);
    }
}

TEST(Watcher, BytesCountOnTheDaysOfTheCalendarLastSet) {
    WatcherFixture engine;
    const Date lateEvening = *civilDate(2026, 3, 2, 23);
    engine.watcher.addBytes(3, lateEvening);
    engine.watcher.setCalendar(*Calendar::inZone("Asia/Tokyo"));
    engine.watcher.addBytes(5, lateEvening);
    EXPECT_EQ(engine.watcher.bytesByDay(), (BytesByDay{{"2026-03-02", 3}, {"2026-03-03", 5}}))
        << "days counted before the change keep their totals";
}

TEST(WatchPass, FetchesOnlyDueSourcesUnlessForced) {
    WatcherFixture engine(passCatalogue());
    scriptBodies(*engine.client);
    pass(engine, now);
    const auto requestsAfterFirst = engine.client->requests().size();

    // A minute on nothing is due (the status page is polled every 5 minutes); the endpoint and domain are recent.
    const TickReport quietMinute = pass(engine, movedBy(now, minutes{1}));
    EXPECT_EQ(quietMinute.fetched, 0);
    EXPECT_EQ(engine.client->requests().size(), requestsAfterFirst);
    EXPECT_EQ(engine.watcher.state().lastGood, now);
    EXPECT_EQ(engine.watcher.state().lastTick, movedBy(now, minutes{1}));

    // Six minutes on the status page and its history are due again; with a status floor of 10 minutes they are not.
    EXPECT_EQ(pass(engine, movedBy(now, minutes{6})).fetched, 2);
    engine.watcher.setFloors(600, 0);
    EXPECT_EQ(pass(engine, movedBy(now, minutes{12})).fetched, 0);
    EXPECT_EQ(pass(engine, movedBy(now, minutes{12}), forced).fetched, 4);
}

TEST(WatchPass, ASourceIsListedAsFailingFromItsThirdFailureInARowUntilItAnswers) {
    WatcherFixture engine(passCatalogue());
    scriptBodies(*engine.client);
    engine.client->script(changelogURL, {answer(503), answer(503), answer(503), answer(304)});

    std::vector<std::optional<std::string>> listed;
    for (int hour = 0; hour < 4; ++hour) {
        const TickReport report = pass(engine, movedBy(now, hours{hour}), forced);
        EXPECT_EQ(report.failed, hour < 3 ? 1 : 0) << "pass " << hour;
        EXPECT_FALSE(report.offline);
        const auto failing = engine.watcher.state().failing;
        const auto found = failing.find(changelogURL);
        listed.push_back(found == failing.end() ? std::nullopt : std::optional(found->second));
    }
    EXPECT_EQ(listed, (std::vector<std::optional<std::string>>{std::nullopt, std::nullopt, "HTTP 503", std::nullopt}));
}

TEST(WatchPass, APassInWhichNoServerAnsweredIsOffline) {
    struct Case {
        const char* name;
        HTTPResult answer;
        bool offline;
    };
    const std::vector<Case> cases = {
        {"no network", failure(TransportErrorKind::offline, -1009), true},
        {"connection lost", failure(TransportErrorKind::connectionLost, -1005), true},
        {"service unavailable", answer(503), false},
        {"too many requests", answer(429, {{"retry-after", "120"}}), false},
        {"timed out everywhere", failure(TransportErrorKind::timedOut, -1001), true},
        {"no host found anywhere", failure(TransportErrorKind::hostNotFound, 6), true},
    };
    const DateInterval slept{movedBy(now, hours{-9}), movedBy(now, minutes{-1})};
    for (const auto& [name, result, offline] : cases) {
        WatcherFixture engine(passCatalogue(), knowingNodeLifecycles());
        scriptEverySource(*engine.client, result);

        const TickReport report = pass(engine, now, afterSleep(slept));
        EXPECT_EQ(report.fetched, 4) << name;
        EXPECT_EQ(report.failed, 4) << name;
        EXPECT_EQ(report.offline, offline) << name;
        EXPECT_EQ(engine.watcher.state().offline, offline) << name;
        // An offline pass reads no domain, checks no endpoint, hands out nothing and says nothing about the sleep;
        // a pass whose vendors answer with errors does all of that.
        EXPECT_EQ(readADomain(*engine.client), !offline) << name;
        EXPECT_EQ(checkedTheEndpoint(*engine.client), !offline) << name;
        EXPECT_EQ(idsOf(report.notify), offline ? std::vector<std::string>{} : std::vector{runtimeItem}) << name;
        EXPECT_EQ(report.caughtUp.has_value(), !offline) << name;
        // Only a pass in which some source answered is the last good one: servers answering with errors read
        // nothing.
        EXPECT_EQ(engine.watcher.state().lastGood, std::nullopt) << name;
        // Every vendor answered with an error: nothing was read, so nothing was caught up.
        if (!offline) {
            EXPECT_EQ(*report.caughtUp, "Your computer slept for 8 h 59 min. Nothing could be read since.") << name;
        }
        EXPECT_EQ(engine.watcher.state().lastTick, now) << name;
    }
}

TEST(WatchPass, APassWhoseEveryAnswerDidNotReadMovesNoLastReadAndCatchesNothingUp) {
    // What a bot shield answers in place of every page, with status 200.
    const std::string challenge =
        "<!DOCTYPE html><html lang=\"en-US\"><head><title>Just a moment...</title><meta http-equiv=\"refresh\" "
        "content=\"390\"></head><body><div class=\"main-wrapper\" role=\"main\"><div class=\"main-content\">"
        "<h1 class=\"zone-name-title h1\">status.acme.test</h1><h2 class=\"h2\">Checking if the site connection is "
        "secure</h2><noscript><div class=\"h2\"><span id=\"challenge-error-text\">Enable JavaScript and cookies to "
        "continue</span></div></noscript></div></div><script>(function(){window._cf_chl_opt={cvId: '3'};}());"
        "</script></body></html>";
    const std::string badGateway = "<html><head><title>502 Bad Gateway</title></head><body><center><h1>502 Bad "
                                   "Gateway</h1></center><hr><center>nginx</center></body></html>";
    const std::string none;
    const DateInterval slept{movedBy(now, minutes{1}), movedBy(now, hours{2})};
    const Date woken = slept.end;
    for (const std::string* body : {&challenge, &badGateway, &none}) {
        SCOPED_TRACE(*body);
        WatcherFixture engine(passCatalogue());
        scriptBodies(*engine.client);
        pass(engine, now);
        ASSERT_EQ(engine.watcher.state().lastGood, now);

        for (const auto& url : sourceURLs) engine.client->script(url, {fresh(*body, "after-the-wake")});
        const TickReport report = pass(engine, woken, {slept, true, false});
        EXPECT_EQ(report.fetched, 4);
        EXPECT_EQ(report.failed, 0);
        EXPECT_FALSE(report.offline);

        const WatchState state = engine.watcher.state();
        for (const auto& url : sourceURLs) {
            ASSERT_TRUE(state.failing.contains(url)) << url;
            EXPECT_TRUE(state.failing.at(url).starts_with("Couldn't be read as ")) << url;
        }
        // Every source answered, none with anything that read: the last read is the pass before the sleep.
        EXPECT_EQ(state.lastGood, now);
        EXPECT_EQ(Knowledge::lastRead(state, woken), now);
        EXPECT_FALSE(report.sleepCaughtUp);
        EXPECT_EQ(report.caughtUp, "Your computer slept for 1 h 59 min. Nothing could be read since.");
    }
}

TEST(WatchPass, AfterAnHourWithoutNetworkTheFirstPassWithAnAnswerIsOnlineAndReadsDomainsAndEndpointsAgain) {
    struct Case {
        const char* name;
        HTTPResult failing;
        // The longest wait after the network is back before a source is due: none when the outage held nothing
        // against the sources, else the status page's poll.
        int longestWaitMinutes;
    };
    const Case cases[] = {
        {"no network", failure(TransportErrorKind::offline, -1009), 0},
        {"no host found", failure(TransportErrorKind::hostNotFound, 6), 5},
    };
    for (const auto& [name, failing, longestWait] : cases) {
        SCOPED_TRACE(name);
        WatcherFixture engine(passCatalogue(), knowingNodeLifecycles());
        for (const auto& url : sourceURLs) engine.client->script(url, {failing});
        engine.client->script(healthURL, {failing});

        Date at = now;
        for (; at < movedBy(now, hours{1}); at = movedBy(at, minutes{1})) {
            const TickReport report = pass(engine, at);
            if (report.fetched > 0) {
                EXPECT_TRUE(report.offline) << "at minute " << (at - now) / minutes{1};
            }
        }
        EXPECT_TRUE(engine.watcher.state().offline);
        EXPECT_FALSE(readADomain(*engine.client));
        EXPECT_FALSE(checkedTheEndpoint(*engine.client));
        // The outage counts against no source: none is listed as failing, none backs off.
        EXPECT_TRUE(engine.watcher.state().failing.empty());
        for (const auto& [url, record] : engine.watcher.sourceStates()) {
            EXPECT_EQ(record.failures, 0) << url;
            EXPECT_EQ(record.notBefore, std::nullopt) << url;
        }

        scriptBodies(*engine.client);
        const Date back = at;
        TickReport report;
        while ((report = pass(engine, at)).fetched == 0 && at < movedBy(back, hours{1})) at = movedBy(at, minutes{1});
        EXPECT_LE(at - back, minutes{longestWait});
        EXPECT_FALSE(report.offline);
        EXPECT_FALSE(engine.watcher.state().offline);
        EXPECT_EQ(engine.watcher.state().lastGood, at);
        EXPECT_TRUE(readADomain(*engine.client));
        EXPECT_TRUE(checkedTheEndpoint(*engine.client));
        EXPECT_EQ(idsOf(report.notify), (std::vector<std::string>{incidentItem, runtimeItem}));
    }
}

TEST(WatchPass, WhenNoStatusSourceCouldBeReadTheAnswerNeverSaysRunningNormally) {
    // Shop without its runtime and domain, so that nothing needs the user and the answer's detail is the quiet line.
    const std::string quietSummary =
        R"({"page":{"id":"y2j98763l56x","name":"Acme","url":"https://status.acme.test","time_zone":"Etc/UTC",)"
        R"("updated_at":"2026-03-02T11:40:12.118Z"},"components":[{"id":"b13yz5g2cw10","name":"API","status":)"
        R"("operational","created_at":"2019-03-14T22:09:55.287Z","updated_at":"2026-03-02T11:05:12.422Z",)"
        R"("position":1,"description":null,"showcase":true,"start_date":null,"group_id":null,"page_id":)"
        R"("y2j98763l56x","group":false,"only_show_if_degraded":false}],"incidents":[],"scheduled_maintenances":[],)"
        R"("status":{"indicator":"none","description":"All Systems Operational"}})";
    WatchedApp quietShop = shop();
    quietShop.stack.runtimes.clear();
    quietShop.domains.clear();
    struct Case {
        const char* name;
        std::vector<HTTPResult> summary;
        HTTPResult others;
        bool offline;
        Answer answer;
    };
    // With none of its services read, nothing is said to need the user: the headline says what isn't known.
    const Case cases[] = {
        {"404s and hosts not found", {answer(404)}, failure(TransportErrorKind::hostNotFound, 6), false,
         {"Couldn't be checked: Quillmere can't read your service's status page now.", std::nullopt}},
        // Asked only while the machine was offline: never read, and nothing held against the page.
        {"every host not found", {failure(TransportErrorKind::hostNotFound, 6)},
         failure(TransportErrorKind::hostNotFound, 6), true,
         {"Not checked yet: Quillmere hasn't reached your service.", std::nullopt}},
        {"a summary read once, failing since", {fresh(quietSummary, "s1"), answer(404)}, answer(404), false,
         {"Couldn't be checked: Quillmere can't read your service's status page now.", std::nullopt}},
        {"every source answering", {fresh(quietSummary, "s1"), answer(304)}, answer(304), false,
         {"Nothing needs you.", "The one service your apps use is running normally."}},
    };
    for (const auto& one : cases) {
        SCOPED_TRACE(one.name);
        WatcherFixture engine(passCatalogue());
        engine.client->script(summaryURL, one.summary);
        for (const auto& url : {historyURL, changelogURL, lifecycleURL}) engine.client->script(url, {one.others});
        engine.client->script(healthURL, {answer(200)});

        TickReport report;
        for (int hour = 0; hour < 4; ++hour) report = pass(engine, movedBy(now, hours{hour}), forced, {quietShop});
        EXPECT_EQ(report.offline, one.offline);

        const Overview overview = engine.watcher.overview({quietShop}, {}, movedBy(now, hours{3}), 14, utc);
        EXPECT_EQ(overview.answer, one.answer);
    }
}

TEST(WatchPass, APassWithoutAnswersKeepsTheOfflineFlagItFound) {
    for (const bool wasOffline : {false, true}) {
        WatchState state = knowingNodeLifecycles();
        state.offline = wasOffline;
        state.lastGood = movedBy(now, hours{-1});
        WatcherFixture engine(passCatalogue(), state);

        const TickReport report = pass(engine, now, {}, {});
        EXPECT_EQ(report.fetched, 0);
        EXPECT_EQ(report.offline, wasOffline);
        EXPECT_EQ(engine.watcher.state().offline, wasOffline);
        EXPECT_EQ(engine.watcher.state().lastGood, movedBy(now, hours{-1}));
        EXPECT_EQ(engine.watcher.state().lastTick, now);
        EXPECT_TRUE(engine.client->requests().empty());
    }
}

TEST(WatchPass, QuietHoursHandOutOnlyIncidentsAndKeepTheRestForLater) {
    WatcherFixture engine(passCatalogue());
    scriptBodies(*engine.client);

    const TickReport quiet = pass(engine, now, quietHours);
    EXPECT_EQ(idsOf(quiet.notify), std::vector{incidentItem});
    EXPECT_EQ(engine.watcher.state().notified, std::set{incidentItem});

    const TickReport morning = pass(engine, movedBy(now, minutes{1}));
    EXPECT_EQ(idsOf(morning.notify), std::vector{runtimeItem});
}

TEST(WatchPass, AnItemTakenOffTheNotifiedRecordIsHandedOutByTheNextPassOnly) {
    WatcherFixture engine(passCatalogue());
    scriptBodies(*engine.client);
    ASSERT_EQ(idsOf(pass(engine, now).notify), (std::vector<std::string>{incidentItem, runtimeItem}));

    // No notification server took the incident's notification; an id never recorded changes nothing.
    engine.watcher.forgetNotified({incidentItem, "change:Shop:never-handed-out"});
    EXPECT_EQ(engine.watcher.state().notified, std::set{runtimeItem});

    EXPECT_EQ(idsOf(pass(engine, movedBy(now, minutes{10}), forced).notify), std::vector{incidentItem});
    EXPECT_EQ(engine.watcher.state().notified, (std::set<std::string>{incidentItem, runtimeItem}));
    EXPECT_TRUE(pass(engine, movedBy(now, minutes{20}), forced).notify.empty());
}

TEST(WatchPass, PicksFromAnOverviewOfWhatTheStateHoldsAfterEveryChange) {
    WatcherFixture engine(passCatalogue());
    scriptBodies(*engine.client);
    ASSERT_EQ(idsOf(pass(engine, now).notify), (std::vector<std::string>{incidentItem, runtimeItem}));
    // Nothing changed: nothing new.
    EXPECT_TRUE(pass(engine, movedBy(now, minutes{10}), forced).notify.empty());

    // A new incident read from a changed summary is handed out.
    std::string secondOutage = summaryWithOutage;
    for (auto at = secondOutage.find("p31zjtct2jer"); at != std::string::npos; at = secondOutage.find("p31zjtct2jer"))
        secondOutage.replace(at, 12, "q42akudu3kfs");
    engine.client->script(summaryURL, {fresh(secondOutage, "s2"), answer(304)});
    EXPECT_EQ(idsOf(pass(engine, movedBy(now, minutes{20}), forced).notify),
              std::vector<std::string>{"incident:Shop:acme:q42akudu3kfs"});

    // A second app on the same services has its own items.
    WatchedApp till = shop();
    till.id = "5D1C0B0E-1E71-4D43-8A45-6A3B7B9F2C10";
    till.name = "Till";
    till.endpoints.clear();
    till.domains.clear();
    const TickReport withTill = pass(engine, movedBy(now, minutes{30}), forced, {shop(), till});
    const auto tillIDs = idsOf(withTill.notify);
    EXPECT_NE(std::ranges::find(tillIDs, "deadline:runtimeEnd:Till:Node.js 18:2025-04-30"), tillIDs.end())
        << ::testing::PrintToString(tillIDs);

    // Whatever passes reused, the last one picked from the overview the state gives now.
    const Overview fresh = engine.watcher.overview({shop(), till}, {}, movedBy(now, minutes{40}), 14, utc);
    WatchState state = engine.watcher.state();
    for (const auto& item : fresh.items) state.notified.erase(item.id);
    engine.watcher.replaceState(state);
    const TickReport again = pass(engine, movedBy(now, minutes{40}), forced, {shop(), till});
    std::set<std::string> noneNotified;
    const auto expected = selectNotify(fresh.items, noneNotified, state.whileAsleep, false, movedBy(now, minutes{40}));
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(idsOf(again.notify), idsOf(expected));
}

TEST(WatchPass, AnIncidentThatCameAndWentDuringSleepIsMarkedAndNotHandedOut) {
    // The same night incident is known to one engine before the pass and new to the other.
    Incident known;
    known.id = "acme:k2mv0lq8rb1t";
    known.vendor = "acme";
    known.title = "Delayed webhook deliveries";
    known.impact = Impact::minor;
    known.started = *civilDate(2026, 3, 2, 3, 10);
    known.resolved = *civilDate(2026, 3, 2, 4, 20);
    known.updated = *known.resolved;
    known.components = {"Webhooks"};
    WatchState knowing;
    knowing.incidents.emplace(known.id, known);
    const DateInterval slept{*civilDate(2026, 3, 2, 2), *civilDate(2026, 3, 2, 9)};

    for (const bool knownBefore : {false, true}) {
        WatcherFixture engine(passCatalogue(), knownBefore ? knowing : WatchState{});
        scriptBodies(*engine.client, historyWithNightIncident);

        const TickReport report = pass(engine, now, afterSleep(slept));
        const WatchState state = engine.watcher.state();
        ASSERT_TRUE(state.incidents.contains("acme:k2mv0lq8rb1t")) << knownBefore;
        EXPECT_EQ(state.whileAsleep.contains("acme:k2mv0lq8rb1t"), !knownBefore);
        EXPECT_EQ(idsOf(report.notify), (std::vector<std::string>{incidentItem, runtimeItem})) << knownBefore;
        EXPECT_EQ(report.caughtUp, "Your computer slept for 7 h 0 min. Caught up: 2 new things need you.");
    }
}

// An app whose endpoints are the given addresses.
WatchedApp watchingEndpoints(std::vector<std::string> endpoints) {
    WatchedApp app;
    app.id = "7A3C2B1D-0E9F-4A8B-9C7D-6E5F4A3B2C1D";
    app.name = "Fleet";
    app.endpoints = std::move(endpoints);
    return app;
}

TEST(WatchPass, EachEndpointCheckIsStampedWithTheTimeItStarted) {
    // One host: its checks run one after another, each stalling until the client's 25-second time-out.
    const std::vector<std::string> endpoints = {"https://api.fleet.test/a", "https://api.fleet.test/b",
                                                "https://API.fleet.test/c"};
    WatcherFixture engine;
    for (const auto& endpoint : endpoints) engine.client->script(endpoint, {failure(TransportErrorKind::timedOut)});
    engine.client->onRequest([&](const std::string&) { engine.steady->advance(seconds{25}); });

    pass(engine, now, forced, {watchingEndpoints(endpoints)});

    const auto checks = engine.watcher.state().checks;
    const std::vector<Date> expected = {now, now + seconds{25}, now + seconds{50}};
    for (std::size_t index = 0; index < endpoints.size(); ++index) {
        ASSERT_EQ(checks.at(endpoints[index]).size(), 1u) << endpoints[index];
        EXPECT_EQ(checks.at(endpoints[index])[0].at, expected[index]) << endpoints[index];
        EXPECT_FALSE(checks.at(endpoints[index])[0].ok);
        EXPECT_EQ(checks.at(endpoints[index])[0].milliseconds, 25'000);
    }
}

TEST(WatchPass, EndpointsOfDifferentHostsAreCheckedSideBySideAtMostFourAtOnceAndOneAtATimePerHost) {
    // Ten stalled hosts and a second endpoint on the first: every request waits until four are open (or five
    // seconds pass) before it times out.
    std::vector<std::string> endpoints;
    for (int host = 0; host < 10; ++host) endpoints.push_back("https://h" + std::to_string(host) + ".fleet.test/up");
    endpoints.push_back("https://h0.fleet.test/ready");
    WatcherFixture engine;
    for (const auto& endpoint : endpoints) engine.client->script(endpoint, {failure(TransportErrorKind::timedOut)});
    engine.client->holdUntilOpen(4, std::chrono::seconds(5));
    std::mutex lock;
    std::map<std::string, int> openPerHost;
    int mostPerHost = 0;
    engine.client->onRequest([&](const std::string& url) {
        const std::string host = httpOrigin(url)->host;
        {
            const std::lock_guard guard(lock);
            mostPerHost = std::max(mostPerHost, ++openPerHost[host]);
        }
        std::this_thread::sleep_for(milliseconds{2});
        const std::lock_guard guard(lock);
        --openPerHost[host];
    });

    pass(engine, now, forced, {watchingEndpoints(endpoints)});

    EXPECT_EQ(engine.client->maxOpen(), 4);
    EXPECT_EQ(mostPerHost, 1);
    EXPECT_EQ(engine.client->requests().size(), endpoints.size());
    for (const auto& endpoint : endpoints) EXPECT_EQ(engine.watcher.state().checks.at(endpoint).size(), 1u) << endpoint;
}

TEST(WatchPass, StoppingDuringStalledEndpointChecksKeepsWhatWasReadAndReturns) {
    std::vector<std::string> endpoints;
    for (int host = 0; host < 10; ++host) endpoints.push_back("https://h" + std::to_string(host) + ".fleet.test/up");
    WatchedApp app = shop();
    app.domains.clear();
    app.endpoints = endpoints;
    WatcherFixture engine(passCatalogue());
    scriptBodies(*engine.client);
    engine.client->stallUntilStopped([](const std::string& url) { return url.find(".fleet.test/") != std::string::npos; });

    auto passing = std::async(std::launch::async, [&] { return pass(engine, now, forced, {app}); });
    for (int waited = 0; engine.client->inFlight() < 4 && waited < 30'000; ++waited) {
        std::this_thread::sleep_for(milliseconds{1});
    }
    ASSERT_EQ(engine.client->inFlight(), 4);
    engine.watcher.stop();
    ASSERT_EQ(passing.wait_for(seconds{30}), std::future_status::ready);
    const TickReport report = passing.get();

    const WatchState state = engine.watcher.state();
    EXPECT_EQ(report.fetched, 4);
    EXPECT_FALSE(report.offline);
    EXPECT_TRUE(report.notify.empty());
    EXPECT_TRUE(state.incidents.contains("acme:p31zjtct2jer"));  // read before the stop
    EXPECT_TRUE(state.checks.empty());                      // a stopped check says nothing about its endpoint
    EXPECT_EQ(state.lastTick, now);
    EXPECT_EQ(engine.client->requests().size(), 4u + 4u);   // the sources, then no endpoint after the first four
    EXPECT_TRUE(engine.watcher.stopped());
}

TEST(EndpointGroups, GroupsEndpointsByHostInTheOrderHostsAppear) {
    const auto a = watchingEndpoints({"https://a.test/x", "https://b.test/", "not an address"});
    const auto b = watchingEndpoints({"https://A.test/y", "ftp://c.test/", "https://a.test/x"});

    EXPECT_EQ(endpointsByHost({a, b}), (std::vector<std::vector<std::string>>{
                                           {"https://a.test/x", "https://A.test/y", "https://a.test/x"},
                                           {"https://b.test/"},
                                           {"not an address", "ftp://c.test/"}}));
    EXPECT_TRUE(endpointsByHost({}).empty());
}

TEST(WatchPass, RereadsADomainAfterMoreThanADayAndChecksAnEndpointAfter299Seconds) {
    struct Case {
        const char* name;
        milliseconds domainAge;
        std::optional<seconds> checkAge;
        bool force;
        bool readsDomain;
        bool checksEndpoint;
    };
    const std::vector<Case> cases = {
        {"a day and 298 s", seconds{86'400}, seconds{298}, false, false, false},
        {"a day and a half second, 299 s", milliseconds{86'400'500}, seconds{299}, false, true, true},
        {"no check yet", seconds{60}, std::nullopt, false, false, true},
        {"forced", seconds{60}, seconds{60}, true, true, true},
    };
    WatchedApp site;
    site.id = "5E0F1A2B-3C4D-4E5F-8A9B-0C1D2E3F4A5B";
    site.name = "Site";
    site.domains = {"shop.example.com"};
    site.endpoints = {healthURL};
    for (const auto& [name, domainAge, checkAge, force, readsDomain, checksEndpoint] : cases) {
        WatchState state;
        state.domains["shop.example.com"].host = "shop.example.com";
        state.domains["shop.example.com"].readAt = movedBy(now, -domainAge);
        if (checkAge) state.checks[healthURL] = {CheckResult{movedBy(now, -*checkAge), true, 200, 80, {}, {}}};
        WatcherFixture engine(passCatalogue(), state);
        engine.client->script(healthURL, {answer(200)});

        pass(engine, now, PassOptions{std::nullopt, force, false}, {site});
        EXPECT_EQ(readADomain(*engine.client), readsDomain) << name;
        EXPECT_EQ(checkedTheEndpoint(*engine.client), checksEndpoint) << name;
        EXPECT_EQ(engine.watcher.state().domains.at("shop.example.com").readAt,
                  readsDomain ? now : movedBy(now, -domainAge))
            << name;
    }
}

TEST(WatchPass, ADomainReadThatFailsKeepsWhatWasKnownAboutIt) {
    WatchState state;
    DomainReport stored;
    stored.host = "shop.example.com";
    stored.apex = "example.com";
    stored.registrar = "Gandi SAS";
    stored.registrationExpires = *civilDate(2026, 9, 18, 12);
    stored.readAt = movedBy(now, hours{-30});
    state.domains["shop.example.com"] = stored;
    WatcherFixture engine(passCatalogue(), state);

    pass(engine, now, {}, {WatchedApp{"5E0F1A2B-3C4D-4E5F-8A9B-0C1D2E3F4A5B", "Site", {}, {"shop.example.com"}, {}}});

    // Every question of the domain reader answers 404 here.
    const DomainReport kept = engine.watcher.state().domains.at("shop.example.com");
    EXPECT_EQ(kept.registrar, "Gandi SAS");
    EXPECT_EQ(kept.registrationExpires, stored.registrationExpires);
    EXPECT_FALSE(kept.problems.empty());
    EXPECT_EQ(kept.readAt, now);
}

TEST(WatchPass, PlansWithTheCatalogueAdoptedBeforeIt) {
    WatcherFixture engine;
    scriptBodies(*engine.client);
    engine.watcher.adopt(std::make_shared<const Catalogue>(passCatalogue()));

    EXPECT_EQ(pass(engine, now).fetched, 4);
    EXPECT_EQ(engine.watcher.nextCatalogue(), nullptr);
}

}  // namespace
}  // namespace quillmere
