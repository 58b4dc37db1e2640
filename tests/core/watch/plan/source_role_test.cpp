#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/watch/plan/source_role.hpp"
#include "core/watch/plan/watched_source.hpp"

namespace quillmere {
namespace {

TEST(SourceRole, EachCaseEncodesAsOneCaseKeyAndDecodesBack) {
    const std::pair<SourceRole, const char*> cases[] = {
        {SourceRole::status("github"), R"({"status":{"_0":"github"}})"},
        {SourceRole::history("github"), R"({"history":{"_0":"github"}})"},
        {SourceRole::changelog(ServiceRef::product("stripe", "checkout")), R"({"changelog":{"_0":"stripe/checkout"}})"},
        {SourceRole::changelog(ServiceRef::technology("postgres")), R"({"changelog":{"_0":"technology:postgres"}})"},
        {SourceRole::sdk("stripe", "npm:stripe"), R"({"sdk":{"_0":"stripe","package":"npm:stripe"}})"},
        {SourceRole::reader("openai-deprecations"), R"({"reader":{"_0":"openai-deprecations"}})"},
        {SourceRole::lifecycle("nodejs"), R"({"lifecycle":{"_0":"nodejs"}})"},
    };
    for (const auto& [role, text] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(*json::encodeText(role), text);
        const auto back = json::decodeText<SourceRole>(text);
        ASSERT_TRUE(back.ok()) << back.error().description();
        EXPECT_EQ(*back, role);
    }
}

TEST(SourceRole, DecodingNeedsExactlyOneCaseKeyAndEveryPayloadKey) {
    struct Case {
        const char* text;
        const char* message;  // nullptr: decodes
    };
    const char* const countMessage = "Invalid number of keys found, expected one.";
    const Case cases[] = {
        {R"({})", countMessage},
        {R"({"vendor":{"_0":"github"}})", countMessage},
        {R"({"status":{"_0":"github"},"reader":{"_0":"openai-deprecations"}})", countMessage},
        {R"({"status":{"_0":"github"},"note":{"_0":"x"}})", nullptr},
        {R"({"status":{"_0":"github","package":"ignored"}})", nullptr},
        {R"({"status":{}})", R"(No value associated with key "_0". (at status))"},
        {R"({"sdk":{"_0":"stripe"}})", R"(No value associated with key "package". (at sdk))"},
        {R"({"changelog":{"_0":""}})", "bad service  (at changelog._0)"},
        {R"({"status":"github"})", "Expected to decode Dictionary but found a string instead. (at status)"},
        {R"({"lifecycle":{"_0":20}})", "Expected to decode String but found a number instead. (at lifecycle._0)"},
        {R"(["status"])", "Expected to decode Dictionary but found an array instead."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto decoded = json::decodeText<SourceRole>(c.text);
        if (c.message == nullptr) {
            ASSERT_TRUE(decoded.ok()) << decoded.error().description();
            EXPECT_EQ(*decoded, SourceRole::status("github"));
        } else {
            ASSERT_FALSE(decoded.ok());
            EXPECT_EQ(decoded.error().description(), c.message);
        }
    }
}

TEST(SourceRole, EqualityAndHashingSeeTheCaseAndThePayload) {
    const std::vector<SourceRole> distinct = {
        SourceRole::status("github"),   SourceRole::history("github"),   SourceRole::reader("github"),
        SourceRole::lifecycle("github"), SourceRole::changelog(ServiceRef::vendor("github")),
        SourceRole::sdk("github", ""),  SourceRole::sdk("github", "npm:octokit"), SourceRole::status("gitlab"),
    };
    for (std::size_t i = 0; i < distinct.size(); ++i) {
        for (std::size_t j = 0; j < distinct.size(); ++j) {
            EXPECT_EQ(distinct[i] == distinct[j], i == j) << i << " " << j;
            if (i != j) {
                EXPECT_NE(std::hash<SourceRole>{}(distinct[i]), std::hash<SourceRole>{}(distinct[j])) << i << " " << j;
            }
        }
    }
    EXPECT_EQ(std::hash<SourceRole>{}(SourceRole::sdk("a", "b")), std::hash<SourceRole>{}(SourceRole::sdk("a", "b")));
}

TEST(WatchedSource, RoundTripsWithWholeSecondsWrittenWithoutAFraction) {
    const WatchedSource hourly{"https://www.githubstatus.com/api/v2/summary.json", SourceRole::status("github"), 3600};
    EXPECT_EQ(*json::encodeText(hourly), R"({"poll":3600,"role":{"status":{"_0":"github"}},)"
                                         R"("url":"https://www.githubstatus.com/api/v2/summary.json"})");
    const WatchedSource fractional{"https://example.com/feed.xml", SourceRole::sdk("stripe", "npm:stripe"), 90.5};
    EXPECT_EQ(json::encode(fractional)->at("poll").dump(), "90.5");
    for (const auto& source : {hourly, fractional}) {
        const auto back = json::decodeText<WatchedSource>(*json::encodeText(source));
        ASSERT_TRUE(back.ok()) << back.error().description();
        EXPECT_EQ(*back, source);
    }
    for (const char* key : {"url", "role", "poll"}) {
        SCOPED_TRACE(key);
        json::Json missing = *json::encode(hourly);
        missing.erase(key);
        EXPECT_FALSE(json::decode<WatchedSource>(missing).ok());
    }
}

TEST(WatchedSource, SourcesDifferingOnlyInPollAreNotEqual) {
    const WatchedSource often{"https://example.com/status", SourceRole::status("example"), 300};
    WatchedSource rarely = often;
    rarely.poll = 600;
    EXPECT_NE(often, rarely);
    EXPECT_NE(std::hash<WatchedSource>{}(often), std::hash<WatchedSource>{}(rarely));
    EXPECT_EQ(often, (WatchedSource{"https://example.com/status", SourceRole::status("example"), 300}));
}

}  // namespace
}  // namespace quillmere
