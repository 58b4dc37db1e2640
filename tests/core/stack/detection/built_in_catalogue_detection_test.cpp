// The shipped catalogue read against three small repositories of the kinds studios build: each gives
// exactly the services a person reading it would name.

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/stack/detection/stack_detector.hpp"

#include "test_paths.hpp"

namespace quillmere {
namespace {

std::vector<std::string> foundServices(const StackReport& report) {
    std::vector<std::string> services;
    for (const auto& finding : report.findings) services.push_back(finding.service.description());
    std::sort(services.begin(), services.end());
    return services;
}

TEST(BuiltInCatalogueDetection, FixtureRepositoriesGiveTheServicesTheyUseAndNothingMore) {
    struct Case {
        const char* repository;
        std::vector<std::string> services;  // sorted
    };
    const Case cases[] = {
        // A web shop on a hosting platform with payments, sign-in and a hosted database, tested in CI.
        {"storefront-web",
         {"clerk", "github/github-actions", "stripe", "supabase", "technology:nextjs", "technology:react", "vercel"}},
        // A Python API that sends text messages, stores photos and reports errors.
        {"dispatch-api",
         {"google-cloud/cloud-storage", "sentry", "technology:docker", "technology:fastapi", "twilio"}},
        // An iOS app with Swift packages of a backend-as-a-service and an analytics service.
        {"fieldnotes-ios", {"apple-developer", "firebase", "mixpanel"}},
    };
    const StackDetector detector(Catalogue::bundled());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.repository);
        const auto report =
            detector.detect(std::filesystem::path(QUILLMERE_FIXTURES_DIR) / "stack" / "catalogue" / c.repository);
        EXPECT_EQ(foundServices(report), c.services);
    }
}

// One small folder per kind of service: the manifest or environment template an app of that kind
// typically carries names its vendor (or technologies) and nothing else, unrelated packages included.
TEST(BuiltInCatalogueDetection, TypicalManifestsAndTemplatesFindTheirServiceAndNothingElse) {
    struct Case {
        const char* folder;
        std::vector<std::string> services;  // sorted
    };
    const Case cases[] = {
        {"cloud-maps-widget", {"google-maps"}},
        {"hosting-webflow-sync", {"webflow"}},
        {"dns-bunny-assets", {"bunny"}},
        {"data-vector-search", {"pinecone"}},
        {"auth-workos-portal", {"workos"}},
        {"payments-paypal-checkout", {"paypal"}},
        {"ai-voice-notes", {"deepgram", "elevenlabs"}},
        {"mail-brevo-newsletter", {"brevo"}},
        {"messaging-live-chat", {"pusher"}},
        {"tools-feature-flags", {"launchdarkly"}},
        {"code-gitlab-ci", {"gitlab"}},
        {"workflows-temporal-worker", {"temporal"}},
        {"code-visual-review", {"chromatic"}},
        {"tools-localisation", {"crowdin"}},
        {"tools-uptime-checks", {"checkly"}},
        {"workflows-issue-sync", {"linear"}},
        // The release runs on the code host's CI and publishes with the registry's own action.
        {"code-gem-release", {"github/github-actions", "rubygems"}},
        {"data-site-search", {"algolia"}},
        {"messaging-push-kit", {"onesignal"}},
        {"mail-postmark-receipts", {"postmark"}},
        {"messaging-voice-calls", {"telnyx"}},
        {"cloud-delivery-map", {"mapbox"}},
        {"data-video-lessons", {"vimeo"}},
        {"payments-paddle-billing", {"paddle"}},
        {"ai-hub-inference", {"huggingface"}},
        {"tools-product-analytics", {"posthog"}},
        {"auth-auth0-dashboard", {"auth0"}},
        {"hosting-pantheon-site", {"pantheon"}},
        // A model router for chat and a search model, named by their SDK packages and keys.
        {"ai-model-router", {"openrouter", "perplexity"}},
        // A Python batch job: a LangChain integration package names its inference host, not LangChain.
        {"ai-batch-captions", {"fireworks", "together"}},
        {"code-pod-release", {"cocoapods", "github/github-actions"}},
        {"data-media-uploads", {"imagekit", "uploadcare"}},
        {"messaging-in-app-chat", {"knock", "sendbird"}},
        {"workflows-board-sync", {"basecamp", "shortcut", "smartsheet"}},
        {"mail-mailersend-digest", {"mailersend"}},
        {"payments-direct-debit", {"checkout-com", "gocardless"}},
        {"auth-descope-login", {"descope"}},
        {"hosting-deno-edge", {"deno-deploy", "github/github-actions"}},
        {"hosting-railway-worker", {"railway"}},
        {"tools-heartbeat-monitors", {"healthchecks", "site24x7", "technology:terraform"}},
        {"tools-web-analytics", {"plausible", "rudderstack"}},
        {"tech-next-prisma", {"technology:nextjs", "technology:prisma", "technology:react"}},
        {"tech-django-worker",
         {"technology:celery", "technology:django", "technology:docker", "technology:postgresql", "technology:redis"}},
    };
    const StackDetector detector(Catalogue::bundled());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folder);
        const auto report = detector.detect(std::filesystem::path(QUILLMERE_FIXTURES_DIR) / "stack" / "catalogue" /
                                            "categories" / c.folder);
        EXPECT_EQ(foundServices(report), c.services);
    }
}

}  // namespace
}  // namespace quillmere
