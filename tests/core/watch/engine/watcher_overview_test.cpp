/*
 * Checks Watcher::overview against one fixed state for two apps, Shop and Blog, built by
 * fixtureState and read fully for the month before now. The tests pin down which attention items
 * appear, their order and levels, the deadlines, each incident judged per app and the headline
 * answer. They also cover how going offline and the look-back days change this, and how a code
 * search callback shapes a release's verdict. The last three tests run other engine calls on
 * another thread while the search callback is inside overview, and check that snapshot hands out
 * one shared state that later writes copy rather than change.
 */
#include <algorithm>
#include <chrono>
#include <future>
#include <stdexcept>
#include <variant>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/support/read_state.hpp"
#include "core/watch/engine/watcher_fixture.hpp"
#include "core/watch/lines/lines.hpp"
#include "core/watch/overview/overview_catalogue.hpp"

namespace quillmere {
namespace {

using test_support::WatcherFixture;
using ::testing::HasSubstr;

// Noon UTC on 2 March 2026, so inDays(10), inDays(40) and inDays(200) fall on 2026-03-12,
// 2026-04-11 and 2026-09-18, the dates in the expected deadline ids.
const Date now = *civilDate(2026, 3, 2, 12);
const Calendar utc = Calendar::utc();

Date hoursAgo(int hours) { return movedBy(now, -std::chrono::hours{hours}); }
Date inDays(int days) { return movedBy(now, std::chrono::days{days}); }

// Every service is marked as one the app stops without; dnsOnly marks Shop's DNS provider.
UsedService uses(ServiceRef service, bool dnsOnly = false) {
    UsedService used;
    used.service = std::move(service);
    used.reliance = Reliance::stopsApp;
    used.dnsOnly = dnsOnly;
    return used;
}

// Shop takes payments with the SDK on npm, calls a model, runs on Node 18 and has its DNS at Cloudflare; Blog
// builds on GitHub and takes donations through the same payment provider.
WatchedApp shop() {
    // Node 18's lifecycle in the state ended on 2025-04-30, before now, and gpt-4o retires on
    // 2026-03-20, 18 days out; these give Shop's act-now runtime deadline and its this-week model
    // deadline.
    WatchedApp app;
    app.id = "0C1D7E52-6F4B-4F4E-9A57-3B0A9C1E2D11";
    app.name = "Shop";
    app.stack.services = {uses(ServiceRef::vendor("stripe")), uses(ServiceRef::vendor("cloudflare"), true)};
    app.stack.packages = {PackageUse{"npm", "stripe", "^17.2.0", std::nullopt, "package.json"}};
    app.stack.models = {"gpt-4o"};
    app.stack.modelUses = {ModelUse{"gpt-4o", {{"src/ai.ts", 12}}}};
    app.stack.runtimes = {RuntimeUse{"nodejs", "18", ".nvmrc", std::nullopt}};
    app.domains = {"shop.example.com"};
    app.endpoints = {"https://shop.example.com/health"};
    return app;
}

// Blog declares no package, so no item for the SDK release appears for it and no code search is
// asked for it. Its payment provider is judged from the key check in the state.
WatchedApp blog() {
    WatchedApp app;
    app.id = "7D3B9A40-1E2F-4C55-8B6A-0F9E8D7C6B5A";
    app.name = "Blog";
    app.stack.services = {uses(ServiceRef::vendor("github")), uses(ServiceRef::vendor("stripe"))};
    app.domains = {"blog.example.com"};
    return app;
}

Incident incident(std::string id, std::string vendor, std::string title, Date started, std::optional<Date> resolved,
                  std::vector<std::string> components) {
    // Every incident is minor; updated is the resolved time, or 30 minutes after the start while
    // still open.
    Incident made;
    made.id = std::move(id);
    made.vendor = std::move(vendor);
    made.title = std::move(title);
    made.impact = Impact::minor;
    made.started = started;
    made.resolved = resolved;
    made.updated = resolved.value_or(movedBy(started, std::chrono::minutes{30}));
    made.components = std::move(components);
    return made;
}

// The notes of a major SDK release as its release feed carries them.
constexpr const char* majorNotes =
    "<p>This release changes the pinned API version to <code>2026-02-25.clover</code>.</p><ul><li>\u26A0\uFE0F "
    "Remove Stripe.webhooks.legacyVerify. Removed the function <code>Stripe.webhooks.legacyVerify()</code> that "
    "was deprecated in version 16.0.0 of this package.</li></ul>";

// The id is npm:stripe:v plus the version; items prefix it with change: and the app name, as in
// change:Shop:npm:stripe:v18.0.0.
ChangeEntry sdkRelease(std::string version, Date date, std::string html) {
    return ChangeEntry{"npm:stripe:v" + version, ServiceRef::vendor("stripe"), "npm:stripe", version,
                       "stripe v" + version, date, "https://github.com/stripe/stripe-node/releases/tag/v" + version,
                       std::move(html)};
}

// Both hosts share the apex example.com and a registration ending 200 days out, which the expected
// items show as one domain deadline under * and one mail item for the apex.
DomainReport domainReport(std::string host, Date certificate, std::string issuer, std::optional<std::string> dmarc) {
    DomainReport report;
    report.host = host;
    report.apex = "example.com";
    report.certificateExpires = certificate;
    report.certificateIssuer = std::move(issuer);
    report.registrationExpires = inDays(200);
    report.registrar = "Gandi SAS";
    report.dmarcPolicy = std::move(dmarc);
    return report;
}

WatchState fixtureState() {
    WatchState state;
    // stripe:api has been open since 2 hours ago, and github:actions ended 70 hours ago.
    // stripe:night lasted from 30 to 29 hours ago and is marked as during sleep. stripe:old is 20
    // days old, past the 14-day minimum look-back.
    for (auto made : {
             incident("stripe:api", "stripe", "Elevated API errors", hoursAgo(2), std::nullopt, {"API"}),
             incident("github:actions", "github", "Delayed Actions runs", hoursAgo(72), hoursAgo(70), {"Actions"}),
             incident("stripe:night", "stripe", "Dashboard slow", hoursAgo(30), hoursAgo(29), {"Dashboard"}),
             incident("stripe:old", "stripe", "Payouts delayed", hoursAgo(20 * 24), hoursAgo(20 * 24 - 1), {"API"}),
         }) {
        // The key is copied out so it is not read from made while made's contents move into the
        // map.
        std::string id = made.id;
        state.incidents.emplace(std::move(id), std::move(made));
    }
    state.whileAsleep = {"stripe:night"};
    // Both releases are 20 days old; only 18.0.0's notes name code, the
    // Stripe.webhooks.legacyVerify symbol the search tests look for.
    state.changes["https://github.com/stripe/stripe-node/releases.atom"] = {
        sdkRelease("18.0.0", hoursAgo(20 * 24), majorNotes),
        sdkRelease("17.1.0", hoursAgo(20 * 24), "<p>Fixes.</p>"),
    };
    // An entry with no package or version, 48 hours old; it shows as a change item for both Shop
    // and Blog.
    state.changes["https://stripe.com/changelog.atom"] = {
        ChangeEntry{"stripe:checkout-fields", ServiceRef::vendor("stripe"), std::nullopt, std::nullopt,
                    "New Checkout fields", hoursAgo(48), std::nullopt, "<p>Checkout collects tax ids.</p>"}};
    state.retirements["openai-deprecations"] = {
        RetirementRow{"gpt-4o", "2026-03-20", "exact", "gpt-4.1", std::nullopt, "openai"}};
    state.lifecycles["nodejs"] = {Lifecycle{"18", "2022-04-19", "2025-04-30", "2022-10-25"}};
    state.domains["shop.example.com"] = domainReport("shop.example.com", inDays(40), "R3", std::nullopt);
    state.domains["blog.example.com"] = domainReport("blog.example.com", inDays(10), "Example CA", "none");
    // A pass 3 hours ago, then a run of two 503 failures from 90 to 60 minutes ago, inside the
    // open stripe:api incident; its count of 2 is the "failed 2 times" in Shop's incident detail.
    state.checks["https://shop.example.com/health"] = {
        CheckResult{hoursAgo(3), true, 200, 80, std::nullopt, std::nullopt},
        CheckResult{hoursAgo(1), false, 503, 95, movedBy(now, -std::chrono::minutes{90}), 2}};
    // Blog's key check of the provider passed 1 hour ago, during the open incident, which leaves
    // incident:Blog:stripe:api at fyi.
    state.checks["svc|Blog|stripe"] = {CheckResult{hoursAgo(1), true, 200, 140, std::nullopt, std::nullopt}};
    // Every source of both apps has been read for a month, up to now.
    test_support::readAllThrough(state, {shop(), blog()}, test_support::overviewCatalogue(), movedBy(now, -std::chrono::days(30)), now);
    // With lastGood equal to now and offline left false, the overview reports no offlineSince.
    state.lastGood = now;
    return state;
}

std::vector<std::string> idsOf(const std::vector<AttentionItem>& items) {
    std::vector<std::string> ids;
    for (const auto& item : items) ids.push_back(item.id);
    return ids;
}

TEST(WatcherOverview, BuildsTheItemsDeadlinesAndAnswerOfTwoApps) {
    WatcherFixture engine(test_support::overviewCatalogue(), fixtureState());
    // The arguments are the apps, no side signals, now, 8 days of look-back and the calendar; no
    // search callback is passed.
    const auto overview = engine.watcher.overview({shop(), blog()}, {}, now, 8, utc);

    // Act-now and this-week items in attention order, the mail item before the first fyi item.
    const std::vector<std::string> needingYou = {
        "incident:Shop:stripe:api",
        "deadline:runtimeEnd:Shop:Node.js 18:2025-04-30",
        "deadline:certificate:Blog:blog.example.com:2026-03-12",
        "deadline:modelRetirement:Shop:gpt-4o:2026-03-20",
        "mail:example.com",
    };
    const auto ids = idsOf(overview.items);
    // Five items need you and seven are fyi; the fyi items' order is not pinned, so they are
    // compared as a set.
    ASSERT_EQ(ids.size(), 12u);
    EXPECT_EQ(std::vector<std::string>(ids.begin(), ids.begin() + 5), needingYou);
    EXPECT_EQ(std::set<std::string>(ids.begin() + 5, ids.end()),
              (std::set<std::string>{"incident:Blog:github:actions", "incident:Blog:stripe:api",
                                     "change:Shop:npm:stripe:v18.0.0", "change:Shop:stripe:checkout-fields",
                                     "change:Blog:stripe:checkout-fields",
                                     "deadline:certificate:Shop:shop.example.com:2026-04-11",
                                     "deadline:domain:*:example.com:2026-09-18"}));
    const std::vector<Level> levels = {Level::actNow, Level::actNow, Level::thisWeek, Level::thisWeek,
                                       Level::thisWeek};
    for (std::size_t i = 0; i < levels.size(); ++i) EXPECT_EQ(overview.items[i].level, levels[i]) << ids[i];
    for (std::size_t i = 5; i < ids.size(); ++i) EXPECT_EQ(overview.items[i].level, Level::fyi) << ids[i];

    // The endpoint's failures during the open incident say it affects Shop; the payment provider's passed key
    // check says it does not affect Blog.
    EXPECT_EQ(overview.items[0].title, "Shop: Stripe is affecting it");
    EXPECT_EQ(overview.items[0].detail,
              "Stripe \u00B7 Elevated API errors \u00B7 affecting you, your /health check failed 2 times");
    EXPECT_EQ(overview.items[4].title, "Mail isn't protected from spoofing on example.com");
    EXPECT_EQ(overview.items[4].detail, "DMARC p=none \u00B7 example.com");

    // The headline counts the two act-now items, and the detail joins their titles with "and".
    EXPECT_EQ(overview.answer.headline, "2 things need you now.");
    EXPECT_EQ(overview.answer.detail,
              "Shop: Stripe is affecting it and Shop: Node.js 18 reached end of life on 30 Apr 2025");

    // Deadlines run soonest first: the runtime end already passed, then 10, 18, 40 and 200 days
    // out. Their ids drop the deadline: prefix and the date.
    std::vector<std::string> deadlineIDs;
    for (const auto& deadline : overview.deadlines) deadlineIDs.push_back(deadline.id());
    EXPECT_EQ(deadlineIDs, (std::vector<std::string>{"runtimeEnd:Shop:Node.js 18", "certificate:Blog:blog.example.com",
                                                     "modelRetirement:Shop:gpt-4o",
                                                     "certificate:Shop:shop.example.com", "domain:*:example.com"}));

    // The incident that began and ended during sleep is judged but not listed; 14 days of incidents at least.
    std::vector<std::string> judged;
    for (const auto& assessment : overview.incidents) {
        judged.push_back(assessment.app + " " + assessment.incident.id + (assessment.whileAsleep ? " asleep" : ""));
    }
    // Each app is judged against its own vendors, so stripe:api and stripe:night appear for both
    // apps and github:actions only for Blog; stripe:old, 20 days back, falls outside.
    EXPECT_EQ(judged, (std::vector<std::string>{"Shop stripe:api", "Shop stripe:night asleep", "Blog github:actions",
                                                "Blog stripe:api", "Blog stripe:night asleep"}));
    EXPECT_EQ(overview.changes.size(), 3u);
    // The count of 3 matches the distinct services the two apps name, stripe, cloudflare and
    // github, with stripe named by both.
    EXPECT_EQ(overview.servicesWatched, 3);
    EXPECT_EQ(overview.offlineSince, std::nullopt);
}

TEST(WatcherOverview, OfflineAnIncidentOpenWhenLastReadIsNoLongerSaidToAffectTheAppNow) {
    WatchState state = fixtureState();
    // offlineSince reports lastGood, one hour ago, while the incident's readUntil reports now, the
    // time the sources were read through.
    state.offline = true;
    state.lastGood = hoursAgo(1);
    WatcherFixture engine(test_support::overviewCatalogue(), state);
    const auto overview = engine.watcher.overview({shop(), blog()}, {}, now, 8, utc);
    EXPECT_EQ(overview.offlineSince, hoursAgo(1));
    const auto open = std::find_if(overview.incidents.begin(), overview.incidents.end(),
                                   [](const IncidentAssessment& one) { return one.incident.id == "stripe:api"; });
    ASSERT_NE(open, overview.incidents.end());
    EXPECT_EQ(open->readUntil, now) << "read up to now, when the network went";
    const auto item = std::find_if(overview.items.begin(), overview.items.end(),
                                   [](const AttentionItem& one) { return one.id == "incident:Shop:stripe:api"; });
    ASSERT_NE(item, overview.items.end());
    EXPECT_EQ(item->title, "Shop was affected by Stripe when last read");
    EXPECT_EQ(item->level, Level::thisWeek) << "not act-now over what nobody read since";
}

// A look-back under 14 days is raised to 14: 8 and 14 both leave out stripe:old, 20 days back, and
// 30 takes it in.
TEST(WatcherOverview, LooksBackOverTheDaysAskedForButNoFewerThan14) {
    WatcherFixture engine(test_support::overviewCatalogue(), fixtureState());
    const auto judgedOld = [&](int days) {
        const auto overview = engine.watcher.overview({blog()}, {}, now, days, utc);
        for (const auto& assessment : overview.incidents) {
            if (assessment.incident.id == "stripe:old") return true;
        }
        return false;
    };
    EXPECT_FALSE(judgedOld(8));
    EXPECT_FALSE(judgedOld(14));
    EXPECT_TRUE(judgedOld(30));
}

// No apps name a service, so nothing is judged, nothing is counted and the answer says no status
// page is read for them.
TEST(WatcherOverview, WithNoAppsNothingNeedsYou) {
    WatcherFixture engine(test_support::overviewCatalogue(), fixtureState());
    const auto overview = engine.watcher.overview({}, {}, now, 30, utc);
    EXPECT_TRUE(overview.items.empty());
    EXPECT_TRUE(overview.incidents.empty());
    EXPECT_TRUE(overview.changes.empty());
    EXPECT_TRUE(overview.deadlines.empty());
    EXPECT_EQ(overview.servicesWatched, 0);
    EXPECT_EQ(overview.answer,
              (Answer{"Nothing needs you.", "Quillmere reads no status page for the services your apps use."}));
}

TEST(WatcherOverview, CountsALiveIncidentSeenByManyAppsOnce) {
    auto state = fixtureState();
    // Clearing checks, domains, retirements and lifecycles removes every deadline and Blog's
    // stored key check, so only the incidents and the side signals below decide the answer.
    state.offline = false;
    state.checks.clear();
    state.domains.clear();
    state.retirements.clear();
    state.lifecycles.clear();
    // Both vendors' status pages have been read.
    for (const char* vendor : {"github", "stripe"}) {
        state.statuses[vendor] = VendorStatus{vendor, Impact::minor, {}, {}, {}, true, true};
    }
    WatcherFixture engine(test_support::overviewCatalogue(), state);
    auto second = blog();
    // A second app with the same services under another name, so the open stripe incident is seen
    // twice.
    second.name = "Blog 2";
    // Both see the open incident; passed checks of the provider from each clear it.
    const std::vector<SideSignal> extra = {
        SideSignal{"Blog", ServiceRef::vendor("stripe"), SideSignal::Outcome::passed, hoursAgo(1), hoursAgo(1),
                   "Donations went through then"},
        SideSignal{"Blog 2", ServiceRef::vendor("stripe"), SideSignal::Outcome::passed, hoursAgo(1), hoursAgo(1),
                   "Donations went through then"}};
    // Two apps see stripe:api, yet the answer counts one vendor incident now; github:actions ended
    // 70 hours ago.
    const auto overview = engine.watcher.overview({blog(), second}, extra, now, 8, utc);
    EXPECT_EQ(overview.answer,
              (Answer{"Nothing needs you.", "One vendor incident now, none affecting your apps."}));
    EXPECT_EQ(overview.offlineSince, std::nullopt);
}

// Records every search the overview asks for and answers with `answer`.
struct SearchSpy {
    struct Call {
        std::string app;
        std::vector<std::string> symbols;
        std::vector<std::string> anchors;
    };
    std::vector<Call> calls;
    // Returned from every call. An empty SymbolLocations and no callback at all are worded
    // differently, as the test below checks.
    std::optional<SymbolLocations> answer;

