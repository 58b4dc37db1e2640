/*
 * Tests the Deadline value and its DeadlineKind enum: the exact-name mapping between kinds and
 * text, the id joined from kind, app and subject, and JSON encoding that leaves out absent
 * optionals. It also checks which keys decoding requires and that equality and hashing notice a
 * change in any of the nine fields.
 */
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/stack/deadlines/deadline.hpp"

namespace quillmere {
namespace {

// civilDate returns an optional that is dereferenced here; hour 12 gives the "T12:00:00Z" time
// seen in the encoded text.
const Date retirementDay = *civilDate(2026, 3, 31, 12);

// A fixture with every field set, in constructor order: kind, app, subject, date, qualifier,
// source, evidence, replacement, renewsItself.
Deadline retirement() {
    return Deadline{DeadlineKind::modelRetirement,
                    "Notes",
                    "gpt-4o",
                    retirementDay,
                    "not-before",
                    "https://platform.example.com/docs/deprecations",
                    {CodeLocation{"src/ai.ts", 12}},
                    "gpt-4.1",
                    false};
}

// The mapping is exact and case-sensitive: a capitalised name, a snake_case name and the empty
// string are all rejected, both by caseOfRawValue and by JSON decoding. The decode error names the
// type and the offending text.
TEST(DeadlineKind, RawValuesAreTheExactCaseNames) {
    const std::pair<const char*, std::optional<DeadlineKind>> cases[] = {
        {"modelRetirement", DeadlineKind::modelRetirement},
        {"runtimeEnd", DeadlineKind::runtimeEnd},
        {"certificate", DeadlineKind::certificate},
        {"domain", DeadlineKind::domain},
        {"appleRequirement", DeadlineKind::appleRequirement},
        {"ModelRetirement", std::nullopt},
        {"runtime_end", std::nullopt},
        {"", std::nullopt},
    };
    // Each accepted name must map back to the same text through rawValue and encode.
    for (const auto& [text, kind] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(caseOfRawValue<DeadlineKind>(text), kind);
        const auto decoded = json::decode<DeadlineKind>(json::Json(text));
        ASSERT_EQ(decoded.ok(), kind.has_value());
        if (kind) {
            EXPECT_EQ(rawValue(*kind), text);
            EXPECT_EQ(*json::encode(*kind), text);
        } else {
            EXPECT_EQ(decoded.error().message, "Cannot initialize DeadlineKind from invalid String value " + std::string(text));
        }
    }
}

// id is kind, app and subject joined by colons. An absent app becomes "*", while an empty app
// leaves an empty segment, so the two never share an id. Colons inside the subject are kept as
// they are.
TEST(Deadline, IdJoinsTheKindTheAppOrAStarAndTheSubject) {
    EXPECT_EQ(retirement().id(), "modelRetirement:Notes:gpt-4o");
    const Deadline studioWide{DeadlineKind::appleRequirement, std::nullopt, "SDK minimums: Xcode 16", retirementDay,
                              "exact", "", {}, std::nullopt, false};
    EXPECT_EQ(studioWide.id(), "appleRequirement:*:SDK minimums: Xcode 16");
    Deadline emptyApp = studioWide;
    emptyApp.app = "";
    EXPECT_EQ(emptyApp.id(), "appleRequirement::SDK minimums: Xcode 16");
}

// Encoded keys come out alphabetically. An absent app or replacement is left out entirely rather
// than written as null, while empty evidence is still written as [].
TEST(Deadline, RoundTripsAndLeavesOutAbsentAppAndReplacement) {
    EXPECT_EQ(*json::encodeText(retirement()),
              R"({"app":"Notes","date":"2026-03-31T12:00:00Z","evidence":[{"file":"src/ai.ts","line":12}],)"
              R"("kind":"modelRetirement","qualifier":"not-before","renewsItself":false,"replacement":"gpt-4.1",)"
              R"("source":"https://platform.example.com/docs/deprecations","subject":"gpt-4o"})");
    const Deadline certificate{DeadlineKind::certificate, std::nullopt, "shop.example.com", retirementDay, "exact",
                               "https://shop.example.com", {}, std::nullopt, true};
    EXPECT_EQ(*json::encodeText(certificate),
              R"({"date":"2026-03-31T12:00:00Z","evidence":[],"kind":"certificate","qualifier":"exact",)"
              R"("renewsItself":true,"source":"https://shop.example.com","subject":"shop.example.com"})");
    for (const auto& deadline : {retirement(), certificate}) {
        const auto back = json::decodeText<Deadline>(*json::encodeText(deadline));
        ASSERT_TRUE(back.ok()) << back.error().description();
        EXPECT_EQ(*back, deadline);
    }
}

// Removing any one of the seven required keys makes decoding fail. A missing app and a null
// replacement both decode to nullopt.
TEST(Deadline, DecodingRequiresEveryKeyButAppAndReplacement) {
    const json::Json full = *json::encode(retirement());
    for (const char* key : {"kind", "subject", "date", "qualifier", "source", "evidence", "renewsItself"}) {
        SCOPED_TRACE(key);
        json::Json missing = full;
        missing.erase(key);
        EXPECT_FALSE(json::decode<Deadline>(missing).ok());
    }
    json::Json optionalsGone = full;
    optionalsGone.erase("app");
    optionalsGone["replacement"] = nullptr;
    const auto decoded = json::decode<Deadline>(optionalsGone);
    ASSERT_TRUE(decoded.ok()) << decoded.error().description();
    EXPECT_FALSE(decoded->app);
    EXPECT_FALSE(decoded->replacement);
    // The date must be ISO text; a plain number in its place makes decoding fail.
    json::Json numericDate = full;
    numericDate["date"] = 796651200;
    EXPECT_FALSE(json::decode<Deadline>(numericDate).ok());
}

// Nine copies of the fixture each change one field, so each must differ from the base both by ==
// and by hash. The hash check is stricter than the contract requires and confirms that every field
// feeds the hash for these values.
TEST(Deadline, EqualityAndHashingSeeAllNineFields) {
    std::vector<Deadline> variants(9, retirement());
    variants[0].kind = DeadlineKind::runtimeEnd;
    variants[1].app.reset();
    variants[2].subject = "gpt-4o-mini";
    variants[3].date += std::chrono::hours(24);
    variants[4].qualifier = "exact";
    variants[5].source.clear();
    variants[6].evidence.clear();
    variants[7].replacement.reset();
    variants[8].renewsItself = true;
    for (const auto& variant : variants) {
        EXPECT_NE(variant, retirement());
        EXPECT_NE(std::hash<Deadline>{}(variant), std::hash<Deadline>{}(retirement()));
    }
}

}  // namespace
}  // namespace quillmere
