// What is known of each service an app uses, from the state's first answers and failing sources; the strip's days
// before its status pages first answered; and the words for what is not known.

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/model/coding/json.hpp"
#include "core/watch/lines/known_lines.hpp"
#include "core/watch/items/knowledge.hpp"
#include "core/watch/overview/strip.hpp"
#include "core/watch/reports/reports.hpp"

namespace quillmere {
namespace {

const Date noon = *civilDate(2026, 12, 14, 12);

constexpr const char* acmeStatus = "https://status.acme.test/api/v2/summary.json";
constexpr const char* acmeChangelog = "https://acme.test/changelog.atom";
constexpr const char* acmeDeprecations = "https://acme.test/deprecations";
constexpr const char* retirementsPage = "https://acme.test/models/retired";
constexpr const char* zedStatus = "https://status.zed.test/api/v2/summary.json";

// Acme serves models and has a changelog and a deprecations page; Zed has a status page only.
Catalogue catalogue() {
    Vendor acme;
    acme.id = "acme";
    acme.name = "Acme";
    acme.status = StatusSource{"statuspage", acmeStatus, std::nullopt, std::nullopt, 300, std::nullopt, std::nullopt};
    acme.changelog = FeedSource{"atom", acmeChangelog, std::nullopt, std::nullopt};
    acme.deprecations = FeedSource{"atom", acmeDeprecations, std::nullopt, std::nullopt};
    Vendor zed;
    zed.id = "zed";
    zed.name = "Zed";
    zed.status = StatusSource{"statuspage", zedStatus, std::nullopt, std::nullopt, 300, std::nullopt, std::nullopt};
    ModelFamily family;
    family.prefix = "acme-";
    family.vendor = "acme";
    family.retirements = "acme-retirements";
    ReaderSpec reader;
    reader.id = "acme-retirements";
    reader.url = retirementsPage;
    reader.poll = 86400;
    Catalogue made;
    made.vendors = {acme, zed};
    made.modelFamilies = {family};
    made.readers = {reader};
    return made;
}

WatchedApp app() {
    WatchedApp made;
    made.id = "a1";
    made.name = "Shop";
    for (const auto& service : {ServiceRef::vendor("acme"), ServiceRef::vendor("zed"), ServiceRef::technology("nextjs")}) {
        UsedService used;
        used.service = service;
        made.stack.services.push_back(used);
    }
    made.stack.models = {"acme-large-2"};
    return made;
}

// Each source first answered at the time given and has been read ever since.
WatchState answered(std::vector<std::pair<std::string, Date>> first) {
    WatchState state;
    state.firstAnswers.emplace();
    state.reads.emplace();
    for (auto& [url, at] : first) {
        state.firstAnswers->emplace(url, at);
        state.reads->emplace(url, SourceReads{{{at, noon}}, ReadStretches::dueAfter(noon, 300)});
    }
    return state;
}

// The state, with one more source first answered at `at` and read since.
void alsoAnswered(WatchState& state, const std::string& url, Date at) {
    state.firstAnswers->emplace(url, at);
    state.reads->emplace(url, SourceReads{{{at, noon}}, ReadStretches::dueAfter(noon, 300)});
}

TEST(Knowledge, AServiceIsCheckedOnlyWhileItsStatusPageIsReadAndNotFailing) {
    const ServiceRef acme = ServiceRef::vendor("acme");
    WatchState legacy;
    legacy.statuses["acme"] = VendorStatus{};
    WatchState failingAfter = answered({{acmeStatus, noon}});
    failingAfter.failing[acmeStatus] = "HTTP 404";
    WatchState failingNever;
    failingNever.failing[acmeStatus] = "Couldn't connect";
    WatchState offlineAfter = answered({{acmeStatus, noon}});
    offlineAfter.offline = true;
    WatchState offlineNever;
    offlineNever.offline = true;
    struct Case {
        const char* what;
        WatchState state;
        Known known;
    };
    const Case cases[] = {
        {"nothing ever read", WatchState{}, Known::notCheckedYet},
        {"another source answered", answered({{zedStatus, noon}}), Known::notCheckedYet},
        {"answered", answered({{acmeStatus, noon}}), Known::checked},
        {"held by a state saved before first answers were kept, not read since", legacy, Known::notCheckedYet},
        {"answered, failing now", failingAfter, Known::couldntBeChecked},
        {"failing, never answered", failingNever, Known::couldntBeChecked},
        {"answered, the machine offline now", offlineAfter, Known::couldntBeChecked},
        {"never answered, the machine offline", offlineNever, Known::notCheckedYet},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Knowledge::ofService(acme, c.state, catalogue(), noon), c.known) << c.what;
    }
    EXPECT_EQ(Knowledge::ofService(ServiceRef::technology("nextjs"), WatchState{}, catalogue(), noon), Known::noSource);
    EXPECT_EQ(Knowledge::ofService(ServiceRef::vendor("gone"), WatchState{}, catalogue(), noon), Known::noSource);
}

TEST(Knowledge, AnAppKnowsItsFirstAnswerItsReleasesAndItsModelsUnread) {
    const Date earlier = noon - std::chrono::hours(30);
    WatchState state = answered({{zedStatus, noon}, {acmeChangelog, earlier}});

    const AppKnowledge none = Knowledge::ofApp(app(), WatchState{}, catalogue(), noon);
    EXPECT_FALSE(none.firstAnswer);
    EXPECT_EQ(none.count(Known::notCheckedYet), 2);
    EXPECT_EQ(none.of(ServiceRef::technology("nextjs")), Known::noSource);
    EXPECT_FALSE(none.allChecked());
    EXPECT_EQ(none.modelsUnchecked, std::vector<std::string>{"acme-large-2"});

    const AppKnowledge some = Knowledge::ofApp(app(), state, catalogue(), noon);
    EXPECT_EQ(some.firstAnswer, earlier) << "the earliest first answer of any of the app's sources";
    EXPECT_EQ(some.of(ServiceRef::vendor("zed")), Known::checked);
    EXPECT_EQ(some.of(ServiceRef::vendor("acme")), Known::notCheckedYet);
    EXPECT_EQ(some.releaseSources, 3) << "changelog, deprecations, retirements page";
    EXPECT_EQ(some.releaseSourcesChecked, 1);

    alsoAnswered(state, acmeStatus, noon);
    alsoAnswered(state, acmeDeprecations, noon);
    const AppKnowledge statusRead = Knowledge::ofApp(app(), state, catalogue(), noon);
    EXPECT_TRUE(statusRead.allChecked());
    EXPECT_EQ(statusRead.modelsUnchecked, std::vector<std::string>{"acme-large-2"}) << "retirements not read";
    alsoAnswered(state, retirementsPage, noon);
    const AppKnowledge all = Knowledge::ofApp(app(), state, catalogue(), noon);
    EXPECT_TRUE(all.modelsUnchecked.empty());
    EXPECT_EQ(Knowledge::counts({all, all}), (KnownCounts{2, 0, 0, 1})) << "each service counted once";
}

TEST(Knowledge, FirstAndLastAnswersAndFailedAsksAreKeptAndAStateSavedWithoutThemStillLoads) {
    WatchState state;
    EXPECT_TRUE(Knowledge::noteAnswer(state, acmeStatus, noon));
    EXPECT_FALSE(Knowledge::noteAnswer(state, acmeStatus, noon + std::chrono::hours(1)));
    EXPECT_EQ(state.firstAnswers->at(acmeStatus), noon);

    EXPECT_TRUE(Knowledge::noteAskFailed(state, zedStatus));
    EXPECT_FALSE(Knowledge::noteAskFailed(state, zedStatus));
    EXPECT_TRUE(Knowledge::noteRead(state, zedStatus, noon)) << "answered again: off the failed list";
    EXPECT_FALSE(Knowledge::noteRead(state, acmeStatus, noon));
    EXPECT_EQ(state.lastAnswers->at(acmeStatus), noon);
    Knowledge::noteAskFailed(state, acmeChangelog);

    const auto text = *json::encodeText(state);
    EXPECT_NE(text.find(R"("firstAnswers":{")"), std::string::npos) << text;
    EXPECT_NE(text.find(R"("lastAnswers":{")"), std::string::npos) << text;
    EXPECT_NE(text.find(R"("askFailed":[")"), std::string::npos) << text;
    const auto back = json::decodeText<WatchState>(text);
    ASSERT_TRUE(back.ok()) << back.error().description();
    EXPECT_EQ(*back, state);

    const auto before = json::decodeText<WatchState>(
        R"({"changes":{},"checks":{},"domains":{},"failing":{},"incidents":{},"lifecycles":{},"notified":[],)"
        R"("offline":false,"readerEntries":{},"retirements":{},"statuses":{},"whileAsleep":[]})");
    ASSERT_TRUE(before.ok()) << before.error().description();
    EXPECT_FALSE(before->firstAnswers);
    EXPECT_FALSE(before->lastAnswers);
    EXPECT_FALSE(before->askFailed);
    EXPECT_EQ(Knowledge::ofService(ServiceRef::vendor("acme"), *before, catalogue(), noon), Known::notCheckedYet);
    EXPECT_TRUE(Knowledge::ofApp(app(), *before, catalogue(), noon).services[0].stretches.empty())
        << "no day of it is known";
}

TEST(Strip, DaysThatEndedBeforeTheFirstAnswerAreOffNeverNormal) {
    const Calendar utc = Calendar::utc();
    // Both status pages first answered at `first`, and read since.
    const auto strip = [&](std::optional<Date> first) {
        const WatchState state = first ? answered({{acmeStatus, *first}, {zedStatus, *first}}) : WatchState{};
        return Strip::read("Shop", {}, catalogue(), 4, noon, utc, Knowledge::ofApp(app(), state, catalogue(), noon));
    };
    const auto states = [](const std::vector<StripDay>& days) {
        std::vector<DayState> found;
        for (const StripDay& day : days) found.push_back(day.state);
        return found;
    };
    const auto off = DayState::off;
    const auto part = DayState::partial;
    const auto n = DayState::normal;
    struct Case {
        const char* what;
        std::optional<Date> first;
        std::vector<DayState> expected;
    };
    const Case cases[] = {
        {"nothing answered", std::nullopt, {off, off, off, off}},
        {"answered an hour ago: today only from then", noon - std::chrono::hours(1), {off, off, off, part}},
        {"answered yesterday at midnight", *civilDate(2026, 12, 13), {off, off, n, n}},
        {"answered long before", Date{}, {n, n, n, n}},
    };
    for (const Case& c : cases) EXPECT_EQ(states(strip(c.first)), c.expected) << c.what;

    const auto labelled = strip(std::nullopt);
    EXPECT_EQ(labelled.front().label, "11 December: not checked yet");
    EXPECT_EQ(Strip::summary(labelled), "11 December: not checked yet, and 3 more days");
    EXPECT_EQ(strip(noon - std::chrono::hours(1)).back().label, "14 December: checked for part of the day");
}

TEST(KnownLines, SayWhatIsNotKnownAndNothingWhenAllIsChecked) {
    struct Case {
        KnownCounts known;
        std::string phrase;
    };
    const Case cases[] = {
        {{.notCheckedYet = 5}, "not checked yet: Quillmere hasn't reached them"},
        {{.notCheckedYet = 1}, "not checked yet: Quillmere hasn't reached it"},
        {{.checked = 2, .couldntBeChecked = 3}, "3 of 5 services couldn't be checked"},
        {{.couldntBeChecked = 1}, "couldn't be checked: Quillmere can't read its status page now"},
        {{.checked = 3, .notCheckedYet = 2}, "2 of 5 services not checked yet"},
        {{.checked = 1, .notCheckedYet = 1, .couldntBeChecked = 3}, "3 of 5 services couldn't be checked, 1 not checked yet"},
        {{.checked = 5}, ""},
        {{.noSource = 2}, ""},
        // Read before, not now: since when, never "yet".
        {{.notCheckedSince = 5, .lastRead = noon - std::chrono::minutes(5)},
         "not checked since 11:55: Quillmere hasn't read their status pages since"},
        {{.notCheckedSince = 1, .lastRead = noon - std::chrono::days(3)},
         "not checked since 11 Dec: Quillmere hasn't read its status page since"},
        {{.checked = 3, .notCheckedSince = 2, .lastRead = noon - std::chrono::days(3)},
         "2 of 5 services not checked since 11 Dec"},
        {{.notCheckedYet = 1, .couldntBeChecked = 1, .notCheckedSince = 3, .lastRead = noon - std::chrono::hours(1)},
         "1 of 5 services couldn't be checked, 3 not checked since 11:00, 1 not checked yet"},
    };
    for (const Case& c : cases) EXPECT_EQ(KnownLines::unchecked(c.known, noon, Calendar::utc()), c.phrase);
}

TEST(KnownLines, OneServiceIsSaidAsItStandsWithItsVendorsName) {
    const Calendar utc = Calendar::utc();
    const ServiceRef acme = ServiceRef::vendor("acme");
    const Date lastWeek = noon - std::chrono::days(7);
    const struct {
        ServiceKnown service;
        std::string said;
    } cases[] = {
        {{acme, Known::notCheckedYet}, "Not checked yet: Quillmere hasn't reached Acme's status page."},
        {{acme, Known::notCheckedSince, {{lastWeek - std::chrono::days(1), lastWeek}}},
         "Not checked since 7 Dec: Quillmere hasn't read Acme's status page since."},
        {{acme, Known::notCheckedSince, {{lastWeek, noon - std::chrono::minutes(5)}}},
         "Not checked since 11:55: Quillmere hasn't read Acme's status page since."},
        {{acme, Known::couldntBeChecked}, "Couldn't be checked: Quillmere can't read Acme's status page now."},
        {{acme, Known::couldntBeChecked, {}, "Partial outage. Elevated error rates on the Payments API."},
         "Couldn't be checked: Acme's status page didn't say all is well: “Partial outage. Elevated error rates "
         "on the Payments API.”"},
        {{acme, Known::couldntBeChecked, {}, ""}, "Couldn't be checked: Acme's status page didn't say all is well."},
        {{acme, Known::noSource}, "Quillmere reads no status page for it."},
        {{acme, Known::checked}, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(KnownLines::serviceState(c.service, "Acme", noon, utc), c.said);
}

TEST(MonthlyReport, CountsNoIncidentsForAnAppNoneOfWhoseStatusPagesWasRead) {
    const Calendar utc = Calendar::utc();
    const auto reportWith = [&](const WatchState& state) {
        Overview overview;
        overview.knowledge = {Knowledge::ofApp(app(), state, catalogue(), noon)};
        return Reports::monthly(overview, {app()}, catalogue(), noon, utc);
    };
    const std::string never = reportWith(WatchState{});
    EXPECT_NE(never.find("- **Vendor incidents** in 30 days not known: Quillmere hasn't reached Shop's services yet\n"),
              std::string::npos) << never;
    EXPECT_EQ(never.find("0 vendor incidents"), std::string::npos) << never;

    WatchState failing;
    failing.failing[acmeStatus] = "HTTP 404";
    failing.failing[zedStatus] = "HTTP 404";
    EXPECT_NE(reportWith(failing).find("not known: 2 of 2 services couldn't be checked\n"), std::string::npos);

    WatchState some = answered({{zedStatus, noon}});
    some.failing[acmeStatus] = "HTTP 404";
    // First read today: counted from today.
    EXPECT_NE(reportWith(some).find("- **0 vendor incidents** since 14 Dec: 0 affecting Shop, 0 might have, 0 not you "
                                    "(1 of 2 services couldn't be checked)\n"),
              std::string::npos)
        << reportWith(some);
    // Both read all month long.
    const Date monthBefore = movedBy(noon, -std::chrono::days(40));
    EXPECT_NE(reportWith(answered({{zedStatus, monthBefore}, {acmeStatus, monthBefore}}))
                  .find("- **0 vendor incidents** in 30 days: 0 affecting Shop, 0 might have, 0 not you\n"),
              std::string::npos);
}

// Every incident seen over the month is counted whatever gap the reading had; the days not read are named (counted
// past three runs of them), and "since" is said only of an app first read within the month.
TEST(MonthlyReport, CountsTheWholeMonthNamesTheDaysNotReadAndSaysSinceOnlyOfAnAppFirstReadThen) {
    const auto day = [](int d, int hour = 0) { return *civilDate(2026, 12, d, hour); };
    const Date longAgo = movedBy(noon, -std::chrono::days(40));
    // Read from `from` up to now, but for the gaps given.
    using Gap = std::pair<Date, Date>;
    const auto readBut = [&](Date from, std::vector<Gap> gaps) {
        SourceReads reads;
        Date start = from;
        for (const auto& [gapFrom, gapTo] : gaps) {
            reads.stretches.push_back({start, gapFrom});
            start = gapTo;
        }
        reads.stretches.push_back({start, noon});
        reads.goesOnUntil = ReadStretches::dueAfter(noon, 300);
        return reads;
    };
    // The whole day, from its midnight to the next.
    const auto wholeDay = [&](int d) { return Gap{day(d), day(d + 1)}; };
    const Gap fourDays{day(7, 12), day(11, 12)};
    const struct {
        const char* what;
        SourceReads acme;
        SourceReads zed;
        std::string said;
    } cases[] = {
        {"read all month", readBut(longAgo, {}), readBut(longAgo, {}),
         "- **1 vendor incident** in 30 days: 1 affecting Shop, 0 might have, 0 not you\n"},
        {"Acme's page not read from 7 Dec noon to 11 Dec noon", readBut(longAgo, {fourDays}), readBut(longAgo, {}),
         "- **1 vendor incident** seen in 30 days: 1 affecting Shop, 0 might have, 0 not you (7\u201311 Dec read "
         "only in part)\n"},
        {"nothing read from 7 Dec noon to 11 Dec noon", readBut(longAgo, {fourDays}), readBut(longAgo, {fourDays}),
         "- **1 vendor incident** seen in 30 days: 1 affecting Shop, 0 might have, 0 not you (7 Dec read only in "
         "part, 8\u201310 Dec not read, 11 Dec read only in part)\n"},
        {"Acme's page not read on four days apart",
         readBut(longAgo, {wholeDay(1), wholeDay(3), wholeDay(5), wholeDay(7)}), readBut(longAgo, {}),
         "- **1 vendor incident** seen in 30 days: 1 affecting Shop, 0 might have, 0 not you (4 days read only in "
         "part)\n"},
        {"first read on 10 Dec, at 09:00", readBut(day(10, 9), {}), readBut(day(10, 9), {}),
         "- **0 vendor incidents** since 10 Dec: 0 affecting Shop, 0 might have, 0 not you\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WatchState state;
        state.reads.emplace();
        state.reads->emplace(acmeStatus, c.acme);
        state.reads->emplace(zedStatus, c.zed);
        Overview overview;
        overview.knowledge = {Knowledge::ofApp(app(), state, catalogue(), noon)};
        Incident outage;
        outage.id = "acme-9";
        outage.vendor = "acme";
        outage.title = "Elevated errors";
        outage.started = day(9, 14);
        outage.resolved = day(9, 16);
        outage.updated = day(9, 16);
        overview.incidents = {IncidentAssessment{outage, "Shop", IncidentVerdict::affecting("Shop calls it."),
                                                 {ServiceRef::vendor("acme")}}};
        const std::string report = Reports::monthly(overview, {app()}, catalogue(), noon, Calendar::utc());
        EXPECT_NE(report.find("- **3 services** watched\n" + c.said), std::string::npos) << report;
    }
}

// The answer's detail is a phrase more often than a sentence: what follows it about the services not checked
// starts a sentence of its own.
TEST(MonthlyReport, SaysWhatIsNotCheckedInASentenceOfItsOwnAfterTheAnswer) {
    WatchState failing;
    failing.failing[acmeStatus] = "HTTP 404";
    failing.failing[zedStatus] = "HTTP 404";
    const struct {
        std::optional<std::string> detail;
        std::string line;
    } cases[] = {
        {"Shop: acme-large-2 was retired on 21 Jul 2025 and acme-small-1 retires on 1 Mar 2027",
         "2 things need you now. Shop: acme-large-2 was retired on 21 Jul 2025 and acme-small-1 retires on 1 Mar "
         "2027. 2 of 2 services couldn't be checked."},
        {"Quillmere can't read it now.", "2 things need you now. Quillmere can't read it now. 2 of 2 services "
                                         "couldn't be checked."},
        {"It said: \u201CPartial outage.\u201D", "2 things need you now. It said: \u201CPartial outage.\u201D 2 of 2 "
                                                 "services couldn't be checked."},
        {std::nullopt, "2 things need you now. 2 of 2 services couldn't be checked."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.detail.value_or("no detail"));
        Overview overview;
        overview.items = {AttentionItem{"deadline:1", AttentionItem::Kind::deadline, Level::actNow, "Shop", "Shop: a", "", noon},
                          AttentionItem{"deadline:2", AttentionItem::Kind::deadline, Level::actNow, "Shop", "Shop: b", "", noon}};
        overview.answer = Answer{"2 things need you now.", c.detail};
        overview.knowledge = {Knowledge::ofApp(app(), failing, catalogue(), noon)};
        const std::string report = Reports::monthly(overview, {app()}, catalogue(), noon, Calendar::utc());
        EXPECT_NE(report.find("\n\n" + c.line), std::string::npos) << report;
    }
}

}  // namespace
}  // namespace quillmere
