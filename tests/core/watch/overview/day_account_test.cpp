// Which days of an app are known, service by service, and what the counts and words say of the rest, over states a
// user reaches after some days: release feeds read while status pages fail, status pages read until some weeks ago,
// an app of technologies only, a machine offline for weeks, a first start without network.

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/watch/items/knowledge.hpp"
#include "core/watch/lines/known_lines.hpp"
#include "core/watch/overview/overview_builder.hpp"
#include "core/watch/overview/strip.hpp"

namespace quillmere {
namespace {

using std::chrono::days;
using std::chrono::hours;

const Date now = *civilDate(2026, 12, 14, 12);
const Calendar utc = Calendar::utc();

constexpr const char* acmeStatus = "https://status.acme.test/api/v2/summary.json";
constexpr const char* acmeChangelog = "https://acme.test/changelog.atom";
constexpr const char* zedStatus = "https://status.zed.test/api/v2/summary.json";

Date ago(days n) { return now - n; }

// Acme has a status page and a changelog; Zed a status page only.
Catalogue catalogue() {
    Vendor acme;
    acme.id = "acme";
    acme.name = "Acme";
    acme.category = "payments";
    acme.status = StatusSource{"statuspage", acmeStatus, std::nullopt, std::nullopt, 300, std::nullopt, std::nullopt};
    acme.changelog = FeedSource{"atom", acmeChangelog, std::nullopt, std::nullopt};
    Vendor zed;
    zed.id = "zed";
    zed.name = "Zed";
    zed.category = "hosting";
    zed.status = StatusSource{"statuspage", zedStatus, std::nullopt, std::nullopt, 300, std::nullopt, std::nullopt};
    Catalogue made;
    made.vendors = {acme, zed};
    return made;
}

WatchedApp appOf(std::vector<ServiceRef> services) {
    WatchedApp made;
    made.id = "shop";
    made.name = "Shop";
    for (const ServiceRef& service : services) {
        UsedService used;
        used.service = service;
        made.stack.services.push_back(used);
    }
    return made;
}

// Acme, Zed and a technology.
WatchedApp shop() {
    return appOf({ServiceRef::vendor("acme"), ServiceRef::vendor("zed"), ServiceRef::technology("nextjs")});
}

WatchedApp technologiesOnly() { return appOf({ServiceRef::technology("nextjs"), ServiceRef::technology("postgres")}); }

// Each source read all through from its first answer to its last, and on to now when that is now.
WatchState read(std::vector<std::tuple<std::string, Date, Date>> sources) {
    WatchState state;
    state.firstAnswers.emplace();
    state.lastAnswers.emplace();
    state.reads.emplace();
    for (const auto& [url, first, last] : sources) {
        state.firstAnswers->emplace(url, first);
        state.lastAnswers->emplace(url, last);
        const std::optional<Date> goesOn = last == now ? std::optional(ReadStretches::dueAfter(now, 300)) : std::nullopt;
        state.reads->emplace(url, SourceReads{{{first, last}}, goesOn});
    }
    state.lastGood = now;
    return state;
}

IncidentAssessment affectedTwoDaysAgo() {
    Incident incident;
    incident.id = "inc-1";
    incident.vendor = "acme";
    incident.title = "Elevated API errors";
    incident.started = ago(days(2));
    incident.resolved = ago(days(2)) + hours(1);
    incident.components = {"API"};
    return IncidentAssessment{incident, "Shop", IncidentVerdict{IncidentVerdict::Affecting{"It calls the API."}},
                              {ServiceRef::vendor("acme")}};
}

TEST(DayAccount, EachDayIsKnownOnlyThroughTheAppsOwnStatusPagesAndTheRestIsSaid) {
    const DayState n = DayState::normal;
    const DayState off = DayState::off;
    const DayState part = DayState::partial;
    const DayState hit = DayState::needsYou;

    // S1: only the changelog answered; both status pages were asked and fail.
    WatchState releasesOnly = read({{acmeChangelog, ago(days(6)), now}});
    releasesOnly.failing[acmeStatus] = "HTTP 404";
    releasesOnly.failing[zedStatus] = "HTTP 404";
    // S2 and S3: status pages answered from 30 days ago until 20 days ago, failing since.
    WatchState stopped = read({{acmeStatus, ago(days(30)), ago(days(20))}, {zedStatus, ago(days(30)), ago(days(20))}});
    stopped.failing[acmeStatus] = "HTTP 404";
    stopped.failing[zedStatus] = "HTTP 404";
    // S7: last read 20 days ago, offline now.
    WatchState offline = read({{acmeStatus, ago(days(30)), ago(days(20))}, {zedStatus, ago(days(30)), ago(days(20))}});
    offline.offline = true;
    offline.lastGood = ago(days(20));
    // S8: a first run offline; only Zed was read, an hour ago, before the network went.
    WatchState firstOffline = read({{zedStatus, now - hours(1), now - hours(1)}});
    firstOffline.offline = true;
    // Zed read since long ago, Acme asked twice and answered 404 both times (not yet listed as failing).
    WatchState acmeRefused = read({{zedStatus, ago(days(30)), now}});
    acmeRefused.askFailed = std::set<std::string>{acmeStatus};
    // Acme's status page read since six days ago (its changelog never), Zed's since three days ago.
    const WatchState recent = read({{acmeStatus, ago(days(6)), now}, {zedStatus, ago(days(3)), now}});

    struct Case {
        const char* what;
        WatchedApp app;
        WatchState state;
        std::vector<IncidentAssessment> incidents;
        std::vector<DayState> days;
        std::string firstLabel;
        std::string lastLabel;
        KnownCounts counts;
        Answer answer;
    };
    const Case cases[] = {
        {"S1 release feeds read, status pages failing", shop(), releasesOnly, {},
         {off, off, off, off, off, off, off, off}, "7 December: couldn't be checked", "14 December: couldn't be checked",
         KnownCounts{0, 0, 2, 1}, Answer{"2 of 2 services couldn't be checked.", std::nullopt}},
        {"S2 status pages read until 20 days ago, an incident 2 days ago", shop(), stopped, {affectedTwoDaysAgo()},
         {off, off, off, off, off, hit, off, off}, "7 December: couldn't be checked", "14 December: couldn't be checked",
         KnownCounts{0, 0, 2, 1}, Answer{"2 of 2 services couldn't be checked.", std::nullopt}},
        {"S3 status pages read until 20 days ago", shop(), stopped, {}, {off, off, off, off, off, off, off, off},
         "7 December: couldn't be checked", "14 December: couldn't be checked", KnownCounts{0, 0, 2, 1},
         Answer{"2 of 2 services couldn't be checked.", std::nullopt}},
        {"S4 technologies only", technologiesOnly(), read({}), {}, {off, off, off, off, off, off, off, off},
         "7 December: Quillmere reads no status page for its services",
         "14 December: Quillmere reads no status page for its services", KnownCounts{0, 0, 0, 2},
         Answer{"Nothing needs you.", "Quillmere reads no status page for the services your apps use."}},
        {"S7 last read 20 days ago, offline now", shop(), offline, {}, {off, off, off, off, off, off, off, off},
         "7 December: couldn't be checked", "14 December: couldn't be checked", KnownCounts{0, 0, 2, 1},
         Answer{"2 of 2 services couldn't be checked.", std::nullopt}},
        {"S8 first run offline, one other vendor read", shop(), firstOffline, {},
         {off, off, off, off, off, off, off, part}, "7 December: not checked yet",
         "14 December: checked for part of the day",
         KnownCounts{0, 1, 1, 1}, Answer{"1 of 2 services couldn't be checked, 1 not checked yet.", std::nullopt}},
        {"a status page asked and refused, not yet listed", shop(), acmeRefused, {},
         {part, part, part, part, part, part, part, part}, "7 December: 1 of 2 services checked",
         "14 December: 1 of 2 services checked", KnownCounts{1, 0, 1, 1},
         Answer{"Nothing needs you.", "1 of 2 services couldn't be checked; the rest are running normally."}},
        {"one page read for six days, the other for three", shop(), recent, {}, {off, part, part, part, part, n, n, n},
         "7 December: not checked yet", "14 December: normal", KnownCounts{2, 0, 0, 1},
         Answer{"Nothing needs you.", "All 2 services your apps use are running normally."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const AppKnowledge known = Knowledge::ofApp(c.app, c.state, catalogue(), now);
        const auto strip = Strip::read("Shop", c.incidents, catalogue(), 8, now, utc, known);
        std::vector<DayState> states;
        for (const StripDay& day : strip) states.push_back(day.state);
        EXPECT_EQ(states, c.days);
        EXPECT_EQ(strip.front().label, c.firstLabel);
        EXPECT_EQ(strip.back().label, c.lastLabel);
        EXPECT_EQ(Knowledge::counts({known}), c.counts);

        const Overview overview = OverviewBuilder::build({c.app}, {}, c.state, catalogue(), now, 8, utc, codeNotSearched);
        EXPECT_EQ(overview.answer, c.answer);
        EXPECT_EQ(overview.servicesWithStatus, c.counts.checked + c.counts.unchecked()) << "never a technology";
    }
}

TEST(DayAccount, ADayIsNormalOnlyWhenReadAllThroughAndADayWithoutServicesNever) {
    // Acme read from noon two days ago until noon yesterday, Zed all the time: the day before yesterday and
    // yesterday were read only in part; today only Zed is read.
    const WatchState halfDays = read({{acmeStatus, ago(days(2)), ago(days(1))}, {zedStatus, ago(days(30)), now}});
    const AppKnowledge known = Knowledge::ofApp(shop(), halfDays, catalogue(), now);
    const auto strip = Strip::read("Shop", {}, catalogue(), 4, now, utc, known);
    std::vector<std::string> labels;
    for (const StripDay& day : strip) labels.push_back(day.label);
    EXPECT_EQ(labels, (std::vector<std::string>{"11 December: 1 of 2 services checked", "12 December: 1 of 2 services checked",
                                                 "13 December: 1 of 2 services checked",
                                                 "14 December: 1 of 2 services checked"}));
    EXPECT_EQ(strip[1].state, DayState::partial);

    // No services at all: nothing is known, and no day is normal.
    const AppKnowledge none = Knowledge::ofApp(appOf({}), WatchState{}, catalogue(), now);
    const auto empty = Strip::read("Shop", {}, catalogue(), 2, now, utc, none);
    EXPECT_EQ(empty.back().state, DayState::off);
    EXPECT_EQ(Strip::summary(empty), "13 December: Quillmere reads no status page for its services, and 1 more day");
}

TEST(DayAccount, ModelsAndServicesNotCheckedAreSaidBesideAnAnswerThatNeedsYouNow) {
    AppKnowledge known;
    known.app = "Shop";
    known.services = {{ServiceRef::vendor("acme"), Known::couldntBeChecked},
                      {ServiceRef::vendor("zed"), Known::checked},
                      {ServiceRef::technology("nextjs"), Known::noSource}};
    known.modelsUnchecked = {"acme-large-2", "acme-small-1"};
    known.modelsCouldntBeChecked = {"acme-large-2"};
    Overview overview;
    overview.knowledge = {known, known};
    EXPECT_EQ(KnownLines::besideAnswer(overview.items, overview.knowledge, now, utc), "One model in your code couldn't be checked, 1 not checked yet.")
        << "the answer's quiet line says the services; each model counted once";

    AttentionItem urgent;
    urgent.id = "incident:Shop:1";
    urgent.kind = AttentionItem::Kind::incident;
    urgent.level = Level::actNow;
    overview.items = {urgent};
    EXPECT_EQ(KnownLines::besideAnswer(overview.items, overview.knowledge, now, utc),
              "1 of 2 services couldn't be checked. One model in your code couldn't be checked, 1 not checked yet.");

    known.services[0].known = Known::checked;
    known.modelsUnchecked.clear();
    known.modelsCouldntBeChecked.clear();
    overview.knowledge = {known};
    EXPECT_EQ(KnownLines::besideAnswer(overview.items, overview.knowledge, now, utc), "") << "everything checked";
}

}  // namespace
}  // namespace quillmere
