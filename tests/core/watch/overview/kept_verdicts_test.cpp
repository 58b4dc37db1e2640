#include <chrono>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/fetch/connectors/runs_read.hpp"
#include "core/stack/rules/incident_rules.hpp"
#include "core/support/scripted_client.hpp"
#include "core/support/workflow_runs_answers.hpp"
#include "core/watch/overview/kept_verdicts.hpp"

namespace quillmere {
namespace {

using std::chrono::minutes;
using test_support::runObject;

const Date noon = *civilDate(2026, 12, 13, 12);
const ServiceRef supabase = ServiceRef::vendor("supabase");

IncidentAssessment judged(IncidentVerdict verdict, std::vector<ServiceRef> touched = {supabase},
                          std::string app = "Shop") {
    IncidentAssessment made;
    made.incident.id = "sb1";
    made.incident.vendor = "supabase";
    made.incident.started = noon;
    made.app = std::move(app);
    made.verdict = std::move(verdict);
    made.touched = std::move(touched);
    return made;
}

const IncidentVerdict affecting = IncidentVerdict::affecting("Quillmere's own check of Supabase failed 4 times");
const IncidentVerdict passed = IncidentVerdict::notYou("Quillmere's own checks of Supabase passed then");
const IncidentVerdict mightHave = IncidentVerdict::mightHave("Shop uses sign-in; nothing on your side to say either way");
const IncidentVerdict notUsed = IncidentVerdict::notYou("Shop doesn't use Supabase");

// A kept verdict, then a fresh judgement: what the overview shows, and what the state keeps after the pass.
TEST(KeptVerdicts, FreshEvidenceWinsAndAJudgementWithoutEvidenceTakesTheKeptOne) {
    struct Case {
        const char* what;
        std::optional<IncidentVerdict> kept;
        IncidentAssessment fresh;
        IncidentVerdict shown;
        std::optional<IncidentVerdict> keptAfter;
    };
    const Case cases[] = {
        {"nothing kept, might have", std::nullopt, judged(mightHave), mightHave, std::nullopt},
        {"nothing kept, affecting", std::nullopt, judged(affecting), affecting, affecting},
        {"kept affecting, the signal gone", affecting, judged(mightHave), affecting, affecting},
        {"kept affecting, a passed check since", affecting, judged(passed), passed, passed},
        {"kept not you by a check, a failed one since", passed, judged(affecting), affecting, affecting},
        {"kept affecting, the app no longer uses it", affecting, judged(notUsed, {}), notUsed, affecting},
        {"kept for another app", std::nullopt, judged(mightHave, {supabase}, "Blog"), mightHave, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WatchState state;
        if (c.kept) state.verdicts = {{{"sb1", {{"Shop", *c.kept}}}}};
        const IncidentAssessment shown = KeptVerdicts::withKept(c.fresh, state);
        EXPECT_EQ(shown.verdict, c.shown);
        EXPECT_EQ(shown.touched, c.fresh.touched);
        KeptVerdicts::keep(state, {shown});
        if (!c.keptAfter) {
            EXPECT_TRUE(!state.verdicts || !state.verdicts->contains("sb1"));
            continue;
        }
        ASSERT_TRUE(state.verdicts);
        EXPECT_EQ(state.verdicts->at("sb1").at("Shop"), *c.keptAfter);
    }
}

TEST(KeptVerdicts, KeepingSaysWhetherTheStateChangedAndPruningFollowsTheIncidents) {
    WatchState state;
    EXPECT_FALSE(KeptVerdicts::anyToKeep(state, {judged(mightHave)}));
    EXPECT_FALSE(KeptVerdicts::keep(state, {judged(mightHave)}));
    EXPECT_FALSE(state.verdicts) << "nothing to keep leaves the key out";
    EXPECT_TRUE(KeptVerdicts::anyToKeep(state, {judged(affecting)}));
    EXPECT_TRUE(KeptVerdicts::keep(state, {judged(affecting)}));
    EXPECT_FALSE(KeptVerdicts::anyToKeep(state, {judged(affecting)})) << "the same verdict again";
    EXPECT_FALSE(KeptVerdicts::keep(state, {judged(affecting)})) << "the same verdict again";

    state.incidents["sb1"] = judged(affecting).incident;
    EXPECT_FALSE(KeptVerdicts::prune(state));
    state.incidents.clear();
    EXPECT_TRUE(KeptVerdicts::prune(state));
    EXPECT_FALSE(state.verdicts);
}

TEST(KeptVerdicts, AStateKeepsThemUnderTheirOwnKeyAndOneSavedBeforeLoadsWithout) {
    WatchState state;
    state.verdicts = {{{"sb1", {{"Shop", affecting}}}}};
    const std::string text = *json::encodeText(state);
    EXPECT_NE(text.find(R"("verdicts":{"sb1":{"Shop":{"affecting":{"_0":"Quillmere's own check of Supabase failed 4 times"}}}})"),
              std::string::npos)
        << text;
    const auto back = json::decodeText<WatchState>(text);
    ASSERT_TRUE(back.ok()) << back.error().description();
    EXPECT_EQ(*back, state);

    const auto older = json::decodeText<WatchState>(
        R"({"changes":{},"checks":{},"domains":{},"failing":{},"incidents":{},"lifecycles":{},"notified":[],)"
        R"("offline":false,"readerEntries":{},"retirements":{},"statuses":{},"whileAsleep":[]})");
    ASSERT_TRUE(older.ok()) << older.error().description();
    EXPECT_FALSE(older->verdicts);
}

// The app's workflow-run signals from a read of the runs at `now`, whose one page is `runs`.
std::vector<SideSignal> runsSignals(const std::vector<std::string>& runs, Date now) {
    std::string page = R"({"total_count":)" + std::to_string(runs.size()) + R"(,"workflow_runs":[)";
    for (std::size_t index = 0; index < runs.size(); ++index) page += (index == 0 ? "" : ",") + runs[index];
    page += "]}";
    test_support::ScriptedClient client;
    client.script(GitHubRuns::url("tidepool/shop", now - GitHubRuns::lookBack, 1),
                  {test_support::answer(200, {}, page)});
    const auto read = GitHubRuns::read(client, "tidepool/shop", "ghp_token", now);
    EXPECT_TRUE(read && read->complete);
    return read ? GitHubRuns::signals(read->runs, "Shop", read->since, now, read->complete) : std::vector<SideSignal>{};
}

// A verdict as the user reads it.
std::string shown(const IncidentVerdict& verdict) { return std::string(verdict.word()) + " · " + verdict.reason(); }

// An incident of the code host's workflow runs was open at quit, and the app's "Tests" run had failed during it. Nine
// days later the incident has ended; the first read of the runs looks back from now, to after the failed run ended,
// though the service still lists it.
TEST(KeptVerdicts, AFailedRunStillDecidesAfterAReadWhoseWindowBeginsLater) {
    Vendor github;
    github.id = "github";
    github.name = "GitHub";
    github.category = "code";
    github.statusMatch = std::vector<std::string>{"Git Operations"};
    Product actions;
    actions.id = "github-actions";
    actions.name = "Actions";
    actions.statusMatch = {"Actions"};
    github.products = std::vector<Product>{actions};
    Catalogue catalogue;
    catalogue.vendors = {github};
    const IncidentRules rules{catalogue};
    AppStack stack;
    stack.services = {UsedService{GitHubRuns::service(), {}, std::nullopt, Reliance::stopsApp, false}};

    const Date began = *civilDate(2025, 3, 1, 9);
    Incident incident;
    incident.id = "github:kf4wl2cz8h3q";
    incident.vendor = "github";
    incident.title = "Disruption with some GitHub services";
    incident.components = {"Actions"};
    incident.started = began;
    incident.updated = began;
    WatchState state;
    state.incidents[incident.id] = incident;

    const std::string failedTests = runObject(30433519, "Tests", "failure", began + minutes(10), began + minutes(25));
    const Date atQuit = began + minutes(30);
    const auto beforeQuit = KeptVerdicts::withKept(
        rules.assess(incident, "Shop", stack, runsSignals({failedTests}, atQuit), atQuit), state);
    const IncidentVerdict failed = IncidentVerdict::affecting("Your workflow \u201cTests\u201d failed");
    ASSERT_EQ(shown(beforeQuit.verdict), shown(failed));
    ASSERT_TRUE(KeptVerdicts::keep(state, {beforeQuit}));

    incident.resolved = began + std::chrono::hours(2);
    incident.updated = *incident.resolved;
    state.incidents[incident.id] = incident;
    const Date restarted = *civilDate(2025, 3, 10, 10);
    const std::string deploy =
        runObject(30501277, "Deploy", "success", *civilDate(2025, 3, 5, 16), *civilDate(2025, 3, 5, 16, 4));
    const auto afterRestart = KeptVerdicts::withKept(
        rules.assess(incident, "Shop", stack, runsSignals({deploy, failedTests}, restarted), restarted), state);
    EXPECT_EQ(shown(afterRestart.verdict), shown(failed));
    EXPECT_FALSE(KeptVerdicts::anyToKeep(state, {afterRestart}));
    KeptVerdicts::keep(state, {afterRestart});
    EXPECT_EQ(shown(state.verdicts->at(incident.id).at("Shop")), shown(failed));
}

}  // namespace
}  // namespace quillmere
