#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/fetch/feeds/feed_parser.hpp"
#include "core/model/text/regex.hpp"

#include "test_paths.hpp"

namespace quillmere {
namespace {

Date at(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
    return *civilDate(year, month, day, hour, minute, second);
}

std::string rss(const std::string& items) {
    return R"(<?xml version="1.0" encoding="UTF-8"?>
<rss version="2.0" xmlns:content="http://purl.org/rss/1.0/modules/content/" xmlns:dc="http://purl.org/dc/elements/1.1/">
<channel><title>Channel title</title><link>https://example.com/</link>
)" + items + "\n</channel></rss>\n";
}

std::string atom(const std::string& entries) {
    return R"(<?xml version="1.0" encoding="utf-8"?>
<feed xmlns="http://www.w3.org/2005/Atom"><title>Feed title</title><id>urn:feed</id>
<link rel="self" href="https://example.com/feed.atom"/>
)" + entries + "\n</feed>\n";
}

std::vector<std::string> idsOf(const std::vector<FeedEntry>& entries) {
    std::vector<std::string> ids;
    for (const auto& entry : entries) ids.push_back(entry.id);
    return ids;
}

TEST(FeedParser, ReadsRssItems) {
    const auto entries = FeedParser::parse(rss(R"(
<item>
  <title>Release 2.0</title>
  <link>
    https://example.com/releases/2.0
  </link>
  <guid isPermaLink="false"> tag:example.com,2024:2.0 </guid>
  <pubDate>Tue, 05 Mar 2024 10:00:00 GMT</pubDate>
  <description>Short summary</description>
  <content:encoded><![CDATA[<p>Full <b>notes</b></p>]]></content:encoded>
</item>
<item>
  <title>Release 1.9</title>
  <description>&lt;p&gt;Fixed&amp;nbsp;a &lt;b&gt;crash&lt;/b&gt;&lt;/p&gt;
</description>
  <dc:date>2024-02-01T08:30:00Z</dc:date>
</item>)"));
    ASSERT_EQ(entries.size(), 2u);

    EXPECT_EQ(entries[0].id, "tag:example.com,2024:2.0");
    EXPECT_EQ(entries[0].title, "Release 2.0");
    EXPECT_EQ(entries[0].link, "https://example.com/releases/2.0");
    EXPECT_EQ(entries[0].published, at(2024, 3, 5, 10));
    EXPECT_EQ(entries[0].updated, std::nullopt);
    EXPECT_EQ(entries[0].html, "<p>Full <b>notes</b></p>");
    EXPECT_EQ(entries[0].text(), "Full notes");

    // Escaped markup arrives as real markup, untrimmed; the plain text strips it.
    EXPECT_EQ(entries[1].html, "<p>Fixed&nbsp;a <b>crash</b></p>\n");
    EXPECT_EQ(entries[1].text(), "Fixed a crash");
    EXPECT_EQ(entries[1].published, at(2024, 2, 1, 8, 30));
    EXPECT_EQ(entries[1].date(), at(2024, 2, 1, 8, 30));
}

TEST(FeedParser, ReadsAtomEntries) {
    const auto entries = FeedParser::parse(atom(R"(
<entry>
  <id>urn:uuid:1225c695</id>
  <title type="html">Release &lt;b&gt;2.0&lt;/b&gt; &amp;amp; notes</title>
  <link rel="alternate" href="https://example.com/2.0"/>
  <published>2024-03-05T10:00:00Z</published>
  <updated>2024-03-06T11:00:00.250Z</updated>
  <summary>Summary text</summary>
  <content type="html">&lt;p&gt;Body&lt;/p&gt;</content>
</entry>)"));
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].id, "urn:uuid:1225c695");
    EXPECT_EQ(entries[0].title, "Release 2.0 & notes");
    EXPECT_EQ(entries[0].link, "https://example.com/2.0");
    EXPECT_EQ(entries[0].published, at(2024, 3, 5, 10));
    EXPECT_EQ(entries[0].updated, at(2024, 3, 6, 11) + std::chrono::milliseconds(250));
    EXPECT_EQ(entries[0].html, "<p>Body</p>");
}

