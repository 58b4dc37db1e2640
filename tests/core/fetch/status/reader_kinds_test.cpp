/*
 * Tests StatusParser::parse as the dispatcher from a source's kind name to the reader for that
 * format. It takes the vendor, the source address, the body, an optional value that is nullopt
 * here, and the time to judge at. The tests check each JSON kind's refusal text, that relative
 * incident links are resolved against the source address, and that every reader and the history
 * feed keep only http and https links. They also check that the rss and atom kinds share one feed
 * reader, and that the page kind looks for an all-clear sentence.
 */
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "core/fetch/status/status_parser.hpp"
#include "core/fetch/status/status_fixtures.hpp"

namespace quillmere {
namespace {

using test_support::utc;
using json = quillmere::json::Json;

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
    // The same body, an object with none of the keys any reader looks for, goes to every kind, so
    // only the error text shows which reader ran.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        const auto result = StatusParser::parse(c.kind, "acme", "https://status.acme.test/", R"({"x":1})",
                                                std::nullopt, utc(2024, 5, 14));
        ASSERT_FALSE(result.ok());
        EXPECT_EQ(result.error().description(), c.error);
    }
}

TEST(StatusKinds, TheIncidentsListIsResolvedAgainstTheSourceAddressAndJudgedAtNow) {
    // The uri "incidents/a" is relative; resolving it against the source address replaces the last
    // segment, incidents.json, which gives the expected address. The incident is still listed even
    // though it has not begun at the time of judging.
    const auto status = StatusParser::parse(
        "gcp-incidents", "gcloud", "https://status.cloud.google.com/incidents.json",
        R"([{"id":"a","begin":"2024-05-14T08:00:00Z","uri":"incidents/a","status_impact":"SERVICE_OUTAGE"}])",
        std::nullopt, utc(2024, 5, 14, 7));
    ASSERT_TRUE(status.ok());
    EXPECT_EQ(status->indicator, Impact::none);  // not begun yet at that time
    ASSERT_EQ(status->incidents.size(), 1u);
    EXPECT_EQ(status->incidents[0].url, "https://status.cloud.google.com/incidents/a");
}

// A vendor's incident link is shown to the user to open: only an http or https address is a link. A script,
// file, directory or data address is dropped, whichever reader it came through.
TEST(StatusKinds, IncidentLinksAreOnlyWebAddresses) {
    struct Link {
        std::string address;
        bool kept;
    };
    // The scheme test ignores case: the upper-case HTTP address is kept unchanged, and
    // "JavaScript:" is dropped just like "javascript:".
    const Link links[] = {
        {"https://status.acme.test/incidents/1", true},
        {"HTTP://STATUS.ACME.TEST/incidents/2", true},
        {"javascript:alert(document.cookie)", false},
        {"JavaScript:alert(1)", false},
        {"file:///etc/passwd", false},
        {"ldap://directory.acme.test/o=acme", false},
        {"data:text/html;base64,PHNjcmlwdD4=", false},
        {"vbscript:msgbox(1)", false},
    };
    using Body = std::string (*)(const std::string&);
    struct Kind {
        const char* kind;
        Body body;
    };
    // Each builder puts the link in the field its reader takes as the incident address: shortlink,
    // url, full_url, uri or the RSS link element. The JSON bodies quote the link with dump(),
    // while the RSS body inserts it as raw text.
    const Kind kinds[] = {
        {"statuspage",
         [](const std::string& link) { return R"({"page":{},"incidents":[{"id":"a","name":"x","shortlink":)" + json(link).dump() + "}]}"; }},
        {"slack",
         [](const std::string& link) {
             return R"({"status":"active","active_incidents":[{"id":1,"date_created":"2024-05-14T08:00:00Z","url":)" +
                    json(link).dump() + "}]}";
         }},
        {"heroku",
         [](const std::string& link) {
             return R"({"status":[],"incidents":[{"id":1,"created_at":"2024-05-14T08:00:00Z","full_url":)" +
                    json(link).dump() + "}]}";
         }},
        {"gcp-incidents",
         [](const std::string& link) { return R"([{"id":"a","begin":"2024-05-14T08:00:00Z","uri":)" + json(link).dump() + "}]"; }},
        {"rss",
         [](const std::string& link) {
             return "<rss><channel><item><guid>p1</guid><title>x</title><pubDate>Tue, 14 May 2024 09:00:00 GMT</pubDate>"
                    "<link>" + link + "</link></item></channel></rss>";
         }},
    };
    for (const auto& kind : kinds) {
        for (const auto& link : links) {
            SCOPED_TRACE(std::string(kind.kind) + " " + link.address);
            // The time of judging, 12:00, is after each body's start. A dropped link leaves the
            // incident listed and only empties its url.
            const auto status = StatusParser::parse(kind.kind, "acme", "https://status.acme.test/feed.json",
                                                    kind.body(link.address), std::nullopt, utc(2024, 5, 14, 12));
            ASSERT_TRUE(status.ok());
            ASSERT_EQ(status->incidents.size(), 1u);
            EXPECT_EQ(status->incidents[0].url, link.kept ? std::optional<std::string>(link.address) : std::nullopt);
        }
    }
    // The hosted page's history feed: the link is dropped as a link, and still names the incident.
    for (const auto& link : links) {
        SCOPED_TRACE("history " + link.address);
        // statuspageHistory takes no source address or time of judging, and it returns the
        // incidents themselves rather than a result that can fail.
        const auto history = StatusParser::statuspageHistory(
            "acme", R"(<feed xmlns="http://www.w3.org/2005/Atom"><entry><id>i1</id><title>x</title>)"
                    R"(<published>2024-05-14T08:00:00Z</published><link rel="alternate" href=")" + link.address +
                        R"("/></entry></feed>)");
        ASSERT_EQ(history.size(), 1u);
        EXPECT_EQ(history[0].url, link.kept ? std::optional<std::string>(link.address) : std::nullopt);
        // A web link to ".../incidents/<code>" names the incident by its code; any other by itself.
        const std::string name = link.kept ? link.address.substr(link.address.rfind('/') + 1) : link.address;
        EXPECT_EQ(history[0].id, "acme:" + name);
    }
}

