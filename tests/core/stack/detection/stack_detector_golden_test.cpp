#include <string>

#include <gtest/gtest.h>

#include "core/model/coding/json.hpp"
#include "core/stack/detection/stack_detector.hpp"
#include "core/support/scratch_repository.hpp"
#include "golden_repository.hpp"
#include "test_catalogue.hpp"

namespace quillmere {
namespace {

std::string pretty(const StackReport& report) {
    auto text = json::encodeText(report, 2);
    return text ? *text : std::string("<does not encode>");
}

// The golden report was worked out by hand from the repository's files: which signals each file gives,
// the order services are first seen in, evidence order and caps, version resolution, pruning of the
// vendor whose product was found, the models and the counters. Only the run time is left out.
TEST(StackDetectorGolden, AFixtureRepositoryGivesExactlyTheGoldenReport) {
    test_support::ScratchRepository scratch;
    const auto root = test_support::writeGoldenRepository(scratch.path());
    const StackDetector detector(test_support::detectionTestCatalogue());

    auto report = detector.detect(root);
    EXPECT_GE(report.seconds, 0.0);
    report.seconds = 0;

    const auto golden = json::decodeText<StackReport>(test_support::readFixture("stack/detection/golden-report.json"));
    ASSERT_TRUE(golden) << "golden report does not decode";
    EXPECT_EQ(pretty(report), pretty(*golden));
}

}  // namespace
}  // namespace quillmere
