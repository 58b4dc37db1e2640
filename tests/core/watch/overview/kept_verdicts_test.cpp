#include <chrono>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/watch/overview/kept_verdicts.hpp"

namespace quillmere {
namespace {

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

}  // namespace
}  // namespace quillmere