// The item dates from 09:00 on May 14. Three hours later it counts as an open minor incident with
// the id vendor:guid (or the entry id), and at midnight on May 16 the indicator is back to none.
TEST(StatusKinds, RssAndAtomBothReachTheFeedReaderWhichJudgesAtNow) {
    const std::string rss = "<rss><channel><item><guid>p1</guid><title>API errors</title>"
                            "<pubDate>Tue, 14 May 2024 09:00:00 GMT</pubDate></item></channel></rss>";
    const std::string atom = "<feed xmlns=\"http://www.w3.org/2005/Atom\"><entry><id>p1</id><title>API errors</title>"
                             "<updated>2024-05-14T09:00:00Z</updated></entry></feed>";
    for (const std::string kind : {"rss", "atom"}) {
        SCOPED_TRACE(kind);
        // Either kind reads either format: the feed reader looks at the text, not the kind.
        for (const auto& body : {rss, atom}) {
            const auto open = StatusParser::parse(kind, "acme", "https://status.acme.test/feed", body, std::nullopt,
                                                  utc(2024, 5, 14, 12));
            ASSERT_TRUE(open.ok());
            ASSERT_EQ(open->incidents.size(), 1u);
            EXPECT_EQ(open->incidents[0].id, "acme:p1");
            EXPECT_EQ(open->indicator, Impact::minor);

            const auto quiet = StatusParser::parse(kind, "acme", "https://status.acme.test/feed", body, std::nullopt,
                                                   utc(2024, 5, 16));
            ASSERT_TRUE(quiet.ok());
            EXPECT_EQ(quiet->indicator, Impact::none);
        }
    }
}

// A page body with the all-clear heading is understood but lists no incidents. A body without it
// is still read without error and is only marked as not understood.
TEST(StatusKinds, APageKindIsReadForItsAllClearSentence) {
    const auto clear = StatusParser::parse("page", "acme", "https://status.acme.test/",
                                           "<h1>All Systems Operational</h1>", std::nullopt, utc(2024, 5, 14));
    ASSERT_TRUE(clear.ok());
    EXPECT_TRUE(clear->understood);
    EXPECT_FALSE(clear->listsIncidents);

    const auto unknown = StatusParser::parse("page", "acme", "https://status.acme.test/", R"({"status":"ok"})",
                                             std::nullopt, utc(2024, 5, 14));
    ASSERT_TRUE(unknown.ok());
    EXPECT_FALSE(unknown->understood);
}

}  // namespace
}  // namespace quillmere
