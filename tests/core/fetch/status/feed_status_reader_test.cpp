/*
 * Checks StatusParser::feed, which reads RSS or Atom status posts into incidents against a given
 * current time. A post becomes an incident only if it has a readable date. It closes when its
 * title or description says it is over, or when more than a day passes after its last change, and
 * open posts raise the indicator to minor. The rss() and item() builders wrap posts in an RSS 2.0
 * channel so each test can vary the title, description and date markup.
 */
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/fetch/status/status_parser.hpp"
#include "core/fetch/status/status_fixtures.hpp"

namespace quillmere {
namespace {

using test_support::readOk;
using test_support::statusFixture;
using test_support::utc;

// Items are spliced in as raw markup, so any text passed through here must already be escaped XML.
std::string rss(const std::string& items) {
    return "<?xml version=\"1.0\"?><rss version=\"2.0\"><channel><title>Status</title>" + items + "</channel></rss>";
}

// One item with a guid, last changed at 09:00 on 14 May 2024.
std::string item(const std::string& title, const std::string& description,
                 const std::string& dates = "<pubDate>Tue, 14 May 2024 09:00:00 GMT</pubDate>") {
    // The date markup goes between title and description exactly as passed, so a test can give an
    // Atom updated element, both dates, or none.
    return "<item><guid>post-1</guid><title>" + title + "</title>" + dates + "<description>" + description +
           "</description></item>";
}

// now decides whether a quiet post has gone more than a day without change.
VendorStatus statusOf(const std::string& body, Date now) { return readOk(StatusParser::feed("acme", body, now)); }

TEST(FeedStatus, ReadsTheRssFixture) {
    const auto status = statusOf(statusFixture("status_posts.rss"), utc(2024, 5, 14, 12));
    EXPECT_EQ(status.vendor, "acme");
    EXPECT_EQ(status.indicator, Impact::minor);
    EXPECT_EQ(status.description, std::nullopt);
    EXPECT_TRUE(status.components.empty());
    EXPECT_TRUE(status.understood);
    EXPECT_TRUE(status.listsIncidents);
    ASSERT_EQ(status.incidents.size(), 3u);  // the post without a date is dropped

    // The id is "acme:" followed by the post's own identifier. With one dated change, the start,
    // the last change and the only update all share 09:00.
    const Incident open{
        .id = "acme:incident-8812",
        .vendor = "acme",
        .title = "Elevated error rates on the build service",
        .impact = Impact::minor,
        .started = utc(2024, 5, 14, 9),
        .resolved = std::nullopt,
        .updated = utc(2024, 5, 14, 9),
        .components = {},
        .locations = {},
        .updates = {{utc(2024, 5, 14, 9), "", "We are investigating elevated error rates. The cause is still unresolved ."}},
        .url = "https://status.example-cloud.io/incidents/2024-05-14-builds",
        .isMaintenance = false,
        .scheduledUntil = std::nullopt,
    };
    EXPECT_EQ(status.incidents[0], open);

    EXPECT_EQ(status.incidents[1].id, "acme:incident-8807");
    EXPECT_EQ(status.incidents[1].title, "Resolved: Webhook deliveries delayed");
    EXPECT_EQ(status.incidents[1].resolved, utc(2024, 5, 13, 15, 30));
    EXPECT_EQ(status.incidents[1].updates[0].text, "Deliveries are back to normal.");
    EXPECT_EQ(status.incidents[2].resolved, utc(2024, 5, 12, 7, 10));
}

TEST(FeedStatus, ReadsTheAtomFixture) {
    const auto status = statusOf(statusFixture("status_posts.atom"), utc(2024, 5, 14, 12));
    EXPECT_EQ(status.indicator, Impact::minor);
    ASSERT_EQ(status.incidents.size(), 2u);

    const Incident& queued = status.incidents[0];
    EXPECT_EQ(queued.id, "acme:tag:status.example-mail.io,2024:post-51");
    EXPECT_EQ(queued.started, utc(2024, 5, 14, 9, 45));  // no publication date: starts at its update
    EXPECT_EQ(queued.resolved, std::nullopt);
    EXPECT_EQ(queued.url, "https://status.example-mail.io/posts/queued");

    const Incident& inbound = status.incidents[1];
    EXPECT_EQ(inbound.started, utc(2024, 5, 13, 8));
    EXPECT_EQ(inbound.updated, utc(2024, 5, 13, 9, 30));
    EXPECT_EQ(inbound.resolved, utc(2024, 5, 13, 9, 30));
    EXPECT_EQ(inbound.updates, (std::vector<IncidentUpdate>{{utc(2024, 5, 13, 9, 30), "", "The delay has been fixed."}}));
}

// A post closes at its pubDate when its title or description holds resolved or mitigated as whole
// words in any letter case, or the phrase has been fixed. Unresolved, unmitigated and other
// wording leave it open. Escaped HTML in the description is read as text, and a hyphen still ends
// a word, so Resolved-by-rollback counts.
TEST(FeedStatus, APostThatSaysItIsOverClosesAtItsLastDate) {
    struct Case {
        std::string title;
        std::string description;
        bool closed;
    };
    const Case cases[] = {
        {"Resolved", "We are still looking into it.", true},
        {"API errors", "The problem has been mitigated.", true},
        {"API errors", "The bug HAS BEEN FIXED.", true},
        {"API errors", "This incident is resolved.", true},
        {"API errors", "&lt;p&gt;&lt;b&gt;Resolved&lt;/b&gt; - all good&lt;/p&gt;", true},
        {"API errors", "Resolved-by-rollback", true},
        {"API errors", "The cause is still unresolved.", false},
        {"Unresolved: API errors", "We are investigating.", false},
        {"API errors", "An unmitigated outage of the API.", false},
        {"Mitigated: API errors", "Traffic is flowing again.", true},
        {"API errors", "We are investigating.", false},
        {"API errors", "A fix has been deployed.", false},
    };
    const Date now = utc(2024, 5, 14, 12);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title + " / " + c.description);
        const auto status = statusOf(rss(item(c.title, c.description)), now);
        ASSERT_EQ(status.incidents.size(), 1u);
        EXPECT_EQ(status.incidents[0].resolved, c.closed ? std::optional<Date>(utc(2024, 5, 14, 9)) : std::nullopt);
        EXPECT_EQ(status.indicator, c.closed ? Impact::none : Impact::minor);
    }
}