    // The callback captures this, so the spy must outlive every overview call that uses it.
    CodeSearchCallback callback() {
        return [this](const WatchedApp& app, const std::vector<std::string>& symbols,
                      const std::vector<std::string>& anchors) {
            calls.push_back({app.name, symbols, anchors});
            return answer;
        };
    }
};

// Throws rather than returning a missing assessment, so a test asking for an absent id fails with
// its name.
const ChangeAssessment& changeOf(const Overview& overview, const std::string& id) {
    for (const auto& assessment : overview.changes) {
        if (assessment.change.id == id) return assessment;
    }
    throw std::runtime_error("no assessment of " + id);
}

TEST(WatcherOverview, AsksTheCodeSearchOnlyForReleasesThatNameSymbols) {
    WatcherFixture engine(test_support::overviewCatalogue(), fixtureState());
    SearchSpy spy;
    spy.answer = SymbolLocations{{"Stripe.webhooks.legacyVerify", {CodeLocation{"src/routes/hooks.ts", 10}}}};
    const auto overview = engine.watcher.overview({shop(), blog()}, {}, now, 8, utc, spy.callback());

    // Only the major release names code; the changelog entry names none and Blog declares no SDK.
    ASSERT_EQ(spy.calls.size(), 1u);
    EXPECT_EQ(spy.calls[0].app, "Shop");
    EXPECT_THAT(spy.calls[0].symbols, ::testing::Contains("Stripe.webhooks.legacyVerify"));
    EXPECT_EQ(spy.calls[0].anchors, (std::vector<std::string>{"stripe"}));

    const auto& major = changeOf(overview, "npm:stripe:v18.0.0");
    // With the symbol found, the major release is judged to break Shop, and its item, at
    // this-week, cites the file and line found.
    EXPECT_TRUE(std::holds_alternative<ChangeVerdict::BreaksYou>(major.verdict.value));
    const auto item = std::find_if(overview.items.begin(), overview.items.end(), [](const AttentionItem& i) {
        return i.id == "change:Shop:npm:stripe:v18.0.0";
    });
    ASSERT_NE(item, overview.items.end());
    EXPECT_EQ(item->level, Level::thisWeek);
    EXPECT_THAT(item->detail, HasSubstr("`Stripe.webhooks.legacyVerify` in src/routes/hooks.ts:10"));
}

TEST(WatcherOverview, NotSearchedAndNothingFoundAreWordedApart) {
    WatcherFixture engine(test_support::overviewCatalogue(), fixtureState());
    // Without a callback the overview does not search; with a callback answering an empty map, it
    // searched and found nothing.
    const auto notSearched = engine.watcher.overview({shop()}, {}, now, 8, utc);
    SearchSpy spy;
    spy.answer = SymbolLocations{};
    const auto nothingFound = engine.watcher.overview({shop()}, {}, now, 8, utc, spy.callback());
    EXPECT_EQ(spy.calls.size(), 1u);

    const auto reasonOf = [](const Overview& overview) {
        return Lines::change(changeOf(overview, "npm:stripe:v18.0.0"));
    };
    EXPECT_THAT(reasonOf(notSearched), HasSubstr("Quillmere hasn't read Shop's code to check"));
    EXPECT_THAT(reasonOf(nothingFound), HasSubstr("Quillmere found no use of it in Shop's code."));
}


// A long code search (a large repository) must not hold up what reads or writes the state meanwhile: the save at
// quit, a pass's records.
TEST(WatcherOverview, TheStateIsReadAndWrittenWhileTheOverviewSearchesCode) {
    WatcherFixture engine(test_support::overviewCatalogue(), fixtureState());
    Watcher& watcher = engine.watcher;
    std::vector<bool> answered;
    // Kept past the search: a reading that waits for the engine must not hold the search up as it goes.
    std::vector<std::future<void>> readings;
    // Inside the search, another thread reads the state and source states and appends a check.
    // That thread finishing within 10 seconds shows the engine is not held for the search.
    const CodeSearchCallback search = [&](const WatchedApp&, const std::vector<std::string>&,
                                          const std::vector<std::string>&) -> std::optional<SymbolLocations> {
        auto& others = readings.emplace_back(std::async(std::launch::async, [&] {
            (void)watcher.state();
            (void)watcher.sourceStates();
            watcher.stateAppend("https://shop.example.com/status", CheckResult{now, true, 200, 40, {}, {}});
        }));
        answered.push_back(others.wait_for(std::chrono::seconds(10)) == std::future_status::ready);
        return SymbolLocations{};
    };
    const auto overview = watcher.overview({shop()}, {}, now, 8, utc, search);
    // Each reading is waited for before the checks, so its append has landed and no thread
    // outlives the locals it captured.
    for (auto& reading : readings) reading.wait();
    ASSERT_EQ(answered.size(), 1u) << "the search was asked for";
    EXPECT_TRUE(answered[0]) << "the engine answered other threads during the search";
    // The append made inside the search stays: exactly one record under the status URL.
    EXPECT_EQ(watcher.state().checks.at("https://shop.example.com/status").size(), 1u);
    EXPECT_THAT(Lines::change(changeOf(overview, "npm:stripe:v18.0.0")),
                HasSubstr("Quillmere found no use of it in Shop's code."));
}

// The screens' and the report's overviews search the code of every release that names it, which in a large repository
// takes long: the pass, which builds its own overview meanwhile, does not wait for them.
TEST(WatcherOverview, APassRunsToItsEndWhileAnOverviewSearchesCode) {
    WatcherFixture engine(test_support::overviewCatalogue(), fixtureState());
    Watcher& watcher = engine.watcher;
    std::vector<bool> passEnded;
    std::vector<std::future<TickReport>> passes;
    // The pass is started on another thread from inside the search, and it must end within 10
    // seconds.
    const CodeSearchCallback search = [&](const WatchedApp&, const std::vector<std::string>&,
                                          const std::vector<std::string>&) -> std::optional<SymbolLocations> {
        // A pass over no apps reads nothing, but builds the overview it picks from.
        auto& pass = passes.emplace_back(
            std::async(std::launch::async, [&] { return watcher.tick({}, now, std::nullopt, false, false, {}, utc); }));
        passEnded.push_back(pass.wait_for(std::chrono::seconds(10)) == std::future_status::ready);
        return SymbolLocations{};
    };
    const auto overview = watcher.overview({shop()}, {}, now, 8, utc, search);
    for (auto& pass : passes) pass.wait();
    ASSERT_EQ(passEnded.size(), 1U) << "the search was asked for";
    EXPECT_TRUE(passEnded[0]) << "the pass ended while the search went on";
    // The pass built its own overview, counted once, while the outer overview was still searching.
    EXPECT_EQ(watcher.passOverviewsBuilt(), 1U);
    EXPECT_THAT(Lines::change(changeOf(overview, "npm:stripe:v18.0.0")),
                HasSubstr("Quillmere found no use of it in Shop's code."));
}

// Every reader shares the state as it stands, and what a reader holds never changes under it: the engine writes to a
// copy once it shared the state.
TEST(WatcherOverview, ReadersShareOneSnapshotOfTheStateThatLaterWritesLeaveAsItWas) {
    WatcherFixture engine(test_support::overviewCatalogue(), fixtureState());
    Watcher& watcher = engine.watcher;
    // snapshot returns a shared pointer to the state as it stands.
    const auto shared = watcher.snapshot();
    EXPECT_EQ(watcher.snapshot(), shared) << "nothing changed: the same snapshot, not another copy";
    EXPECT_EQ(*shared, fixtureState());

    const std::string endpoint = "https://shop.example.com/status";
    // Both an endpoint append and a service check write to a fresh copy, leaving shared equal to
    // the original state.
    watcher.stateAppend(endpoint, CheckResult{now, true, 200, 40, {}, {}});
    watcher.recordServiceCheck("Shop", ServiceRef::vendor("stripe"), false, 500, now, 90);
    EXPECT_FALSE(shared->checks.contains(endpoint)) << "the snapshot held is left as it was";
    EXPECT_EQ(*shared, fixtureState());
    const auto after = watcher.snapshot();
    // The new snapshot is another pointer that holds both writes and equals state().
    EXPECT_NE(after, shared);
    EXPECT_EQ(after->checks.at(endpoint).size(), 1U);
    EXPECT_EQ(after->checks.at("svc|Shop|stripe").size(), 1U);
    EXPECT_EQ(*after, watcher.state());
}

}  // namespace
}  // namespace quillmere
