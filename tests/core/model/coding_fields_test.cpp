/*
 * Tests the coding that fields.hpp derives from a record's static fields tuple of json::field
 * entries: decoding, encoding, and hashing through FieldsHash. Decoding is strict. A required key
 * that is absent or null fails, an optional key may be absent or null, unknown keys are ignored,
 * and nested failures report a path. A field can carry its own coder, like json::wholeSeconds. A
 * record can also provide its own decodeValue that calls decodeFields and then adds a rule of its
 * own.
 */
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "core/model/coding/fields.hpp"

namespace quillmere {

// Records coded from their field lists. They live in quillmere itself, as the application's records do,
// so that the coding built from the list is found the same way.
struct FieldsSamplePart {
    std::string label;
    // Optional, so decoding accepts it absent or null and encoding leaves it out when unset.
    std::optional<std::int64_t> weight;

    // The order of the tuple does not affect the output: encoded keys come out sorted by name.
    static constexpr auto fields = std::tuple{
        json::field("label", &FieldsSamplePart::label),
        json::field("weight", &FieldsSamplePart::weight),
    };
    friend bool operator==(const FieldsSamplePart&, const FieldsSamplePart&) = default;
};

struct FieldsSample {
    std::string name;
    std::vector<FieldsSamplePart> parts;
    // Required like name: the decode table refuses text that is missing it.
    double every = 0;
    std::optional<double> atMost;
    std::optional<std::string> note;

    // every and atMost go through json::wholeSeconds. Whole values are written as integers (3600),
    // others as decimals (0.25), and a string or boolean is refused.
    static constexpr auto fields = std::tuple{
        json::field("name", &FieldsSample::name),
        json::field("parts", &FieldsSample::parts),
        json::field("every", &FieldsSample::every, json::wholeSeconds),
        json::field("atMost", &FieldsSample::atMost, json::wholeSeconds),
        json::field("note", &FieldsSample::note),
    };
    friend bool operator==(const FieldsSample&, const FieldsSample&) = default;
};

// A record with a rule beyond its fields: a name may not be empty.
struct CheckedSample {
    std::string name;

    // Decoded only by the list; the extra rule is in decodeValue below.
    static constexpr auto fields = std::tuple{json::field("name", &CheckedSample::name)};
};

// Found for CheckedSample in place of the coding built from the list alone, as the error at 795
// shows.
void decodeValue(const json::Node& node, CheckedSample& out) {
    json::decodeFields(node, out);
    // Fails on the "name" node, so the description ends with "(at name)".
    if (out.name.empty()) node.object().at("name").fail("empty name");
}

}  // namespace quillmere

// Both records hash every listed field through FieldsHash; FieldsSample's hash relies on the
// part's specialisation for its parts.
template <>
struct std::hash<quillmere::FieldsSample> : quillmere::FieldsHash<quillmere::FieldsSample> {};

template <>
struct std::hash<quillmere::FieldsSamplePart> : quillmere::FieldsHash<quillmere::FieldsSamplePart> {};