TEST(FeedStatus, AQuietPostClosesADayAfterItsLastChange) {
    const Date last = utc(2024, 5, 14, 9);
    struct Case {
        const char* label;
        std::chrono::seconds since;
        std::optional<Date> resolved;
        Impact indicator;
    };
    // Closing needs more than 24 hours since the last change. At exactly a day the post stays
    // open; one second more resolves it at last change plus 24 hours, not at now. A now earlier
    // than the post never closes it.
    const Case cases[] = {
        {"23 hours", std::chrono::hours(23), std::nullopt, Impact::minor},
        {"exactly a day", std::chrono::hours(24), std::nullopt, Impact::minor},
        {"a day and a second", std::chrono::hours(24) + std::chrono::seconds(1), last + std::chrono::hours(24), Impact::none},
        {"25 hours", std::chrono::hours(25), last + std::chrono::hours(24), Impact::none},
        {"before it was posted", -std::chrono::hours(1), std::nullopt, Impact::minor},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const auto status = statusOf(rss(item("API errors", "Investigating.")), last + c.since);
        ASSERT_EQ(status.incidents.size(), 1u);
        EXPECT_EQ(status.incidents[0].resolved, c.resolved);
        EXPECT_EQ(status.indicator, c.indicator);
    }
}

// Each case sits at an end of the Date range, where adding a day or subtracting two dates could
// overflow. The earliest post closes a day on, and the latest stays open whether read before it or
// at Date::max().
TEST(FeedStatus, FarDatesCloseADayOnWithoutWrapping) {
    const Date earliest{std::chrono::seconds(-9'223'372'036'854'775)};
    const Date latest{std::chrono::seconds(9'223'372'036'854'775)};
    struct Case {
        const char* label;
        Date last;
        Date now;
        std::optional<Date> resolved;
    };
    const Case cases[] = {
        {"posted at the first date there is", earliest, utc(2024, 5, 14, 12), earliest + std::chrono::hours(24)},
        {"posted at the last date there is, read at the first", latest, earliest, std::nullopt},
        {"posted at the last date there is, read then", latest, Date::max(), std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // The last date is written as ISO 8601 in an Atom updated element, so the reader must
        // parse it back to the very same Date.
        const auto dates = "<atom:updated>" + iso8601(c.last) + "</atom:updated>";
        const auto status = statusOf(rss(item("API errors", "Investigating.", dates)), c.now);
        ASSERT_EQ(status.incidents.size(), 1u);
        EXPECT_EQ(status.incidents[0].updated, c.last);
        EXPECT_EQ(status.incidents[0].resolved, c.resolved);
    }
}

// Atom updated alone gives both the start and the last change. With a pubDate as well, the pubDate
// is the start, and updated is the last change and the update time.
TEST(FeedStatus, StartAndLastDateComeFromPublishedAndUpdated) {
    const Date now = utc(2024, 5, 14, 12);
    const auto onlyUpdated =
        statusOf(rss(item("A", "x", "<atom:updated>2024-05-14T10:00:00Z</atom:updated>")), now);
    ASSERT_EQ(onlyUpdated.incidents.size(), 1u);
    EXPECT_EQ(onlyUpdated.incidents[0].started, utc(2024, 5, 14, 10));
    EXPECT_EQ(onlyUpdated.incidents[0].updated, utc(2024, 5, 14, 10));

    const auto both = statusOf(
        rss(item("A", "x", "<pubDate>Tue, 14 May 2024 08:00:00 GMT</pubDate><updated>2024-05-14T10:00:00Z</updated>")),
        now);
    ASSERT_EQ(both.incidents.size(), 1u);
    EXPECT_EQ(both.incidents[0].started, utc(2024, 5, 14, 8));
    EXPECT_EQ(both.incidents[0].updated, utc(2024, 5, 14, 10));
    EXPECT_EQ(both.incidents[0].updates[0].time, utc(2024, 5, 14, 10));
    // A post with no link element has no url.
    EXPECT_EQ(both.incidents[0].url, std::nullopt);

    // An unreadable pubDate or no date at all drops the post rather than refusing the feed.
    EXPECT_TRUE(statusOf(rss(item("A", "x", "<pubDate>someday</pubDate>")), now).incidents.empty());
    EXPECT_TRUE(statusOf(rss(item("A", "x", "")), now).incidents.empty());
}

TEST(FeedStatus, AFeedWithNothingOpenIsAllClearAndWhatIsNoFeedIsNotUnderstood) {
    const Date now = utc(2024, 5, 14, 12);
    const std::string atom = R"(<?xml version="1.0"?><feed xmlns="http://www.w3.org/2005/Atom"><title>x</title></feed>)";
    // An empty channel, an empty Atom feed and a feed of only closed posts are all read and all
    // clear.
    for (const std::string& body : {rss(""), atom, rss(item("Resolved", "ok") + item("Mitigated", "ok"))}) {
        SCOPED_TRACE(body);
        const auto status = statusOf(body, now);
        EXPECT_EQ(status.indicator, Impact::none);
        EXPECT_TRUE(status.understood);
        EXPECT_TRUE(status.listsIncidents);
        for (const auto& incident : status.incidents) EXPECT_TRUE(incident.resolved.has_value());
    }
    // What answered in place of the feed says nothing of how the vendor is doing: a challenge page, an error page,
    // nothing at all; nor does a feed broken in its third post, whose later posts (open ones among them) are lost.
    const std::string challenge = "<!DOCTYPE html><html><head><title>Just a moment...</title></head><body><h1>Checking "
                                  "your browser before accessing status.example.com</h1></body></html>";
    // The third post's title holds a bare &, which is not well-formed XML, so parsing fails at
    // that post.
    const std::string brokenInTheThirdPost =
        rss(item("Resolved: Webhooks delayed", "Delivered again.") + item("Mitigated: Slow builds", "ok") +
            "<item><guid>post-3</guid><title>Logins & sessions failing</title><pubDate>Tue, 14 May 2024 11:00:00 "
            "GMT</pubDate><description>Investigating.</description></item>" +
            item("Dashboard unavailable", "Investigating."));
    for (const std::string& body : {std::string(), std::string("not a feed"), std::string("{\"incidents\": []}"),
                                    challenge, brokenInTheThirdPost}) {
        SCOPED_TRACE(body);
        const auto status = statusOf(body, now);
        EXPECT_FALSE(status.understood);
        EXPECT_TRUE(status.incidents.empty());
    }
}

}  // namespace
}  // namespace quillmere
