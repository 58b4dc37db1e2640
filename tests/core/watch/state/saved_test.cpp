/*
 * Checks the JSON form of Saved. A fresh record encodes as version 1 with empty apps, byte counts
 * and sources and a default watch state. A filled record re-encodes to the same text. Decoding
 * ignores the version's value and unknown keys, reads an absent mark as none, and requires the
 * five top-level keys. Errors inside the watch state report where they lie.
 */
#include <string>

#include <gtest/gtest.h>

#include "core/watch/state/saved.hpp"

namespace quillmere {
namespace {

// One of each piece the record holds: an app, a notified key, a source state with failures and an
// etag, a day's byte count and a mark.
Saved filledSaved() {
    Saved saved;
    saved.apps = {WatchedApp{"0F8FAD5B-D9CB-469F-A165-70867728950E", "Shop", AppStack{}, {"shop.example.com"}, {}}};
    saved.watch.notified = {"mail:example.com"};
    SourceState state;
    state.failures = 2;
    state.etag = "\"abc\"";
    saved.sources["https://www.githubstatus.com/api/v2/summary.json"] = state;
    saved.bytesByDay["2025-03-01"] = 123456;
    saved.mark = StateMark{"5d0c2f7e-line", 41};
    return saved;
}

TEST(Saved, AFreshRecordIsVersionOneWithNothingInIt) {
    const std::string text = *json::encodeText(Saved{});
    // Keys are written sorted, and with no mark the text runs straight from "bytesByDay" to
    // "sources", since "mark" would sort between them.
    EXPECT_EQ(text.substr(0, text.find(R"("watch":)")), R"({"apps":[],"bytesByDay":{},"sources":{},"version":1,)");
    EXPECT_EQ(json::encode(Saved{})->at("watch"), *json::encode(WatchState{}));
}

TEST(Saved, RoundTripsAndIgnoresTheVersionWhenRead) {
    const std::string text = *json::encodeText(filledSaved());
    const auto back = json::decodeText<Saved>(text);
    ASSERT_TRUE(back.ok()) << back.error().description();
    // Encoding the decoded record gives back the very same text.
    EXPECT_EQ(*json::encodeText(*back), text);
    EXPECT_EQ(back->apps, filledSaved().apps);
    EXPECT_EQ(back->sources, filledSaved().sources);
    EXPECT_EQ(back->bytesByDay, filledSaved().bytesByDay);
    EXPECT_EQ(back->mark, filledSaved().mark);

    json::Json later = *json::encode(filledSaved());
    // A higher version number and an unknown key are both accepted.
    later["version"] = 2;
    later["future"] = "ignored";
    const auto newer = json::decode<Saved>(later);
    ASSERT_TRUE(newer.ok()) << newer.error().description();
    EXPECT_EQ(newer->apps, filledSaved().apps);

    // A file an older version wrote carries no mark.
    json::Json older = *json::encode(filledSaved());
    older.erase("mark");
    const auto unmarked = json::decode<Saved>(older);
    ASSERT_TRUE(unmarked.ok()) << unmarked.error().description();
    EXPECT_EQ(unmarked->mark, std::nullopt);
}

TEST(Saved, EachOfTheFiveKeysIsRequired) {
    for (const char* key : {"version", "apps", "watch", "sources", "bytesByDay"}) {
        SCOPED_TRACE(key);
        json::Json missing = *json::encode(filledSaved());
        missing.erase(key);
        const auto decoded = json::decode<Saved>(missing);
        ASSERT_FALSE(decoded.ok());
        EXPECT_EQ(decoded.error().description(), "No value associated with key \"" + std::string(key) + "\".");
    }
    json::Json badWatch = *json::encode(filledSaved());
    badWatch["watch"].erase("notified");
    // An error inside the watch state carries its location, appended as "(at watch)".
    EXPECT_EQ(json::decode<Saved>(badWatch).error().description(),
              "No value associated with key \"notified\". (at watch)");
    json::Json badBytes = *json::encode(filledSaved());
    // A day count must be an integer; 1.5 is refused.
    badBytes["bytesByDay"]["2025-03-02"] = 1.5;
    EXPECT_FALSE(json::decode<Saved>(badBytes).ok());
}

}  // namespace
}  // namespace quillmere