TEST(FeedParser, ReadsRdfItems) {
    const auto entries = FeedParser::parse(R"(<?xml version="1.0"?>
<rdf:RDF xmlns:rdf="http://www.w3.org/1999/02/22-rdf-syntax-ns#" xmlns="http://purl.org/rss/1.0/"
         xmlns:dc="http://purl.org/dc/elements/1.1/">
  <channel rdf:about="https://example.com/"><title>Channel</title><link>https://example.com/</link></channel>
  <item rdf:about="https://example.com/1.4">
    <title>Version 1.4</title>
    <link>https://example.com/1.4</link>
    <dc:date>2023-12-24T09:00:00+01:00</dc:date>
    <description>Holiday release</description>
  </item>
</rdf:RDF>)");
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].id, "https://example.com/1.4");
    EXPECT_EQ(entries[0].link, "https://example.com/1.4");
    EXPECT_EQ(entries[0].published, at(2023, 12, 24, 8));
    EXPECT_EQ(entries[0].html, "Holiday release");
}

TEST(FeedParser, PicksTheAlternateLinkAmongAtomLinks) {
    struct Case {
        const char* label;
        const char* links;
        std::optional<std::string> link;
    };
    const Case cases[] = {
        {"self then alternate", R"(<link rel="self" href="https://a/self"/><link rel="alternate" href="https://a/alt"/>)", "https://a/alt"},
        {"alternate then enclosure", R"(<link rel="alternate" href="https://a/alt"/><link rel="enclosure" href="https://a/file"/>)", "https://a/alt"},
        {"two without rel", R"(<link href="https://a/first"/><link href="https://a/second"/>)", "https://a/first"},
        {"a later alternate wins", R"(<link href="https://a/first"/><link rel="alternate" href="https://a/alt"/><link rel="alternate" href="https://a/alt2"/>)", "https://a/alt2"},
        {"href kept as written", R"(<link href=" https://a/spaced "/>)", " https://a/spaced "},
        {"empty href", R"(<link href=""/>)", ""},
        {"no href takes the text", "<link rel=\"alternate\">\n  https://a/text\n</link><link>https://a/other</link>", "https://a/text"},
        {"an empty link element", "<link/>", ""},
        {"no link element", "", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const auto entries = FeedParser::parse(atom(std::string("<entry><id>x</id>") + c.links + "</entry>"));
        ASSERT_EQ(entries.size(), 1u);
        EXPECT_EQ(entries[0].link, c.link);
    }
}

TEST(FeedParser, FallsBackFromGuidToIdToLinkToTitle) {
    struct Case {
        const char* label;
        const char* children;
        const char* id;
    };
    const Case cases[] = {
        {"guid first", "<title>T</title><link>https://l</link><id>I</id><guid>G</guid>", "G"},
        {"then id", "<title>T</title><link>https://l</link><id>\n I \n</id>", "I"},
        {"an empty guid still counts", "<title>T</title><guid></guid>", ""},
        {"then the link's text", "<title>T</title><link> https://l </link>", "https://l"},
        {"then the link's href, trimmed", R"(<title>T</title><link href=" https://h "/>)", "https://h"},
        {"an empty link still counts", "<title>T</title><link></link>", ""},
        {"then the raw title, trimmed", "<title> Release &lt;b&gt;3&lt;/b&gt; </title>", "Release <b>3</b>"},
        {"an empty title still counts", "<title/><description>x</description>", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const auto entries = FeedParser::parse(rss(std::string("<item>") + c.children + "</item>"));
        ASSERT_EQ(entries.size(), 1u);
        EXPECT_EQ(entries[0].id, c.id);
    }
}

TEST(FeedParser, GivesAnUnnamedEntryAStableIdFromItsContent) {
    const std::string unnamed = "<item><description>Fixed the login bug</description><pubDate>Tue, 05 Mar 2024 10:00:00 GMT</pubDate></item>";
    const auto first = FeedParser::parse(rss(unnamed));
    ASSERT_EQ(first.size(), 1u);
    static const auto idPattern = text::Regex::builtIn("^entry-[0-9a-f]{16}$");
    EXPECT_TRUE(idPattern.search(first[0].id)) << first[0].id;

    // The same text read again, and with a newer entry above it, keeps the id.
    EXPECT_EQ(FeedParser::parse(rss(unnamed))[0].id, first[0].id);
    const auto withNewer = FeedParser::parse(rss("<item><description>New</description></item>" + unnamed));
    ASSERT_EQ(withNewer.size(), 2u);
    EXPECT_EQ(withNewer[1].id, first[0].id);
    EXPECT_NE(withNewer[0].id, first[0].id);

    // Different content or dates make different ids.
    const std::vector<std::string> variants = {
        "<item><description>Fixed the login bug!</description><pubDate>Tue, 05 Mar 2024 10:00:00 GMT</pubDate></item>",
        "<item><description>Fixed the login bug</description><pubDate>Tue, 05 Mar 2024 10:00:01 GMT</pubDate></item>",
        "<item><description>Fixed the login bug</description><updated>2024-03-05T10:00:00Z</updated></item>",
        "<item><description>Fixed the login bug</description></item>",
        "<item></item>",
    };
    std::vector<std::string> ids = {first[0].id};
    for (const auto& variant : variants) {
        const auto entries = FeedParser::parse(rss(variant));
        ASSERT_EQ(entries.size(), 1u) << variant;
        for (const auto& seen : ids) EXPECT_NE(entries[0].id, seen) << variant;
        ids.push_back(entries[0].id);
    }
}

TEST(FeedParser, AnUnreadableDateIsNotReplacedByALaterName) {
    const auto entries = FeedParser::parse(rss(R"(
<item><guid>a</guid><pubDate>sometime in March</pubDate><dc:date>2024-03-05T10:00:00Z</dc:date><atom:updated>2024-03-07T00:00:00Z</atom:updated></item>
<item><guid>b</guid><updated>not a date</updated><atom:updated>2024-03-07T00:00:00Z</atom:updated></item>
<item><guid>c</guid><published>2024-03-05</published></item>)"));
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].published, std::nullopt);
    EXPECT_EQ(entries[0].updated, at(2024, 3, 7));
    EXPECT_EQ(entries[0].date(), at(2024, 3, 7));
    EXPECT_EQ(entries[1].updated, std::nullopt);
    EXPECT_EQ(entries[1].date(), std::nullopt);
    EXPECT_EQ(entries[2].published, at(2024, 3, 5, 12));
}

TEST(FeedParser, ReadsDatesWithoutAZoneAsUtc) {
    const auto entries = FeedParser::parse(atom(R"(
<entry>
  <id>tag:github.com,2008:Repository/1/v2.3.0</id>
  <updated>2018-07-19T17:54:25</updated>
  <published>2018-07-18T09:00:00</published>
  <title>v2.3.0</title>
</entry>)"));
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].published, at(2018, 7, 18, 9));
    EXPECT_EQ(entries[0].updated, at(2018, 7, 19, 17, 54, 25));
}

TEST(FeedParser, KeepsTheFirstChildOfEachNameAndOnlyDirectChildren) {
    const auto entries = FeedParser::parse(atom(R"(
<entry>
  <title>First</title><title>Second</title>
  <id>e1</id>
  <author><name>Not a title</name><title>Nested title</title></author>
  <content type="xhtml"><div xmlns="http://www.w3.org/1999/xhtml"><p>Body</p></div>tail</content>
  <summary>Summary</summary>
</entry>)"));
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].title, "First");
    // A child holding elements keeps only the character data after its last nested element.
    EXPECT_EQ(entries[0].html, "tail");
}

TEST(FeedParser, MatchesElementNamesExactly) {
    const auto entries = FeedParser::parse(rss(R"(
<Item><title>Upper-case item</title></Item>
<item><Title>Upper-case title</Title><GUID>g</GUID><guid>real</guid><Description>d</Description></item>)"));
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].id, "real");
    EXPECT_EQ(entries[0].title, "");
    EXPECT_EQ(entries[0].html, "");
}

TEST(FeedParser, KeepsMarkupInsideCdataBodies) {
    const auto entries = FeedParser::parse(rss(R"(
<item><guid>c</guid>
  <title><![CDATA[Release <b>2.0</b> & notes]]></title>
  <description><![CDATA[  <ul><li>One &amp; two</li></ul>  ]]></description>
</item>)"));
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].title, "Release 2.0 & notes");
    EXPECT_EQ(entries[0].html, "  <ul><li>One &amp; two</li></ul>  ");
    EXPECT_EQ(entries[0].text(), "One & two");
}

// Forty items in the shape a hand-written changelog feed takes, the third with an "&" its writer never escaped.
std::string fortyItemsBrokenInTheThird() {
    std::string items;
    for (int n = 40; n >= 1; --n) {
        const std::string id = std::to_string(n);
        const std::string title = n == 38 ? "Fixes & improvements" : "Release " + id;
        items += "<item><title>" + title + "</title><link>https://example.com/changelog/" + id + "</link><guid>" + id +
                 "</guid><pubDate>Mon, 03 Mar 2025 10:00:00 GMT</pubDate><description>&lt;p&gt;Notes " + id +
                 "&lt;/p&gt;</description></item>\n";
    }
    return rss(items);
}

TEST(FeedParser, StopsAtTheFirstErrorKeepingFinishedEntriesAndSaysTheFeedWasNotReadWhole) {
    struct Case {
        const char* label;
        std::string text;
        std::vector<std::string> ids;
        bool complete;
    };
    const Case cases[] = {
        {"undeclared entity", rss("<item><guid>1</guid></item><item><guid>2</guid><title>a&nbsp;b</title></item><item><guid>3</guid></item>"), {"1"}, false},
        {"cut off in the third item", rss("<item><guid>1</guid></item><item><guid>2</guid></item><item><guid>3</guid><title>Hal").substr(0, 300), {"1", "2"}, false},
        {"mismatched end tag", rss("<item><guid>1</guid></item><item><guid>2</guid></channel>"), {"1"}, false},
        {"an unescaped ampersand in the third of forty items", fortyItemsBrokenInTheThird(), {"40", "39"}, false},
        {"every item read", rss("<item><guid>1</guid></item><item><guid>2</guid></item>"), {"1", "2"}, true},
        {"no items", rss(""), {}, true},
        {"not XML", "This is not a feed.", {}, false},
        {"empty", "", {}, false},
        {"an HTML page", "<!DOCTYPE html><html><body><p>Hello</p></body></html>", {}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(idsOf(FeedParser::parse(c.text)), c.ids);
        const FeedParser::FeedDocument document = FeedParser::read(c.text);
        EXPECT_EQ(idsOf(document.entries), c.ids);
        EXPECT_EQ(document.complete, c.complete);
        EXPECT_EQ(document.readWhole(), c.complete && document.isFeed);
    }
}

TEST(FeedParser, ReadsTheTextAsUtf8WhateverItsDeclarationSays) {
    const auto entries = FeedParser::parse(
        "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><rss><channel>"
        "<item><title>café</title><guid>1</guid><description>naïve — “quoted”</description></item>"
        "</channel></rss>");
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].title, "café");
    EXPECT_EQ(entries[0].html, "naïve — “quoted”");
}

TEST(FeedParser, NeverLoadsExternalEntitiesOrDtds) {
    const std::string fixtures = QUILLMERE_FIXTURES_DIR "/feeds/";
    const std::string items = "<rss><channel><item><guid>1</guid></item>"
                              "<item><guid>2</guid><description>[&secret;]</description></item></channel></rss>";
    struct Case {
        const char* label;
        std::string text;
        std::vector<std::string> ids;
    };
    const Case cases[] = {
        // The declaration is not kept, so the reference is an undeclared entity: reading stops there.
        {"external entity", "<!DOCTYPE rss [<!ENTITY secret SYSTEM \"file://" + fixtures + "secret.txt\">]>\n" + items, {"1"}},
        {"internal entity", "<!DOCTYPE rss [<!ENTITY secret \"SECRET-INLINE\">]>\n" + items, {"1"}},
        // With an external DTD named, an unknown entity is no error; the DTD itself is not read.
        {"external DTD", "<!DOCTYPE rss SYSTEM \"file://" + fixtures + "secret.dtd\">\n" + items, {"1", "2"}},
        {"external DTD over the network", "<!DOCTYPE rss SYSTEM \"http://127.0.0.1:9/secret.dtd\">\n" + items, {"1", "2"}},
        {"parameter entity", "<!DOCTYPE rss [<!ENTITY % outside SYSTEM \"file://" + fixtures + "secret.dtd\"> %outside;]>\n" + items, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const auto entries = FeedParser::parse(c.text);
        EXPECT_EQ(idsOf(entries), c.ids);
        for (const auto& entry : entries) EXPECT_EQ(entry.html.find("SECRET"), std::string::npos) << entry.html;
    }
}

TEST(FeedParser, ANestedItemStartsOverAndTheFirstEndFinishesIt) {
    const auto entries = FeedParser::parse(rss(R"(
<item><guid>outer</guid><title>Outer</title>
  <extra><item><title>Inner</title></item></extra>
  <description>after the inner item</description>
</item>
<item><guid>next</guid></item>)"));
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].id, "Inner");
    EXPECT_EQ(entries[0].title, "Inner");
    EXPECT_EQ(entries[0].html, "");
    EXPECT_EQ(entries[1].id, "next");
}

TEST(FeedParser, ReadsLongFeedsAcrossInputPieces) {
    const std::string longBody(3'000'000, 'x');
    const auto entries = FeedParser::parse(rss("<item><guid>1</guid><description>" + longBody +
                                               "</description></item><item><guid>2</guid><title>caf\xC3\xA9</title></item>"));
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].html.size(), longBody.size());
    EXPECT_EQ(entries[1].title, "café");
}

