// The sample data set's incidents name real status-page components. Judged with the shipped catalogue
// against the sample apps, each must come out as the sample is meant to show: a failed check makes one
// incident affecting, a quiet workflow clears another, components and regions rule incidents out, and a
// sandbox outage touches only the app's purchase tests.

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "core/stack/rules/incident_rules.hpp"

namespace quillmere {
namespace {

using Names = std::vector<std::string>;

Date moment(std::string_view iso) { return *parseISO8601(iso); }

UsedService uses(ServiceRef service, std::optional<std::string> feature, Reliance reliance, Names regions = {}) {
    return UsedService{std::move(service), std::move(regions), std::move(feature), reliance, false};
}

struct SampleApp {
    std::string name;
    AppStack stack;
};

std::vector<SampleApp> sampleApps() {
    const auto app = [](std::string name, std::vector<UsedService> services, Names models) {
        AppStack stack;
        stack.services = std::move(services);
        stack.models = std::move(models);
        return SampleApp{std::move(name), std::move(stack)};
    };
    return {
        app("Brambleton",
            {uses(ServiceRef::vendor("vercel"), std::nullopt, Reliance::stopsApp),
             uses(ServiceRef::vendor("stripe"), "checkout", Reliance::degrades),
             uses(ServiceRef::vendor("anthropic"), "summaries", Reliance::degrades),
             uses(ServiceRef::product("github", "github-actions"), std::nullopt, Reliance::internalOnly)},
            {"claude-sonnet-5-5"}),
        app("Wrenmoor Photo",
            {uses(ServiceRef::product("google-cloud", "cloud-run"), std::nullopt, Reliance::stopsApp, {"europe-west1"}),
             uses(ServiceRef::product("google-cloud", "cloud-storage"), "photo storage", Reliance::degrades,
                  {"europe-west1"}),
             uses(ServiceRef::vendor("gemini-api"), "captions", Reliance::degrades)},
            {"gemini-3.5-flash"}),
        app("Cobbleway",
            {uses(ServiceRef::product("apple-developer", "app-store-connect"), std::nullopt, Reliance::degrades),
             uses(ServiceRef::product("apple-developer", "storekit-sandbox"), "purchase tests", Reliance::internalOnly),
             uses(ServiceRef::product("apple-developer", "storekit"), "purchases", Reliance::degrades)},
            {}),
        app("Dunnacott",
            {uses(ServiceRef::product("github", "github-actions"), std::nullopt, Reliance::internalOnly),
             uses(ServiceRef::vendor("openai"), "search", Reliance::degrades)},
            {"gpt-4o"}),
    };
}

std::vector<SideSignal> sampleSignals() {
    return {
        SideSignal{"Brambleton", ServiceRef::vendor("anthropic"), SideSignal::Outcome::failed,
                   moment("2026-10-27T09:20:00Z"), moment("2026-10-27T09:48:00Z"), "Your summaries check failed 12 times"},
        SideSignal{"Dunnacott", ServiceRef::product("github", "github-actions"), SideSignal::Outcome::noActivity,
                   moment("2026-10-26T18:00:00Z"), moment("2026-10-26T19:30:00Z"), "No workflow runs then"},
    };
}

Incident incident(std::string vendor, std::string id, std::string title, Impact impact, std::string_view started,
                  std::string_view resolved, Names components, Names locations = {}) {
    Incident made;
    made.id = vendor + ":" + id;
    made.vendor = std::move(vendor);
    made.title = std::move(title);
    made.impact = impact;
    made.started = moment(started);
    made.resolved = moment(resolved);
    made.updated = *made.resolved;
    made.components = std::move(components);
    made.locations = std::move(locations);
    made.updates = {IncidentUpdate{*made.resolved, "Resolved", ""}};
    return made;
}

TEST(BuiltInCatalogueSampleIncidents, JudgeTheSampleAppsAsTheSampleIsMeantToShow) {
    const IncidentRules rules{Catalogue::bundled()};
    const Date now = moment("2026-10-28T15:00:00Z");
    const auto claude = incident("anthropic", "0q89dylg9vjk", "Elevated errors for Claude Sonnet 5.5", Impact::minor,
                                 "2026-10-27T09:14:00Z", "2026-10-27T09:56:46Z", {"Claude API (api.anthropic.com)"});
    const auto actions = incident("github", "f1vvv30224wd", "Incident with Actions, Issues, API Requests and Pull Requests",
                                  Impact::minor, "2026-10-26T18:48:00Z", "2026-10-26T18:57:22Z",
                                  {"Actions", "Issues", "API Requests", "Pull Requests"});
    const auto tokens = incident("github", "dnslv7xdl4fj", "Elevated 404s for GitHub App s2s tokens in git/API",
                                 Impact::minor, "2026-10-27T06:55:00Z", "2026-10-27T08:01:00Z",
                                 {"Git Operations", "API Requests"});
    const auto region = incident("google-cloud", "Xs2XTHzAVC9YnafnPyzj",
                                 "Multiple services were experiencing issues in the europe-west2 region.", Impact::minor,
                                 "2026-10-20T06:00:00Z", "2026-10-20T12:08:00Z",
                                 {"Cloud Run", "Google Cloud SQL", "Google Cloud Storage"}, {"europe-west2"});
    const auto sandbox = incident("apple-developer", "1000005923", "App Store - Sandbox: Outage", Impact::major,
                                  "2026-10-21T08:04:00Z", "2026-10-21T16:04:00Z", {"App Store - Sandbox"});

    struct Case {
        const Incident& incident;
        const char* app;
        IncidentVerdict verdict;
        std::vector<ServiceRef> touched;
    };
    const Case cases[] = {
        {claude, "Brambleton", IncidentVerdict::affecting("Your summaries check failed 12 times"),
         {ServiceRef::vendor("anthropic")}},
        {actions, "Brambleton",
         IncidentVerdict::mightHave("Brambleton uses GitHub Actions; nothing on your side to say either way"),
         {ServiceRef::product("github", "github-actions")}},
        {actions, "Dunnacott", IncidentVerdict::notYou("No workflow runs then"),
         {ServiceRef::product("github", "github-actions")}},
        {tokens, "Brambleton", IncidentVerdict::notYou("Only Git Operations and API Requests, which Brambleton doesn't use"),
         {}},
        {tokens, "Dunnacott", IncidentVerdict::notYou("Only Git Operations and API Requests, which Dunnacott doesn't use"),
         {}},
        {region, "Wrenmoor Photo", IncidentVerdict::notYou("Only in europe-west2; Wrenmoor Photo runs in europe-west1"), {}},
        {sandbox, "Cobbleway",
         IncidentVerdict::mightHave("Cobbleway uses purchase tests; nothing on your side to say either way"),
         {ServiceRef::product("apple-developer", "storekit-sandbox")}},
        {sandbox, "Brambleton", IncidentVerdict::notYou("Brambleton doesn't use Apple Developer"), {}},
    };
    const auto apps = sampleApps();
    for (const auto& c : cases) {
        const auto app = std::find_if(apps.begin(), apps.end(), [&](const SampleApp& a) { return a.name == c.app; });
        ASSERT_NE(app, apps.end());
        const auto judged = rules.judge(c.incident, app->name, app->stack, sampleSignals(), now);
        EXPECT_EQ(judged.verdict, c.verdict) << c.incident.id << " for " << c.app << ": " << judged.verdict.reason();
        EXPECT_EQ(judged.touched, c.touched) << c.incident.id << " for " << c.app;
    }
}

}  // namespace
}  // namespace quillmere