namespace quillmere {
namespace {

FieldsSample sample() {
    // Part "a" has weight 2, part "b" has none, every is 3600 seconds, atMost is 1.5 and note is
    // unset.
    return FieldsSample{"feed", {{"a", 2}, {"b", std::nullopt}}, 3600, 1.5, std::nullopt};
}

TEST(CodingFields, DecodingFollowsTheListWithTheStrictRules) {
    struct Case {
        const char* label;
        const char* text;
        std::optional<std::string> error;  // description of the failure, none for a success
    };
    // A missing required key at the top level has no "(at ...)" suffix. Failures inside a field or
    // nested record name the path, such as "parts[0]".
    const Case cases[] = {
        {"all present", R"({"name":"n","parts":[{"label":"a","weight":2}],"every":60,"atMost":1.5,"note":"x"})", {}},
        {"optionals absent", R"({"name":"n","parts":[],"every":60})", {}},
        {"optionals null", R"({"name":"n","parts":[],"every":60,"atMost":null,"note":null})", {}},
        {"unknown keys ignored", R"({"name":"n","parts":[],"every":60,"other":true})", {}},
        {"required absent", R"({"parts":[],"every":60})", "No value associated with key \"name\"."},
        {"required null", R"({"name":null,"parts":[],"every":60})",
         "Expected a value for key \"name\" but found null instead. (at name)"},
        {"nested required absent", R"({"name":"n","parts":[{"weight":1}],"every":60})",
         "No value associated with key \"label\". (at parts[0])"},
        {"coded field of the wrong kind", R"({"name":"n","parts":[],"every":"60"})",
         "Expected to decode Double but found a string instead. (at every)"},
        {"optional coded field of the wrong kind", R"({"name":"n","parts":[],"every":60,"atMost":true})",
         "Expected to decode Double but found a boolean instead. (at atMost)"},
        {"not an object", R"(["name"])", "Expected to decode Dictionary but found an array instead."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // The result converts to false on failure and then carries an error whose description is
        // compared.
        const auto decoded = json::decodeText<FieldsSample>(c.text);
        if (c.error) {
            ASSERT_FALSE(decoded);
            EXPECT_EQ(decoded.error().description(), *c.error);
        } else {
            // On a success that was not expected, the message prints the decoder's description.
            EXPECT_TRUE(decoded) << decoded.error().description();
        }
    }
}

TEST(CodingFields, EncodingWritesEachListedKeyThroughItsCoder) {
    // Keys come out in alphabetical order. Unset optionals (note, and part b's weight) are left
    // out rather than written as null.
    EXPECT_EQ(*json::encodeText(sample()),
              R"({"atMost":1.5,"every":3600,"name":"feed","parts":[{"label":"a","weight":2},{"label":"b"}]})");
    auto withNote = sample();
    withNote.every = 0.25;
    withNote.atMost = 7200;
    withNote.note = "n";
    EXPECT_EQ(*json::encodeText(withNote),
              R"({"atMost":7200,"every":0.25,"name":"feed","note":"n","parts":[{"label":"a","weight":2},{"label":"b"}]})");
}

TEST(CodingFields, RoundTripKeepsEveryField) {
    auto full = sample();
    // An empty note is a present value and must come back as "" rather than absent.
    full.note = "";
    // FieldsSample{} checks the defaults too: empty name and parts, every 0, no optionals.
    for (const auto& value : {sample(), full, FieldsSample{}}) {
        const auto text = json::encodeText(value);
        ASSERT_TRUE(text);
        const auto back = json::decodeText<FieldsSample>(*text);
        ASSERT_TRUE(back) << back.error().description();
        EXPECT_EQ(*back, value);
    }
}

TEST(CodingFields, HashingReadsEveryListedField) {
    const std::hash<FieldsSample> hash;
    EXPECT_EQ(hash(sample()), hash(sample()));
    // Each change touches a single field, including one inside a nested part, so every listed
    // field has to take part in the hash.
    const std::function<void(FieldsSample&)> changes[] = {
        [](FieldsSample& s) { s.name = "other"; },
        [](FieldsSample& s) { s.parts[1].weight = 0; },
        [](FieldsSample& s) { s.parts.pop_back(); },
        [](FieldsSample& s) { s.every = 60; },
        [](FieldsSample& s) { s.atMost.reset(); },
        [](FieldsSample& s) { s.note = ""; },
    };
    for (std::size_t index = 0; index < std::size(changes); ++index) {
        SCOPED_TRACE(index);
        auto changed = sample();
        changes[index](changed);
        EXPECT_NE(hash(changed), hash(sample()));
    }
}

TEST(CodingFields, ARecordsOwnDecoderAddsItsRuleToTheList) {
    EXPECT_TRUE(json::decodeText<CheckedSample>(R"({"name":"a"})"));
    const auto empty = json::decodeText<CheckedSample>(R"({"name":""})");
    ASSERT_FALSE(empty);
    EXPECT_EQ(empty.error().description(), "empty name (at name)");
    // The record's own decoder leaves encoding unchanged: it still comes from the list.
    EXPECT_EQ(*json::encodeText(CheckedSample{"a"}), R"({"name":"a"})");
}

}  // namespace
}  // namespace quillmere
