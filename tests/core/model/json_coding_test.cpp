/*
 * Exercises the JSON coding layer through two hand-written types. Sample is a record with
 * required, optional and list fields; Verdict is a two-case union coded as one key over a payload
 * object. Each type has a decodeValue that reads fields from an object node and an encodeValue
 * that builds the object with a writer, and decodeText and encodeText use these here. The tests
 * fix the strict decoding rules, the error path, how absent values are written, the refusal of
 * non-finite numbers, the dumping of bad UTF-8 and escaped slashes, and dates as ISO text.
 */
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/model/coding/json.hpp"

namespace quillmere {
namespace {

// A small record exercising required, optional and nested values.
struct Sample {
    std::string name;
    std::int64_t count = 0;
    std::optional<bool> flag;
    std::optional<std::vector<std::string>> tags;
    friend bool operator==(const Sample&, const Sample&) = default;
};

// required fails when the key is absent or null, while optional reads absent and null alike as no
// value.
void decodeValue(const json::Node& node, Sample& out) {
    const auto object = node.object();
    object.required("name", out.name);
    object.required("count", out.count);
    object.optional("flag", out.flag);
    object.optional("tags", out.tags);
}

// put with an empty optional writes no key, so absent fields are left out. The output is ordered
// by key, as the encoding tests show.
json::Json encodeValue(const Sample& sample) {
    json::ObjectWriter writer;
    writer.put("name", sample.name);
    writer.put("count", sample.count);
    writer.put("flag", sample.flag);
    writer.put("tags", sample.tags);
    return writer.done();
}

// An enum with values: either a reason text or a labelled pair.
struct Verdict {
    struct Plain { std::string reason; };
    struct Quoted { std::string quote; std::int64_t line = 0; };
    std::variant<Plain, Quoted> value;
};

void decodeValue(const json::Node& node, Verdict& out) {
    // unionCase looks only among the listed names and fails with invalidUnionKeyCount unless
    // exactly one of them is present. The payload under that key is then read as an object.
    const auto [caseName, payload] = node.object().unionCase({"plain", "quoted"});
    const auto fields = payload.object();
    if (caseName == "plain") {
        out.value = Verdict::Plain{fields.required<std::string>("_0")};
    } else {
        // Every case name other than plain lands here and is read as a quoted pair.
        out.value = Verdict::Quoted{fields.required<std::string>("quote"), fields.required<std::int64_t>("line")};
    }
}

json::Json encodeValue(const Verdict& verdict) {
    // The case names written through unionValue must match the names decodeValue asks for, or
    // encoded verdicts would not read back.
    if (const auto* plain = std::get_if<Verdict::Plain>(&verdict.value)) {
        json::ObjectWriter payload;
        payload.put("_0", plain->reason);
        return json::unionValue("plain", payload.done());
    }
    const auto& quoted = std::get<Verdict::Quoted>(verdict.value);
    json::ObjectWriter payload;
    payload.put("quote", quoted.quote);
    payload.put("line", quoted.line);
    return json::unionValue("quoted", payload.done());
}

// messageContains is matched as a substring of the error description, so only a telling part of
// the message is listed.
struct DecodeCase {
    const char* label;
    const char* text;
    bool succeeds;
    const char* messageContains;
};

TEST(JsonCoding, RecordDecodingFollowsTheStrictRules) {
    // Integers accept any JSON number with an integral value, so 300.0 and 3e2 read as 300. 300.5
    // does not fit, and neither does anything at or past 2^63. A boolean or a string in a number
    // field is a type error.
    const DecodeCase cases[] = {
        {"all present", R"({"name":"a","count":3,"flag":true,"tags":["x"]})", true, ""},
        {"optional absent", R"({"name":"a","count":3})", true, ""},
        {"optional null", R"({"name":"a","count":3,"flag":null,"tags":null})", true, ""},
        {"unknown keys ignored", R"({"name":"a","count":3,"extra":{"deep":[1,2]}})", true, ""},
        {"required absent", R"({"count":3})", false, "No value associated with key \"name\""},
        {"required null", R"({"name":null,"count":3})", false, "found null"},
        {"integer 300", R"({"name":"a","count":300})", true, ""},
        {"integer 300.0", R"({"name":"a","count":300.0})", true, ""},
        {"integer 3e2", R"({"name":"a","count":3e2})", true, ""},
        {"integer 300.5", R"({"name":"a","count":300.5})", false, "does not fit"},
        {"integer as text", R"({"name":"a","count":"300"})", false, "Expected to decode Int"},
        {"integer as bool", R"({"name":"a","count":true})", false, "Expected to decode Int"},
        {"integer beyond int64", R"({"name":"a","count":9223372036854775808})", false, "does not fit"},
        {"float 2^63", R"({"name":"a","count":9.223372036854775808e18})", false, "does not fit"},
        {"bool as number", R"({"name":"a","count":1,"flag":1})", false, "Expected to decode Bool"},
        {"optional of wrong type", R"({"name":"a","count":1,"tags":"x"})", false, "Expected to decode Array"},
        {"string as number", R"({"name":5,"count":1})", false, "Expected to decode String"},
        {"top-level scalar", R"("text")", false, "Expected to decode Dictionary"},
        {"top-level array", R"([1])", false, "Expected to decode Dictionary"},
        {"not JSON", R"({"name":)", false, "not valid JSON"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const auto decoded = json::decodeText<Sample>(c.text);
        EXPECT_EQ(decoded.ok(), c.succeeds);
        // The error is only read when the case expected a failure and decoding did fail; a
        // mismatch is already reported by the check above.
        if (!c.succeeds && !decoded.ok()) {
            EXPECT_NE(decoded.error().description().find(c.messageContains), std::string::npos)
                << decoded.error().description();
        }
    }
}

TEST(JsonCoding, IntegralNumbersReadAsTheSameInteger) {
    for (const char* text : {R"({"name":"a","count":300})", R"({"name":"a","count":300.0})", R"({"name":"a","count":3e2})"}) {
        const auto decoded = json::decodeText<Sample>(text);
        ASSERT_TRUE(decoded.ok()) << text;
        EXPECT_EQ(decoded->count, 300);
    }
}

TEST(JsonCoding, DecodeErrorsCarryTheCodingPath) {
    const auto decoded = json::decodeText<std::vector<Sample>>(R"([{"name":"a","count":1},{"name":"b","count":"x"}])");
    ASSERT_FALSE(decoded.ok());
    // The path joins the array index and the key: the count field of the second element gives
    // [1].count.
    EXPECT_EQ(decoded.error().path, "[1].count");
}

TEST(JsonCoding, AbsentOptionalsAreOmittedAndIntegersStayIntegers) {
    const auto text = json::encodeText(Sample{"a", 300, std::nullopt, std::nullopt});
    ASSERT_TRUE(text.ok());
    // 300 stays an integer rather than becoming 300.0, and the keys come out in order.
    EXPECT_EQ(*text, R"({"count":300,"name":"a"})");

    const auto withEmptyList = json::encodeText(Sample{"a", 1, false, std::vector<std::string>{}});
    ASSERT_TRUE(withEmptyList.ok());
    // An empty list is present, so it is written as [], unlike an absent one.
    EXPECT_EQ(*withEmptyList, R"({"count":1,"flag":false,"name":"a","tags":[]})");
}

TEST(JsonCoding, AbsentAndEmptyListsStayApartThroughARoundTrip) {
    // No value, an empty list and a filled list must each come back as they were.
    for (const auto& sample : {Sample{"a", 1, std::nullopt, std::nullopt}, Sample{"a", 1, true, std::vector<std::string>{}},
                               Sample{"a", 1, false, std::vector<std::string>{"x", "y"}}}) {
        const auto text = json::encodeText(sample);
        ASSERT_TRUE(text.ok());
        const auto back = json::decodeText<Sample>(*text);
        ASSERT_TRUE(back.ok());
        EXPECT_EQ(*back, sample);
    }
}

TEST(JsonCoding, NonFiniteNumbersAreRefusedWhenEncoding) {
    for (double value : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                         -std::numeric_limits<double>::infinity()}) {
        // One non-finite element is enough to fail the whole encoding.
        const auto encoded = json::encode(std::vector<double>{1.5, value});
        EXPECT_FALSE(encoded.ok());
    }
    EXPECT_TRUE(json::encode(std::vector<double>{1.5}).ok());
}

TEST(JsonCoding, UnionsNeedExactlyOneCaseKey) {
    struct Case {
        const char* text;
        bool succeeds;
    };
    const Case cases[] = {
        {R"({"plain":{"_0":"because"}})", true},
        {R"({"quoted":{"quote":"q","line":4}})", true},
        {R"({"plain":{"_0":"because"},"other":1})", true},  // keys naming no case are ignored
        {R"({})", false},
        {R"({"other":{"_0":"x"}})", false},
        {R"({"plain":{"_0":"a"},"quoted":{"quote":"q","line":1}})", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto decoded = json::decodeText<Verdict>(c.text);
        EXPECT_EQ(decoded.ok(), c.succeeds);
        if (!c.succeeds && !decoded.ok()) {
            EXPECT_EQ(decoded.error().message, json::invalidUnionKeyCount);
        }
    }
}

TEST(JsonCoding, UnionsEncodeUnderTheirCaseName) {
    EXPECT_EQ(*json::encodeText(Verdict{Verdict::Plain{"because"}}), R"({"plain":{"_0":"because"}})");
    // Payload keys are written in order, so line comes before quote.
    EXPECT_EQ(*json::encodeText(Verdict{Verdict::Quoted{"q", 4}}), R"({"quoted":{"line":4,"quote":"q"}})");
}

TEST(JsonCoding, DumpingReplacesInvalidUtf8InsteadOfThrowing) {
    json::Json value = json::Json::object();
    value["text"] = std::string("ok \xff\xfe end");
    const auto text = json::dump(value);
    // Each invalid byte becomes one replacement character instead of raising an error.
    EXPECT_EQ(text, "{\"text\":\"ok \xEF\xBF\xBD\xEF\xBF\xBD end\"}");
}

TEST(JsonCoding, DumpingEscapingSlashesEscapesEverySlashAndParsesBackToTheSameValue) {
    json::Json value = json::Json::object();
    value["a/b"] = "https://example.com/status/";
    value["list"] = json::Json::array({"/", "\\/", "no slash"});
    const auto text = json::dumpEscapingSlashes(value);
    // Every slash is escaped, in keys too. After a backslash, the escaped backslash is followed by
    // an escaped slash. Parsing undoes this, with or without indentation.
    EXPECT_EQ(text, R"({"a\/b":"https:\/\/example.com\/status\/","list":["\/","\\\/","no slash"]})");
    EXPECT_EQ(*json::parse(text), value);
    EXPECT_EQ(*json::parse(json::dumpEscapingSlashes(value, 2)), value);
}

TEST(JsonCoding, DatesCodeAsIso8601Text) {
    struct Dated {
        Date at;
    };
    const auto date = civilDate(2024, 5, 1, 12, 0, 0);
    ASSERT_TRUE(date);
    EXPECT_EQ(json::encodeValue(*date), json::Json("2024-05-01T12:00:00Z"));
    // Reading applies the offset, so the +02:00 text is the same instant as the UTC text written
    // above. Text that is not ISO 8601 is refused.
    const auto parsed = json::decode<Date>(json::Json("2024-05-01T14:00:00+02:00"));
    ASSERT_TRUE(parsed.ok());
    EXPECT_EQ(*parsed, *date);
    EXPECT_FALSE(json::decode<Date>(json::Json("1 May 2024")).ok());
}

}  // namespace
}  // namespace quillmere
