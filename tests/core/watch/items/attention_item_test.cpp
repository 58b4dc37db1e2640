/*
 * Checks the JSON coding, equality and hashing of the watch list's item and answer types. Level is
 * coded as a bare integer whose order matches its severity, while Kind is coded as its exact,
 * case-sensitive name. AttentionItem and Answer encode to objects whose keys come out in
 * alphabetical order, and absent optional members are left out. Each round-trip test encodes a
 * value, compares the text with a literal, decodes it back and expects an equal value. The variant
 * tests change one field at a time to show that every field feeds both == and the hash.
 */
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/watch/items/answer.hpp"
#include "core/watch/items/attention_item.hpp"

namespace quillmere {
namespace {

// Fixed instant shared by the fixtures; its encoded form is the date in the round-trip literal
// below, so changing it changes that expected text.
const Date noon = *civilDate(2025, 3, 1, 12);

// Baseline item with every optional field set; later tests copy or encode it and then alter one
// part, so it must stay fully populated for the missing-key and variant tests to mean anything.
AttentionItem incidentItem() {
    return AttentionItem{"incident:Shop:gh-1", AttentionItem::Kind::incident, Level::actNow, "Shop",
                         "GitHub Actions is delayed", "Affecting you · Your deploys use Actions.", noon};
}

TEST(Level, IsCodedAsItsIntegerAndOrderedByIt) {
    // Valid raw values are 0 to 2; 3 and -1 sit just outside that range on each side and must fail
    // both the raw-value lookup and JSON decoding.
    const std::pair<std::int64_t, std::optional<Level>> cases[] = {
        {0, Level::fyi}, {1, Level::thisWeek}, {2, Level::actNow}, {3, std::nullopt}, {-1, std::nullopt},
    };
    for (const auto& [raw, level] : cases) {
        SCOPED_TRACE(raw);
        EXPECT_EQ(caseOfRawValue<Level>(raw), level);
        const auto decoded = json::decode<Level>(json::Json(raw));
        EXPECT_EQ(decoded.ok(), level.has_value());
        if (level) {
            EXPECT_EQ(*decoded, *level);
            // Encoding writes the integer itself, so an encoded actNow is the text 2 rather than a
            // case name.
            EXPECT_EQ(*json::encodeText(*level), std::to_string(raw));
        } else {
            // The failure message names the type and the rejected integer, e.g. raw 3 gives
            // "...invalid Int value 3".
            EXPECT_EQ(decoded.error().message, "Cannot initialize Level from invalid Int value " + std::to_string(raw));
        }
    }
    // A case name given as a JSON string is rejected; only the integer form decodes.
    EXPECT_FALSE(json::decode<Level>(json::Json("actNow")).ok());
    // Order follows the raw integer: fyi 0 < thisWeek 1 < actNow 2.
    EXPECT_LT(Level::fyi, Level::thisWeek);
    EXPECT_LT(Level::thisWeek, Level::actNow);
}

TEST(AttentionItem, KindsAreCodedAsTheirExactNames) {
    // Names match case-sensitively: "mail" decodes, "Mail" with a capital fails, and an unknown
    // word such as "notice" fails.
    const std::pair<const char*, std::optional<AttentionItem::Kind>> cases[] = {
        {"incident", AttentionItem::Kind::incident}, {"change", AttentionItem::Kind::change},
        {"deadline", AttentionItem::Kind::deadline}, {"mail", AttentionItem::Kind::mail},
        {"Mail", std::nullopt},                       {"notice", std::nullopt},
    };
    for (const auto& [text, kind] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(caseOfRawValue<AttentionItem::Kind>(text), kind);
        // The kind is swapped into an otherwise valid encoded item, so a decode failure can only
        // come from the kind.
        json::Json item = *json::encode(incidentItem());
        item["kind"] = text;
        const auto decoded = json::decode<AttentionItem>(item);
        // ASSERT ends the case before a failed decode would be dereferenced.
        ASSERT_EQ(decoded.ok(), kind.has_value());
        if (kind) {
            EXPECT_EQ(decoded->kind, *kind);
            EXPECT_EQ(rawValue(*kind), text);
        }
    }
}

TEST(AttentionItem, RoundTripsAndLeavesOutAbsentAppAndDate) {
    AttentionItem mail{"mail:example.com", AttentionItem::Kind::mail, Level::thisWeek, std::nullopt,
                       "Mail isn't protected from spoofing on example.com", "No DMARC record · example.com", std::nullopt};
    // The absent app and date produce no keys at all rather than nulls, and level appears as 1.
    EXPECT_EQ(*json::encodeText(mail), R"({"detail":"No DMARC record · example.com","id":"mail:example.com",)"
                                       R"("kind":"mail","level":1,)"
                                       R"("title":"Mail isn't protected from spoofing on example.com"})");
    EXPECT_EQ(*json::encodeText(incidentItem()),
              R"({"app":"Shop","date":"2025-03-01T12:00:00Z","detail":"Affecting you · Your deploys use Actions.",)"
              R"("id":"incident:Shop:gh-1","kind":"incident","level":2,"title":"GitHub Actions is delayed"})");
    for (const auto& item : {mail, incidentItem()}) {
        const auto back = json::decodeText<AttentionItem>(*json::encodeText(item));
        ASSERT_TRUE(back.ok()) << back.error().description();
        EXPECT_EQ(*back, item);
    }
}

TEST(AttentionItem, DecodingRequiresEveryKeyButAppAndDate) {
    const json::Json full = *json::encode(incidentItem());
    // Each of these five keys is removed from a full encoding one at a time, and each single
    // removal must make decoding fail.
    for (const char* key : {"id", "kind", "level", "title", "detail"}) {
        SCOPED_TRACE(key);
        json::Json missing = full;
        missing.erase(key);
        EXPECT_FALSE(json::decode<AttentionItem>(missing).ok());
    }
    json::Json nulls = full;
    // An explicit null app and a missing date both decode to empty optionals, so input accepts
    // both forms of absence even though the encoder omits them.
    nulls["app"] = nullptr;
    nulls.erase("date");
    const auto decoded = json::decode<AttentionItem>(nulls);
    ASSERT_TRUE(decoded.ok()) << decoded.error().description();
    EXPECT_FALSE(decoded->app);
    EXPECT_FALSE(decoded->date);
    json::Json stringLevel = full;
    // A level written as the string "2" is rejected because the decoder expects a JSON integer.
    stringLevel["level"] = "2";
    EXPECT_FALSE(json::decode<AttentionItem>(stringLevel).ok());
}

TEST(AttentionItem, EqualityAndHashingSeeEveryField) {
    // Seven copies, each with exactly one field changed, cover all seven fields; each must compare
    // unequal to the baseline and hash differently from it.
    std::vector<AttentionItem> variants(7, incidentItem());
    variants[0].id += "x";
    variants[1].kind = AttentionItem::Kind::change;
    variants[2].level = Level::thisWeek;
    variants[3].app.reset();
    variants[4].title.clear();
    variants[5].detail += ".";
    variants[6].date.reset();
    for (const auto& variant : variants) {
        EXPECT_NE(variant, incidentItem());
        EXPECT_NE(std::hash<AttentionItem>{}(variant), std::hash<AttentionItem>{}(incidentItem()));
    }
}

TEST(Answer, RoundTripsWithTheDetailLeftOutWhenAbsent) {
    const Answer quiet{"Nothing needs you", std::nullopt};
    const Answer busy{"1 thing needs you now", "GitHub Actions is delayed"};
    // An absent detail is left out of the text, just as it is for the item's optional fields.
    EXPECT_EQ(*json::encodeText(quiet), R"({"headline":"Nothing needs you"})");
    EXPECT_EQ(*json::encodeText(busy), R"({"detail":"GitHub Actions is delayed","headline":"1 thing needs you now"})");
    for (const auto& answer : {quiet, busy}) {
        const auto back = json::decodeText<Answer>(*json::encodeText(answer));
        ASSERT_TRUE(back.ok()) << back.error().description();
        EXPECT_EQ(*back, answer);
    }
    // headline is required; an object carrying only detail fails to decode.
    EXPECT_FALSE(json::decodeText<Answer>(R"({"detail":"x"})").ok());
    // An empty detail is a different value from an absent one, both for equality and for the hash.
    EXPECT_NE(quiet, (Answer{"Nothing needs you", ""}));
    EXPECT_NE(std::hash<Answer>{}(quiet), std::hash<Answer>{}(Answer{"Nothing needs you", ""}));
}

}  // namespace
}  // namespace quillmere
