/*
 * Checks NoticeOut, which turns a Notice into HTTP requests that create or update a Statuspage
 * incident, reads the incident id back from the answer, and renders a JSON banner. The request
 * tests compare method, URL, headers, timeout and the parsed body. Other tests check that slashes
 * are escaped in bodies, that each id becomes one percent-encoded path segment, and that ids and
 * keys with control characters or dot segments are refused. The remaining tests cover how postedID
 * reads a top-level id and how banner prints its JSON. One notice and one key are shared by every
 * test.
 */
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/model/coding/json.hpp"
#include "core/watch/lines/notice_out.hpp"

namespace quillmere {
namespace {

using json::Json;

// The message holds a URL so that slash escaping can be checked in both request bodies and the
// banner.
const Notice notice{"Checkout may not work for a while",
                    "Our payment provider is having problems, so checkout may not work for a while. See "
                    "https://shop.example/status for updates."};

// Goes after "OAuth " in the Authorization header of every built request.
const std::string key = "8c2f1e0a-1b2c-4d5e-9f00-112233445566";

// Bodies are compared as parsed JSON, so key order and spacing don't matter; only the escaping
// test reads the raw text.
Json parsedBody(const HTTPRequest& request) { return *json::parse(request.body); }

TEST(NoticeOut, CreateRequestPostsTheNoticeAsANewIncident) {
    // Each request test runs once unresolved and once resolved; SCOPED_TRACE labels a failure with
    // the flag.
    for (const bool resolved : {false, true}) {
        SCOPED_TRACE(resolved);
        const auto built = NoticeOut::statuspage(notice, "kctbh9vrtdwd", key, resolved);
        ASSERT_TRUE(built);
        EXPECT_EQ(built->method, "POST");
        // With no base URL passed, requests go to the public API host, with the page id as one
        // path segment.
        EXPECT_EQ(built->url, "https://api.statuspage.io/v1/pages/kctbh9vrtdwd/incidents");
        EXPECT_EQ(built->headers, (HTTPHeaders{{"Authorization", "OAuth " + key}, {"Content-Type", "application/json"}}));
        EXPECT_EQ(built->timeout, std::chrono::seconds{60});
        // A new incident opens as "investigating", or straight away as "resolved"; its name is the
        // notice title and its body the message.
        EXPECT_EQ(parsedBody(*built), (Json{{"incident",
                                             {{"name", notice.title},
                                              {"status", resolved ? "resolved" : "investigating"},
                                              {"body", notice.message}}}}));
    }
}

TEST(NoticeOut, UpdateRequestPatchesStatusAndBodyButNeverTheName) {
    for (const bool resolved : {false, true}) {
        SCOPED_TRACE(resolved);
        // The last argument replaces the API host, so the URL below starts with the test host.
        const auto built = NoticeOut::statuspageUpdate(notice, "kctbh9vrtdwd", key, "p31zjtct2jer", resolved,
                                                       "https://status-api.test");
        ASSERT_TRUE(built);
        EXPECT_EQ(built->method, "PATCH");
        EXPECT_EQ(built->url, "https://status-api.test/v1/pages/kctbh9vrtdwd/incidents/p31zjtct2jer");
        EXPECT_EQ(built->headers, (HTTPHeaders{{"Authorization", "OAuth " + key}, {"Content-Type", "application/json"}}));
        EXPECT_EQ(built->timeout, std::chrono::seconds{60});
        // The update carries no "name", so the incident keeps the title it was created with; an
        // unresolved update moves it to "identified", not "investigating".
        EXPECT_EQ(parsedBody(*built), (Json{{"incident",
                                             {{"status", resolved ? "resolved" : "identified"},
                                              {"body", notice.message}}}}));
    }
}

TEST(NoticeOut, RequestBodiesWriteSlashesEscaped) {
    const auto built = NoticeOut::statuspage(notice, "kctbh9vrtdwd", key, false);
    ASSERT_TRUE(built);
    EXPECT_NE(built->body.find(R"(See https:\/\/shop.example\/status for)"), std::string::npos);
    EXPECT_EQ(built->body.find("https://"), std::string::npos);
}

TEST(NoticeOut, IdsGoIntoThePathAsOneEncodedSegmentEach) {
    // The id is encoded as one segment, so it cannot climb out of the pages path or add a query or
    // fragment: "/" becomes %2F, "?" %3F, "=" %3D and "#" %23, turning "../pages/other?x=1#y" into
    // "..%2Fpages%2Fother%3Fx%3D1%23y".
    const auto created = NoticeOut::statuspage(notice, "../pages/other?x=1#y", key, false);
    ASSERT_TRUE(created);
    EXPECT_EQ(created->url, "https://api.statuspage.io/v1/pages/..%2Fpages%2Fother%3Fx%3D1%23y/incidents");
    // A space becomes %20, and ".." inside a longer id is kept as plain text because it is no
    // longer a segment of its own.
    const auto updated = NoticeOut::statuspageUpdate(notice, "page one", key, "inc/1 ..", true);
    ASSERT_TRUE(updated);
    EXPECT_EQ(updated->url, "https://api.statuspage.io/v1/pages/page%20one/incidents/inc%2F1%20..");
}

TEST(NoticeOut, RefusesIdsAndKeysThatCouldRetargetTheRequestOrAddAHeader) {
    // A page or incident id is refused when it is empty, ".", "..", or holds a control character
    // (tab, CR, LF, NEL, DEL). A key is refused only for control characters such as CR LF or NUL,
    // because a CR LF would end the Authorization header line and begin another; spaces, "/", "="
    // and "+" in a key are accepted.
    const struct {
        const char* name;
        std::string page;
        std::string incident;
        std::string key;
        std::optional<NoticeOut::Refused> refused;
    } cases[] = {
        {"all usable", "kctbh9vrtdwd", "p31zjtct2jer", key, std::nullopt},
        {"key with spaces and symbols", "kctbh9vrtdwd", "p31zjtct2jer", "a b/c=d+", std::nullopt},
        {"empty page", "", "p31zjtct2jer", key, NoticeOut::Refused::pageID},
        {"dot page", ".", "p31zjtct2jer", key, NoticeOut::Refused::pageID},
        {"dot-dot page", "..", "p31zjtct2jer", key, NoticeOut::Refused::pageID},
        {"page with CR LF", "kctbh9vrtdwd\r\nHost: evil.test", "p31zjtct2jer", key, NoticeOut::Refused::pageID},
        {"page with a tab", "kctbh9\tvrtdwd", "p31zjtct2jer", key, NoticeOut::Refused::pageID},
        {"page with NEL", "kctbh9vrtdwd\u0085", "p31zjtct2jer", key, NoticeOut::Refused::pageID},
        {"empty incident", "kctbh9vrtdwd", "", key, NoticeOut::Refused::incidentID},
        {"dot-dot incident", "kctbh9vrtdwd", "..", key, NoticeOut::Refused::incidentID},
        {"incident with LF", "kctbh9vrtdwd", "p31z\njtct2jer", key, NoticeOut::Refused::incidentID},
        {"incident with DEL", "kctbh9vrtdwd", "p31z\x7fjtct2jer", key, NoticeOut::Refused::incidentID},
        {"key with CR LF", "kctbh9vrtdwd", "p31zjtct2jer", key + "\r\nX-Injected: 1", NoticeOut::Refused::key},
        {"key with NUL", "kctbh9vrtdwd", "p31zjtct2jer", std::string("abc\0def", 7), NoticeOut::Refused::key},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The update checks page, key and incident, while the create call checks only page and
        // key.
        const auto updated = NoticeOut::statuspageUpdate(notice, c.page, c.key, c.incident, false);
        const auto created = NoticeOut::statuspage(notice, c.page, c.key, false);
        if (c.refused) {
            ASSERT_FALSE(updated);
            // Each case spoils one part only, so the error names that part.
            EXPECT_EQ(updated.error(), *c.refused);
            // Every refusal met here must have a non-empty description.
            EXPECT_FALSE(NoticeOut::describe(*c.refused).empty());
            // Creating involves no incident id.
            EXPECT_EQ(created.ok(), c.refused == NoticeOut::Refused::incidentID);
        } else {
            EXPECT_TRUE(updated);
            EXPECT_TRUE(created);
        }
    }
}

TEST(NoticeOut, PostedIDIsTheTextIdOfAnObjectAnswer) {
    // postedID gives the "id" only when the body is one JSON object whose top-level id is text,
    // and an empty string still counts. With repeated keys the last one wins, and if that last
    // value isn't text there is no id. A body cut off after the id's closing quote still yields
    // the id. A body cut inside the id, malformed after it, or followed by trailing text yields
    // nothing, as does an id nested inside another object.
    const struct {
        const char* name;
        const char* body;
        std::optional<std::string> id;
    } cases[] = {
        {"created incident",
         R"({"id":"p31zjtct2jer","components":[],"created_at":"2026-10-28T15:00:02.123Z","impact":"none",)"
         R"("incident_updates":[{"id":"x1y2z3","status":"investigating","body":"Our payment provider ..."}],)"
         R"("name":"Checkout may not work for a while","page_id":"kctbh9vrtdwd",)"
         R"("shortlink":"https:\/\/stspg.io\/p31zjtct2jer","status":"investigating"})",
         "p31zjtct2jer"},
        {"escaped id", R"({"id":"a\/b"})", "a/b"},
        {"empty text id", R"({"id":""})", ""},
        {"array", R"([{"id":"p31zjtct2jer"}])", std::nullopt},
        {"object without id", R"({"error":"Unauthorized"})", std::nullopt},
        {"empty object", "{}", std::nullopt},
        {"number id", R"({"id":12345})", std::nullopt},
        {"null id", R"({"id":null})", std::nullopt},
        {"text", R"("p31zjtct2jer")", std::nullopt},
        {"not JSON", "<html><body>502 Bad Gateway</body></html>", std::nullopt},
        {"empty", "", std::nullopt},
        {"id twice", R"({"id":"first","id":"last"})", "last"},
        {"id twice, the last no text", R"({"id":"first","id":5})", std::nullopt},
        {"an id inside", R"({"incident":{"id":"inner"}})", std::nullopt},
        {"cut after the id", R"({"id":"p31zjtct2jer","components":[{"name":"API","descr)", "p31zjtct2jer"},
        {"cut inside the id", R"({"id":"p31z)", std::nullopt},
        {"cut before the id", R"({"components":[{"name":"API"}],"na)", std::nullopt},
        {"broken after the id", R"({"id":"p31zjtct2jer",,"name":"x"})", std::nullopt},
        {"more after the object", R"({"id":"p31zjtct2jer"} x)", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Comparing the optionals directly keeps "no id" apart from an empty id.
        EXPECT_EQ(NoticeOut::postedID(c.body), c.id);
    }
}

TEST(NoticeOut, BannerIsPrettySortedJsonWithEscapedSlashes) {
    // The 750 ms are dropped from "updated", which is written to the whole second with a Z suffix.
    const Date at = *civilDate(2026, 10, 28, 15, 0, 0) + std::chrono::milliseconds{750};
    const std::string resolved = NoticeOut::banner(notice, "Shop", true, at);
    // The banner is pretty-printed with two-space indentation and keys in alphabetical order, each
    // slash written as \/; a true flag gives the state "resolved".
    EXPECT_EQ(resolved,
              "{\n"
              "  \"app\": \"Shop\",\n"
              "  \"message\": \"Our payment provider is having problems, so checkout may not work for a while. See "
              "https:\\/\\/shop.example\\/status for updates.\",\n"
              "  \"state\": \"resolved\",\n"
              "  \"title\": \"Checkout may not work for a while\",\n"
              "  \"updated\": \"2026-10-28T15:00:00Z\"\n"
              "}");
    EXPECT_EQ(*json::parse(resolved), (Json{{"app", "Shop"},
                                            {"message", notice.message},
                                            {"state", "resolved"},
                                            {"title", notice.title},
                                            {"updated", "2026-10-28T15:00:00Z"}}));

    // An unresolved banner has the state "active", and slashes, quotes and a newline in the title,
    // message or app name survive a round trip through the parser.
    const Json active = *json::parse(NoticeOut::banner(Notice{"A/B \"quoted\"", "line\nbreak"}, "Sh/op", false, at));
    EXPECT_EQ(active, (Json{{"app", "Sh/op"},
                            {"message", "line\nbreak"},
                            {"state", "active"},
                            {"title", "A/B \"quoted\""},
                            {"updated", "2026-10-28T15:00:00Z"}}));
}

}  // namespace
}  // namespace quillmere
