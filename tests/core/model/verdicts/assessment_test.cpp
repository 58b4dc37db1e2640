/*
 * Tests the JSON coding and value semantics of IncidentAssessment, ChangeEntry and
 * ChangeAssessment. Sample builders produce one filled value of each type, which the tests encode,
 * decode, compare and hash. Other tests mutate the encoded JSON object by removing keys, adding
 * unknown ones or breaking the union encoding of a verdict, and check which decodes fail and with
 * what message and path. ChangeEntry is also checked for its derived text and prerelease flag.
 */
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "core/model/verdicts/change_assessment.hpp"
#include "core/model/verdicts/incident_assessment.hpp"

namespace quillmere {
namespace {

// Dereferences civilDate without a check, so callers must pass a valid hour.
Date at(int hour) { return *civilDate(2024, 5, 1, hour); }

Incident sampleIncident() {
    return Incident{"stripe:abc", "stripe", "Elevated API errors", Impact::minor, at(10), at(12), at(12), {"API"}, {},
                    {IncidentUpdate{at(10), "Investigating", "Looking."}}, std::nullopt, false, std::nullopt};
}

// The touched list holds one whole vendor and one vendor product, so the tests cover both
// encodings of a service reference.
IncidentAssessment sampleIncidentAssessment() {
    return IncidentAssessment{sampleIncident(), "Shop", IncidentVerdict::mightHave("You use the API."),
                              {ServiceRef::vendor("stripe"), ServiceRef::product("stripe", "checkout")}};
}

ChangeEntry sampleEntry() {
    return ChangeEntry{"stripe-node:v15.0.0", ServiceRef::vendor("stripe"), "stripe", "v15.0.0", "v15.0.0",
                       at(9), "https://example.com/releases/v15.0.0", "<p>Removed <code>charges.create</code>.</p>"};
}

ChangeAssessment sampleChangeAssessment() {
    return ChangeAssessment{sampleEntry(), "Shop",
                            ChangeVerdict::breaksYou("Removed charges.create.", "charges.create", {CodeLocation{"src/pay.ts", 12}}),
                            {"Removed charges.create.", "Dropped Node 16."}};
}

TEST(IncidentAssessment, FlagsDefaultToKnownCustomerFacingAndAwake) {
    const IncidentAssessment assessment = sampleIncidentAssessment();
    EXPECT_TRUE(assessment.componentsKnown);
    EXPECT_TRUE(assessment.customerFacing);
    EXPECT_FALSE(assessment.whileAsleep);
}

TEST(IncidentAssessment, RoundTripsThroughJson) {
    IncidentAssessment flagged = sampleIncidentAssessment();
    // Inverts all three flags and clears touched, so the round trip also covers non-default flags
    // and an empty list.
    flagged.componentsKnown = false;
    flagged.customerFacing = false;
    flagged.whileAsleep = true;
    flagged.touched.clear();
    for (const auto& assessment : {sampleIncidentAssessment(), flagged}) {
        const auto text = json::encodeText(assessment);
        ASSERT_TRUE(text.ok());
        const auto back = json::decodeText<IncidentAssessment>(*text);
        ASSERT_TRUE(back.ok()) << back.error().description();
        EXPECT_EQ(*back, assessment);
        // Equal values must hash equal after decoding, or hashed containers would treat a reloaded
        // assessment as a new one.
        EXPECT_EQ(std::hash<IncidentAssessment>{}(*back), std::hash<IncidentAssessment>{}(assessment));
    }
    const auto encoded = encodeValue(sampleIncidentAssessment());
    // A vendor encodes as its bare name and a product as "vendor/product".
    EXPECT_EQ(encoded.at("touched"), (json::Json{"stripe", "stripe/checkout"}));
    // A verdict encodes as a one-key object named by its case, and its payload sits under
    // positional "_0".
    EXPECT_EQ(encoded.at("verdict"), json::Json::parse(R"({"mightHave":{"_0":"You use the API."}})"));
}

TEST(IncidentAssessment, DecodingRequiresEveryKeyTheFlagsToo) {
    const auto full = encodeValue(sampleIncidentAssessment());
    for (const char* key : {"incident", "app", "verdict", "touched", "componentsKnown", "customerFacing", "whileAsleep"}) {
        SCOPED_TRACE(key);
        auto missing = full;
        // The flags have defaults in C++, but decoding still rejects an object that leaves them
        // out, with the missing-key message.
        missing.erase(key);
        const auto decoded = json::decode<IncidentAssessment>(missing);
        ASSERT_FALSE(decoded.ok());
        EXPECT_EQ(decoded.error().message, std::string("No value associated with key \"") + key + "\".");
    }
    auto extra = full;
    // Unknown keys are ignored rather than rejected.
    extra["rank"] = 3;
    EXPECT_TRUE(json::decode<IncidentAssessment>(extra).ok());
    auto twoCases = full;
    // Adding a second case key makes the verdict hold two cases, which fails at path "verdict".
    twoCases["verdict"]["notYou"] = {{"_0", "x"}};
    const auto decoded = json::decode<IncidentAssessment>(twoCases);
    ASSERT_FALSE(decoded.ok());
    EXPECT_EQ(decoded.error().message, json::invalidUnionKeyCount);
    EXPECT_EQ(decoded.error().path, "verdict");
    auto badTouched = full;
    // A reference with three segments is rejected, because only a vendor or "vendor/product"
    // decodes.
    badTouched["touched"] = {"a/b/c"};
    EXPECT_FALSE(json::decode<IncidentAssessment>(badTouched).ok());
}

TEST(ChangeEntry, TextIsTheReadableBody) {
    struct Case {
        const char* html;
        const char* text;
    };
    // HTML tags are removed and entities decoded. A space appears before the period where the
    // closing code tag stood.
    const Case cases[] = {
        {"", ""},
        {"<p>Removed <code>charges.create</code>.</p>", "Removed charges.create ."},
        {"<p>Use &lt;Elements&gt; &mdash; it&#39;s faster&hellip;</p>", "Use <Elements> — it's faster…"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.html);
        ChangeEntry entry = sampleEntry();
        entry.html = c.html;
        EXPECT_EQ(entry.text(), c.text);
    }
}

TEST(ChangeEntry, IsPrereleaseOnlyForAParsedVersionWithALabel) {
    struct Case {
        std::optional<std::string> version;
        bool prerelease;
    };
    // Only a version that parses and has a label after the dash counts as a prerelease. A missing,
    // empty or unparsable version does not.
    const Case cases[] = {
        {std::nullopt, false},
        {"v15.0.0", false},
        {"15.0.0-beta.1", true},
        {"v2.0.0-rc.1", true},
        {"nightly", false},
        {"", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version.value_or("(none)"));
        ChangeEntry entry = sampleEntry();
        entry.version = c.version;
        EXPECT_EQ(entry.isPrerelease(), c.prerelease);
    }
}

TEST(ChangeEntry, CodesItsFieldsButNeverTheDerivedValues) {
    const ChangeEntry bare{"changelog:2024-05-01", ServiceRef::product("stripe", "api"), std::nullopt, std::nullopt,
                           "New API version", std::nullopt, std::nullopt, "<p>Hi</p>"};
    // Missing optionals are left out of the output, and keys come out in sorted order.
    EXPECT_EQ(*json::encodeText(bare),
              R"({"html":"<p>Hi</p>","id":"changelog:2024-05-01","service":"stripe/api","title":"New API version"})");
    for (const auto& entry : {sampleEntry(), bare}) {
        const auto back = json::decodeText<ChangeEntry>(*json::encodeText(entry));
        ASSERT_TRUE(back.ok()) << back.error().description();
        EXPECT_EQ(*back, entry);
    }
    // The date encodes as an ISO 8601 UTC timestamp.
    EXPECT_EQ(*json::encodeText(sampleEntry()),
              R"({"date":"2024-05-01T09:00:00Z","html":"<p>Removed <code>charges.create</code>.</p>",)"
              R"("id":"stripe-node:v15.0.0","package":"stripe","service":"stripe","title":"v15.0.0",)"
              R"("url":"https://example.com/releases/v15.0.0","version":"v15.0.0"})");

    const auto full = encodeValue(sampleEntry());
    for (const char* key : {"id", "service", "title", "html"}) {
        SCOPED_TRACE(key);
        auto missing = full;
        missing.erase(key);
        EXPECT_FALSE(json::decode<ChangeEntry>(missing).ok());
    }
    for (const char* key : {"package", "version", "date", "url"}) {
        SCOPED_TRACE(key);
        // The optional keys accept an explicit null as well as being absent.
        auto null = full;
        null[key] = nullptr;
        EXPECT_TRUE(json::decode<ChangeEntry>(null).ok());
    }
    // Derived keys such as "text" and "isPrerelease" are ignored on decode, even with the wrong
    // type, so the result equals the sample.
    auto derived = full;
    derived["text"] = 1;
    derived["isPrerelease"] = "yes";
    EXPECT_EQ(*json::decode<ChangeEntry>(derived), sampleEntry());
}

TEST(ChangeAssessment, RoundTripsAndRequiresEveryKey) {
    const auto text = json::encodeText(sampleChangeAssessment());
    ASSERT_TRUE(text.ok());
    const auto back = json::decodeText<ChangeAssessment>(*text);
    ASSERT_TRUE(back.ok()) << back.error().description();
    EXPECT_EQ(*back, sampleChangeAssessment());

    const auto full = encodeValue(sampleChangeAssessment());
    for (const char* key : {"change", "app", "verdict", "quotes"}) {
        SCOPED_TRACE(key);
        auto missing = full;
        missing.erase(key);
        EXPECT_FALSE(json::decode<ChangeAssessment>(missing).ok());
    }
    auto noPlaces = full;
    // A breaksYou verdict requires its "at" list of code locations.
    noPlaces["verdict"]["breaksYou"].erase("at");
    EXPECT_FALSE(json::decode<ChangeAssessment>(noPlaces).ok());
}

TEST(ChangeAssessment, QuoteOrderMatters) {
    const ChangeAssessment assessment = sampleChangeAssessment();
    ChangeAssessment swapped = assessment;
    // Swapping the two quotes changes both equality and hash, so quotes are compared as an ordered
    // list.
    std::swap(swapped.quotes[0], swapped.quotes[1]);
    EXPECT_NE(swapped, assessment);
    EXPECT_NE(std::hash<ChangeAssessment>{}(swapped), std::hash<ChangeAssessment>{}(assessment));
    ChangeAssessment otherApp = assessment;
    otherApp.app = "Blog";
    EXPECT_NE(otherApp, assessment);
}

}  // namespace
}  // namespace quillmere
