/*
 * Checks a variant whose cases are coded from one case table. Each case encodes as a single-key
 * object, named for the case, over an object of its payload fields, and decodes back to an equal
 * value. Decoding reports the first rule it finds broken, with a path. The same table drives
 * hashing through CasesHash, so the last test checks that the case and each payload field change
 * the hash.
 */
#include <cstdint>
#include <functional>
#include <string>
#include <tuple>
#include <variant>

#include <gtest/gtest.h>

#include "core/model/coding/variant_cases.hpp"

namespace quillmere {

// An enum with values coded from its case table, with a case that carries nothing.
struct CasesSample {
    struct Quiet {
        friend bool operator==(const Quiet&, const Quiet&) = default;
    };
    struct Note {
        std::string text;
        friend bool operator==(const Note&, const Note&) = default;
    };
    struct Mark {
        std::string text;
        std::int64_t line = 0;
        friend bool operator==(const Mark&, const Mark&) = default;
    };
    std::variant<Quiet, Note, Mark> value;

    // The table names the variant member and, for each case, its key and payload fields. Quiet
    // lists no fields, so its payload is an empty object, and Note's only field is written under
    // _0.
    static constexpr auto cases = json::variantCases(
        &CasesSample::value, json::variantCase<Quiet>("quiet"),
        json::variantCase<Note>("note", json::field("_0", &Note::text)),
        json::variantCase<Mark>("mark", json::field("_0", &Mark::text), json::field("line", &Mark::line)));

    friend bool operator==(const CasesSample&, const CasesSample&) = default;
};

}  // namespace quillmere

// std::hash has to be specialized outside the quillmere namespace, which is why that namespace is
// closed and reopened around this line.
template <>
struct std::hash<quillmere::CasesSample> : quillmere::CasesHash<quillmere::CasesSample> {};

namespace quillmere {
namespace {

TEST(CodingVariantCases, EachCaseIsOneKeyOverItsPayload) {
    const std::pair<CasesSample, const char*> cases[] = {
        {{CasesSample::Quiet{}}, R"({"quiet":{}})"},
        {{CasesSample::Note{"n"}}, R"({"note":{"_0":"n"}})"},
        {{CasesSample::Mark{"m", 4}}, R"({"mark":{"_0":"m","line":4}})"},
    };
    for (const auto& [value, text] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(*json::encodeText(value), text);
        const auto back = json::decodeText<CasesSample>(text);
        ASSERT_TRUE(back) << back.error().description();
        EXPECT_EQ(*back, value);
    }
}

TEST(CodingVariantCases, DecodingNeedsOneCaseKeyAndItsWholePayload) {
    // An unknown case name such as loud counts as no case key, so it gets the same message as an
    // empty object. Payload errors carry a path under the case key, down to the field.
    const std::pair<const char*, const char*> cases[] = {
        {R"({})", "Invalid number of keys found, expected one."},
        {R"({"quiet":{},"note":{"_0":"n"}})", "Invalid number of keys found, expected one."},
        {R"({"loud":{}})", "Invalid number of keys found, expected one."},
        {R"({"quiet":[]})", "Expected to decode Dictionary but found an array instead. (at quiet)"},
        {R"({"mark":{"_0":"m"}})", "No value associated with key \"line\". (at mark)"},
        {R"({"mark":{"_0":"m","line":"4"}})", "Expected to decode Int but found a string instead. (at mark.line)"},
    };
    for (const auto& [text, error] : cases) {
        SCOPED_TRACE(text);
        const auto decoded = json::decodeText<CasesSample>(text);
        ASSERT_FALSE(decoded);
        EXPECT_EQ(decoded.error().description(), error);
    }
    // A key that names no case is ignored when it sits beside exactly one case key.
    EXPECT_TRUE(json::decodeText<CasesSample>(R"({"note":{"_0":"n"},"other":1})"));
}

TEST(CodingVariantCases, HashingSeesTheCaseAndEveryPayloadField) {
    const std::hash<CasesSample> hash;
    const CasesSample distinct[] = {
        {CasesSample::Quiet{}},      {CasesSample::Note{"a"}},    {CasesSample::Note{"b"}},
        {CasesSample::Mark{"a", 0}}, {CasesSample::Mark{"a", 1}}, {CasesSample::Mark{"b", 1}},
    };
    // Every pair is compared once: Quiet against the rest, equal text with a different line, and
    // equal line with different text.
    for (std::size_t i = 0; i < std::size(distinct); ++i) {
        for (std::size_t j = i + 1; j < std::size(distinct); ++j) EXPECT_NE(hash(distinct[i]), hash(distinct[j])) << i << " " << j;
    }
    EXPECT_EQ(hash({CasesSample::Mark{"a", 1}}), hash({CasesSample::Mark{"a", 1}}));
}

}  // namespace
}  // namespace quillmere
