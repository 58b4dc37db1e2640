#include <string>

#include <gtest/gtest.h>

#include "core/fetch/status/status_parser.hpp"
#include "core/fetch/status/status_fixtures.hpp"

namespace quillmere {
namespace {

using testing::utc;

// Each kind reaches its own reader: a body of the wrong shape fails with that reader's text.
TEST(StatusKinds, EachJsonKindReachesItsReader) {
    struct Case {
        std::string kind;
        std::string error;
    };
    const Case cases[] = {
        {"gcp-incidents", "not an incidents list"},
        {"aws-health", "not an events list"},
        {"apple-js", "not Apple's status script"},
        {"slack", "not Slack status"},
        {"heroku", "not Heroku status"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        const auto result = StatusParser::parse(c.kind, "acme", "https://status.acme.test/", R"({"x":1})",
                                                std::nullopt, utc(2024, 5, 14));
        ASSERT_FALSE(result.ok());
        EXPECT_EQ(result.error().description(), c.error);
    }
}

TEST(StatusKinds, TheIncidentsListIsResolvedAgainstTheSourceAddressAndJudgedAtNow) {
    const auto status = StatusParser::parse(
        "gcp-incidents", "gcloud", "https://status.cloud.google.com/incidents.json",
        R"([{"id":"a","begin":"2024-05-14T08:00:00Z","uri":"incidents/a","status_impact":"SERVICE_OUTAGE"}])",
        std::nullopt, utc(2024, 5, 14, 7));
    ASSERT_TRUE(status.ok());
    EXPECT_EQ(status->indicator, Impact::none);  // not begun yet at that time
    ASSERT_EQ(status->incidents.size(), 1u);
    EXPECT_EQ(status->incidents[0].url, "https://status.cloud.google.com/incidents/a");
}

}  // namespace
}  // namespace quillmere
