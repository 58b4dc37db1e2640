// The sample data set's incidents name real status-page components. Judged with the shipped catalogue
// against the sample apps, each must come out as the sample is meant to show: a failed check makes one
// incident affecting, a quiet workflow clears another, components and regions rule incidents out, and a
// sandbox outage touches only the app's purchase tests.

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/stack/rules/incident_rules.hpp"
#include "core/watch/sample/demo.hpp"

namespace quillmere {
namespace {

TEST(DemoIncidents, JudgeTheSampleAppsAsTheSampleIsMeantToShow) {
    const IncidentRules rules{Catalogue::bundled()};
    const auto demo = Demo::snapshot();

    struct Case {
        const char* incident;
        const char* app;
        IncidentVerdict verdict;
        std::vector<ServiceRef> touched;
    };
    const Case cases[] = {
        {"anthropic:0q89dylg9vjk", "Brambleton", IncidentVerdict::affecting("Your summaries check failed 12 times"),
         {ServiceRef::vendor("anthropic")}},
        {"github:f1vvv30224wd", "Brambleton",
         IncidentVerdict::mightHave("Brambleton uses GitHub Actions; nothing on your side to say either way"),
         {ServiceRef::product("github", "github-actions")}},
        {"github:f1vvv30224wd", "Dunnacott", IncidentVerdict::notYou("No workflow runs then"),
         {ServiceRef::product("github", "github-actions")}},
        {"github:dnslv7xdl4fj", "Brambleton",
         IncidentVerdict::notYou("Only Git Operations and API Requests, which Brambleton doesn't use"), {}},
        {"github:dnslv7xdl4fj", "Dunnacott",
         IncidentVerdict::notYou("Only Git Operations and API Requests, which Dunnacott doesn't use"), {}},
        {"google-cloud:Xs2XTHzAVC9YnafnPyzj", "Wrenmoor Photo",
         IncidentVerdict::notYou("Only in europe-west2; Wrenmoor Photo runs in europe-west1"), {}},
        {"apple-developer:1000005923", "Cobbleway",
         IncidentVerdict::mightHave("Cobbleway uses purchase tests; nothing on your side to say either way"),
         {ServiceRef::product("apple-developer", "storekit-sandbox")}},
        {"apple-developer:1000005923", "Brambleton", IncidentVerdict::notYou("Brambleton doesn't use Apple Developer"),
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.incident) + " for " + c.app);
        const auto incident = demo.state.incidents.find(c.incident);
        ASSERT_NE(incident, demo.state.incidents.end());
        const auto app = std::find_if(demo.apps.begin(), demo.apps.end(),
                                      [&](const WatchedApp& a) { return a.name == c.app; });
        ASSERT_NE(app, demo.apps.end());
        const auto judged = rules.judge(incident->second, app->name, app->stack, demo.observations, demo.now);
        EXPECT_EQ(judged.verdict, c.verdict) << judged.verdict.reason();
        EXPECT_EQ(judged.touched, c.touched);
    }
}

}  // namespace
}  // namespace quillmere
