// The shipped catalogue read against three small repositories of the kinds studios build: each gives
// exactly the services a person reading it would name.

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/stack/detection/stack_detector.hpp"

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
        {"storefront-web", {"clerk", "github/github-actions", "stripe", "supabase", "vercel"}},
        // A Python API that sends text messages, stores photos and reports errors.
        {"dispatch-api", {"google-cloud/cloud-storage", "sentry", "twilio"}},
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

}  // namespace
}  // namespace quillmere
