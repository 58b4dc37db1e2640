#include <set>
#include <string>

#include <gtest/gtest.h>

#include "core/fetch/status/status_parser.hpp"
#include "core/fetch/status/status_fixtures.hpp"

namespace quillmere {
namespace {

using test_support::statusFixture;
using test_support::utc;

// Every cut-off prefix of a real document, and the document with a byte mangled at each place, gives
// either a status or one of the reader's own errors.
TEST(MalformedStatusBodies, CutOrMangledDocumentsGiveTheReadersErrorOrAStatus) {
    struct Case {
        std::string kind;
        std::string fixture;
        std::set<std::string> errors;
    };
    const Case cases[] = {
        {"gcp-incidents", "gcp_incidents.json", {"not JSON", "not an incidents list"}},
        {"aws-health", "aws_events.json", {"not JSON", "not an events list"}},
        {"apple-js", "apple_system_status.js", {"not JSON", "not Apple's status script"}},
        {"slack", "slack_current.json", {"not JSON", "not Slack status"}},
        {"heroku", "heroku_current_status.json", {"not JSON", "not Heroku status"}},
        {"rss", "status_posts.rss", {}},
        {"atom", "status_posts.atom", {}},
        {"page", "all_clear_page.html", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        const std::string document = statusFixture(c.fixture);
        const auto check = [&](const std::string& body) {
            const auto result = StatusParser::parse(c.kind, "acme", "https://status.acme.test/list.json", body,
                                                    std::nullopt, utc(2024, 5, 14, 12));
            if (!result.ok()) {
                EXPECT_EQ(c.errors.count(result.error().description()), 1u) << result.error().description();
            }
        };
        for (std::size_t length = 0; length < document.size(); length += 7) check(document.substr(0, length));
        for (std::size_t at = 0; at < document.size(); at += 11) {
            for (const char replacement : {'"', '{', '\0', '\xC3'}) {
                std::string mangled = document;
                mangled[at] = replacement;
                check(mangled);
            }
        }
    }
}


// An identifier, code or name given as a list nested far deeper than any real document is read
// without exhausting the stack.
TEST(MalformedStatusBodies, DeeplyNestedValuesInTextFieldsAreReadWithoutACrash) {
    const std::size_t depth = 200'000;
    const std::string nested = std::string(depth, '[') + std::string(depth, ']');
    struct Case {
        std::string kind;
        std::string body;
    };
    const Case cases[] = {
        {"aws-health", R"([{"arn":"a:b:c:d","status":)" + nested + R"(,"service_name":)" + nested +
                           R"(,"summary":)" + nested + "}]"},
        {"apple-js", R"({"services":[{"serviceName":"TestFlight","events":[{"messageId":)" + nested + "}]}]}"},
        {"slack", R"({"status":"active","active_incidents":[{"id":)" + nested +
                      R"(,"date_created":"2024-05-14T08:00:00Z"}]})"},
        {"heroku", R"({"status":[],"incidents":[{"id":)" + nested + R"(,"created_at":"2024-05-14T08:00:00Z"}]})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        const auto result = StatusParser::parse(c.kind, "acme", "https://status.acme.test/", c.body, std::nullopt,
                                                utc(2024, 5, 14, 12));
        ASSERT_TRUE(result.ok()) << result.error().description();
        EXPECT_EQ(result->incidents.size(), 1u);
    }
}

}  // namespace
}  // namespace quillmere