TEST(FeedEntry, RoundTripsThroughItsCoding) {
    const std::vector<FeedEntry> entries = {
        FeedEntry{"id-1", "Title", "https://example.com/1", at(2024, 3, 5, 10), at(2024, 3, 6), "<p>Body</p>\n"},
        FeedEntry{"id-2", "", std::nullopt, std::nullopt, std::nullopt, ""},
    };
    const auto text = json::encodeText(entries);
    ASSERT_TRUE(text.ok());
    EXPECT_EQ(*text, R"([{"html":"<p>Body</p>\n","id":"id-1","link":"https://example.com/1",)"
                     R"("published":"2024-03-05T10:00:00Z","title":"Title","updated":"2024-03-06T00:00:00Z"},)"
                     R"({"html":"","id":"id-2","title":""}])");
    const auto back = json::decodeText<std::vector<FeedEntry>>(*text);
    ASSERT_TRUE(back.ok());
    EXPECT_EQ(*back, entries);
    EXPECT_FALSE(json::decodeText<FeedEntry>(R"({"id":"x","title":"t"})").ok());
}

TEST(FeedEntry, DateIsPublishedElseUpdated) {
    FeedEntry entry{"id", "t", std::nullopt, std::nullopt, std::nullopt, ""};
    EXPECT_EQ(entry.date(), std::nullopt);
    entry.updated = at(2024, 1, 2);
    EXPECT_EQ(entry.date(), at(2024, 1, 2));
    entry.published = at(2024, 1, 1);
    EXPECT_EQ(entry.date(), at(2024, 1, 1));
}

}  // namespace
}  // namespace quillmere
