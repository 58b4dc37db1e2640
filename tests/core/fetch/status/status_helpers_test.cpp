/*
 * Tests the helpers the status readers share. These are body parsing with StatusParser::json, date
 * reading, the maps from component-state and impact words to enums, capitalizedWords,
 * componentsNamed, the typed field getters, textForm and incidentId. Each test walks a table under
 * SCOPED_TRACE. The getters show that a value of the wrong shape counts as absent, giving nullopt,
 * nullptr, an empty list or false instead of an error.
 */
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/fetch/status/status_helpers.hpp"

namespace quillmere {
namespace {

using json::Json;

// Only an object or an array at the top level is accepted, with surrounding whitespace allowed.
// Scalars, empty text, a truncated body, an HTML error page, trailing text, a byte that is not
// valid UTF-8 and single quotes all give the same "not JSON" error.
TEST(StatusJson, ReadsObjectsAndArraysAndRefusesEverythingElseAsNotJson) {
    EXPECT_TRUE(StatusParser::json(R"({"page":{}})")->is_object());
    EXPECT_TRUE(StatusParser::json("[]")->is_array());
    EXPECT_TRUE(StatusParser::json("  \n{}\n")->is_object());

    const std::string refused[] = {
        "",
        "   ",
        R"({"page":{"id":"x"},"components":[)",
        "<!DOCTYPE html><html><body><h1>502 Bad Gateway</h1></body></html>",
        "42",
        R"("operational")",
        "null",
        "true",
        "{} trailing",
        "{\"name\":\"bad \xff byte\"}",
        "{'single': 'quotes'}",
    };
    for (const auto& body : refused) {
        SCOPED_TRACE(body);
        const auto result = StatusParser::json(body);
        ASSERT_FALSE(result.ok());
        EXPECT_EQ(result.error().description(), "not JSON");
    }
}

// Dates come only from strings. An ISO 8601 date keeps its 250 ms fraction, a mail-style date is
// read with its offset, and a bare day becomes noon UTC. An epoch number, null, an array, plain
// words or a missing key give nullopt, and date() takes a pointer, so nullptr also gives nullopt.
TEST(StatusJson, ReadsDatesOnlyFromStrings) {
    const Json values = Json::parse(R"({
        "iso": "2024-03-05T10:00:00.250Z",
        "mail": "Tue, 05 Mar 2024 10:00:00 +0000",
        "day": "2024-03-05",
        "words": "yesterday",
        "epoch": 1709632800,
        "null": null,
        "list": ["2024-03-05T10:00:00Z"]
    })");
    const Date tenAm = *civilDate(2024, 3, 5, 10);
    EXPECT_EQ(StatusParser::dateField(values, "iso"), tenAm + std::chrono::milliseconds(250));
    EXPECT_EQ(StatusParser::dateField(values, "mail"), tenAm);
    EXPECT_EQ(StatusParser::dateField(values, "day"), *civilDate(2024, 3, 5, 12));
    EXPECT_EQ(StatusParser::dateField(values, "words"), std::nullopt);
    EXPECT_EQ(StatusParser::dateField(values, "epoch"), std::nullopt);
    EXPECT_EQ(StatusParser::dateField(values, "null"), std::nullopt);
    EXPECT_EQ(StatusParser::dateField(values, "list"), std::nullopt);
    EXPECT_EQ(StatusParser::dateField(values, "missing"), std::nullopt);
    EXPECT_EQ(StatusParser::date(nullptr), std::nullopt);
    EXPECT_EQ(StatusParser::date(&values["iso"]), tenAm + std::chrono::milliseconds(250));
}

// Only the five exact status words map to a state. Any change of case, spelling or spacing, the
// empty word and an absent word all give unknown.
TEST(StatusWords, MapsComponentStatesExactly) {
    const std::pair<std::optional<std::string>, ComponentHealth> cases[] = {
        {std::nullopt, ComponentHealth::unknown},
        {"operational", ComponentHealth::operational},
        {"degraded_performance", ComponentHealth::degraded},
        {"partial_outage", ComponentHealth::partialOutage},
        {"major_outage", ComponentHealth::majorOutage},
        {"under_maintenance", ComponentHealth::maintenance},
        {"Operational", ComponentHealth::unknown},
        {"degraded", ComponentHealth::unknown},
        {"partialOutage", ComponentHealth::unknown},
        {" operational", ComponentHealth::unknown},
        {"", ComponentHealth::unknown},
    };
    for (const auto& [word, expected] : cases) {
        SCOPED_TRACE(word.value_or("(absent)"));
        EXPECT_EQ(StatusParser::health(word), expected);
    }
}

// Both critical and major map to major. Unmatched words, capitals and the empty word fall to none,
// the same as an absent word, so the result cannot tell a missing word from an unknown one.
TEST(StatusWords, MapsImpactWordsExactly) {
    const std::pair<std::optional<std::string>, Impact> cases[] = {
        {std::nullopt, Impact::none}, {"none", Impact::none},       {"minor", Impact::minor},
        {"major", Impact::major},     {"critical", Impact::major},  {"maintenance", Impact::maintenance},
        {"Major", Impact::none},      {"CRITICAL", Impact::none},   {"", Impact::none},
    };
    for (const auto& [word, expected] : cases) {
        SCOPED_TRACE(word.value_or("(absent)"));
        EXPECT_EQ(StatusParser::impact(word), expected);
    }
}

// Only whitespace starts a word, and all whitespace is kept as it was, so a hyphenated word gets
// just one capital. Non-ASCII letters are cased too, so é becomes É.
TEST(StatusWords, CapitalizesEveryWord) {
    const std::pair<std::string, std::string> cases[] = {
        {"in progress", "In Progress"},
        {"RESOLVED", "Resolved"},
        {"mONITORING", "Monitoring"},
        {"", ""},
        {"  two  spaces\tand tab ", "  Two  Spaces\tAnd Tab "},
        {"(beta) rollout", "(Beta) Rollout"},
        {"élan vital", "Élan Vital"},
        {"under-maintenance", "Under-maintenance"},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(StatusParser::capitalizedWords(text), expected);
    }
}

// After a word's first letter the rest is lower-cased, so an underscore does not start a new word.
// A ß at the start of a word becomes "Ss", which makes the result longer than the input.
TEST(CapitalizedWords, UpperCasesTheFirstLetterOfEachWordAndLowerCasesTheRest) {
    struct Case {
        std::string in;
        std::string out;
    };
    const Case cases[] = {
        {"in progress", "In Progress"},
        {"RESOLVED", "Resolved"},
        {"SERVICE_DISRUPTION", "Service_disruption"},
        {"  two\tspaced\nwords ", "  Two\tSpaced\nWords "},
        {"", ""},
        {"éCLAIR ßig", "Éclair Ssig"},
        // What stands before a word's first letter is kept; the letter is upper-cased.
        {"3rd update", "3Rd Update"},
        {"(BETA) 2ND", "(Beta) 2Nd"},
        {"-- 42 ...", "-- 42 ..."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(StatusParser::capitalizedWords(c.in), c.out);
    }
}

// A name matches only where no letter touches it on either side, so APIs and RAPID don't match API
// while API1, API-gateway and (API) do. Matching is case-sensitive and literal, so a.b doesn't
// match axb. Results follow the order of the known list, repeats included, not the order in the
// text. The two-letter name CI is not found even where it stands alone.
TEST(ComponentsNamed, FindsWholeNamesCaseSensitivelyInKnownOrder) {
    struct Case {
        std::string text;
        std::vector<std::string> known;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"API latency and DNS errors", {"API", "DNS", "Git", "CI"}, {"API", "DNS"}},
        {"CI jobs are queued", {"CI"}, {}},
        {"APIs are slow", {"API"}, {}},
        {"Errors on API-gateway", {"API"}, {"API"}},
        {"Elevated errors (API)", {"API"}, {"API"}},
        {"API down", {"api"}, {}},
        {"RAPID rollout", {"API"}, {}},
        {"API1 errors", {"API"}, {"API"}},
        {"Delays in Jobs (beta)", {"Jobs (beta)"}, {"Jobs (beta)"}},
        {"Delays in Jobs beta", {"Jobs (beta)"}, {}},
        {"Edge [EU] and Edge E", {"Edge [EU]"}, {"Edge [EU]"}},
        {"Payments a.b", {"a.b", "a*b"}, {"a.b"}},
        {"axb", {"a.b"}, {}},
        {"DNS and API", {"API", "DNS", "API"}, {"API", "DNS", "API"}},
        {"Café outage", {"Café"}, {"Café"}},
        {"", {"API"}, {}},
        {"API", {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(StatusParser::componentsNamed(c.text, c.known), c.expected);
    }
}

// Each getter answers only for its own shape. textField gives text only for strings, and
// objectField gives a pointer only for an object. The list getters need every element to be an
// object or every element to be text, and flagField gives true only for the boolean true. field()
// finds a key even when its value is null, but finds nothing when the receiver is not an object.
TEST(StatusFields, CountValuesOfTheWrongShapeAsAbsent) {
    const Json object = Json::parse(R"({
        "name": "API",
        "number": 7,
        "flag": true,
        "off": false,
        "flagText": "true",
        "null": null,
        "inner": {"a": 1},
        "objects": [{"a": 1}, {"b": 2}],
        "mixed": [{"a": 1}, 2],
        "texts": ["a", "b"],
        "mixedTexts": ["a", 1],
        "empty": []
    })");

    EXPECT_EQ(StatusParser::textField(object, "name"), "API");
    for (const char* key : {"number", "flag", "null", "inner", "texts", "missing"}) {
        SCOPED_TRACE(key);
        EXPECT_EQ(StatusParser::textField(object, key), std::nullopt);
    }

    ASSERT_NE(StatusParser::objectField(object, "inner"), nullptr);
    EXPECT_EQ(StatusParser::objectField(object, "objects"), nullptr);
    EXPECT_EQ(StatusParser::objectField(object, "name"), nullptr);

    EXPECT_EQ(StatusParser::objectsField(object, "objects").size(), 2u);
    EXPECT_TRUE(StatusParser::objectsField(object, "mixed").empty());
    EXPECT_TRUE(StatusParser::objectsField(object, "inner").empty());
    EXPECT_TRUE(StatusParser::objectsField(object, "missing").empty());

    EXPECT_EQ(StatusParser::textsField(object, "texts"), (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(StatusParser::textsField(object, "mixedTexts").empty());
    EXPECT_TRUE(StatusParser::textsField(object, "empty").empty());

    EXPECT_TRUE(StatusParser::flagField(object, "flag"));
    for (const char* key : {"off", "flagText", "number", "null", "missing"}) {
        SCOPED_TRACE(key);
        EXPECT_FALSE(StatusParser::flagField(object, key));
    }

    EXPECT_NE(StatusParser::field(object, "null"), nullptr);
    EXPECT_EQ(StatusParser::field(object, "missing"), nullptr);

    const Json notAnObject = Json::parse(R"([{"name": "API"}])");
    EXPECT_EQ(StatusParser::field(notAnObject, "name"), nullptr);
    EXPECT_EQ(StatusParser::textField(notAnObject, "name"), std::nullopt);
    EXPECT_TRUE(StatusParser::objectsField(Json("text"), "name").empty());
}

// objectList gives pointers into the given array rather than copies. An empty array gives an empty
// list, which is kept apart from nullopt. nullopt marks a null pointer, a value that is not an
// array, or any element, null included, that is not an object.
TEST(StatusFields, AnObjectListIsAListOfObjectsOnly) {
    const Json objects = Json::parse(R"([{"a": 1}, {}])");
    const auto listed = StatusParser::objectList(&objects);
    ASSERT_TRUE(listed.has_value());
    ASSERT_EQ(listed->size(), 2u);
    EXPECT_EQ((*listed)[0], &objects[0]);
    EXPECT_EQ((*listed)[1], &objects[1]);

    const Json empty = Json::array();
    ASSERT_TRUE(StatusParser::objectList(&empty).has_value());
    EXPECT_TRUE(StatusParser::objectList(&empty)->empty());

    EXPECT_EQ(StatusParser::objectList(nullptr), std::nullopt);
    for (const char* text : {R"([{"a": 1}, 2])", "[null]", R"({"a": {}})", R"("list")"}) {
        SCOPED_TRACE(text);
        const Json value = Json::parse(text);
        EXPECT_EQ(StatusParser::objectList(&value), std::nullopt);
    }
}

// Strings come back bare. Whole-valued numbers, 42.0 and 1e20 included, print as plain integers
// with no decimal point or exponent, and true and null print as their JSON words.
TEST(StatusFields, GiveTheTextFormOfIdentifiers) {
    const std::pair<Json, std::string> cases[] = {
        {Json("abc-1"), "abc-1"},
        {Json(42), "42"},
        {Json(-7), "-7"},
        {Json(42.0), "42"},
        {Json(12.5), "12.5"},
        {Json(1e20), "100000000000000000000"},
        {Json(true), "true"},
        {Json(nullptr), "null"},
    };
    for (const auto& [value, expected] : cases) {
        SCOPED_TRACE(expected);
        EXPECT_EQ(StatusParser::textForm(value), expected);
    }
}

// The vendor and the identifier are joined with a colon as given, so an empty identifier still
// leaves the vendor prefix.
TEST(StatusIncidentIds, JoinTheVendorAndTheSourcesIdentifier) {
    EXPECT_EQ(StatusParser::incidentId("heroku", "2712"), "heroku:2712");
    EXPECT_EQ(StatusParser::incidentId("acme", "https://status.acme.test/incidents/1"),
              "acme:https://status.acme.test/incidents/1");
    EXPECT_EQ(StatusParser::incidentId("acme", ""), "acme:");
}

}  // namespace
}  // namespace quillmere
