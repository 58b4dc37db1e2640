/*
 * Tests two verdict types: IncidentVerdict, whose three cases each carry one reason string, and
 * ChangeVerdict, whose breaksYou case carries a quote, a symbol and code locations while needsLook
 * and doesntTouch carry a reason. Each type is checked for its display word and predicates, and
 * for JSON text that is an object keyed by the case name. Decoding must accept exactly one known
 * case key and reject wrong payloads with a different error. Values must survive an encode/decode
 * round trip, and equality and hashing must tell apart both the case and the carried values.
 */
#include <string>
#include <unordered_set>

#include <gtest/gtest.h>

#include "core/model/verdicts/change_verdict.hpp"
#include "core/model/verdicts/incident_verdict.hpp"

namespace quillmere {
namespace {

// Table-driven: each row pairs a factory with its expected word and two predicates. Only affecting
// sets isAffecting and only notYou sets isNotYou, so mightHave must report false for both.
TEST(IncidentVerdict, WordsReasonsAndTests) {
    struct Case {
        IncidentVerdict verdict;
        const char* word;
        bool affecting;
        bool notYou;
    };
    const Case cases[] = {
        {IncidentVerdict::affecting("Your workflow runs failed."), "affecting you", true, false},
        {IncidentVerdict::mightHave("You use the API."), "might have", false, false},
        {IncidentVerdict::notYou("You don't use the dashboard."), "not you", false, true},
    };
    for (const auto& c : cases) {
        // Labels any failure inside the loop with the case's word, so a failing row is
        // identifiable.
        SCOPED_TRACE(c.word);
        EXPECT_EQ(c.verdict.word(), c.word);
        EXPECT_EQ(c.verdict.isAffecting(), c.affecting);
        EXPECT_EQ(c.verdict.isNotYou(), c.notYou);
    }
    // Reasons are checked after the loop because Case has no reason field; each factory must hand
    // back its argument unchanged as the reason.
    EXPECT_EQ(cases[0].verdict.reason(), "Your workflow runs failed.");
    EXPECT_EQ(cases[1].verdict.reason(), "You use the API.");
    EXPECT_EQ(cases[2].verdict.reason(), "You don't use the dashboard.");
}

// Change words are sentence-cased, unlike the lower-case incident words, and "Doesn't" uses the
// ASCII apostrophe. The arguments have no effect on the word, so placeholders and an empty
// location list are enough.
TEST(ChangeVerdict, WordsAreCapitalisedWithAPlainApostrophe) {
    EXPECT_EQ(ChangeVerdict::breaksYou("q", "s", {}).word(), "Breaks you");
    EXPECT_EQ(ChangeVerdict::needsLook("r").word(), "Needs a look");
    EXPECT_EQ(ChangeVerdict::doesntTouch("r").word(), "Doesn't touch you");
}

// encodeText yields a result that is dereferenced here. A case carrying a single reason nests it
// under the key "_0" inside the case object.
TEST(IncidentVerdict, EncodesAsAKeyedUnion) {
    EXPECT_EQ(*json::encodeText(IncidentVerdict::notYou("Not used.")), R"({"notYou":{"_0":"Not used."}})");
    EXPECT_EQ(*json::encodeText(IncidentVerdict::affecting("Hit.")), R"({"affecting":{"_0":"Hit."}})");
    EXPECT_EQ(*json::encodeText(IncidentVerdict::mightHave("Maybe.")), R"({"mightHave":{"_0":"Maybe."}})");
}

// breaksYou encodes its named fields instead of "_0". Keys appear alphabetically (at, quote,
// symbol, then file before line inside a location); the two adjacent raw strings join into one
// expected literal.
TEST(ChangeVerdict, EncodesAsAKeyedUnion) {
    EXPECT_EQ(*json::encodeText(ChangeVerdict::breaksYou("Removed charges.create", "charges.create",
                                                         {CodeLocation{"src/pay.ts", 12}})),
              R"({"breaksYou":{"at":[{"file":"src/pay.ts","line":12}],"quote":"Removed charges.create",)"
              R"("symbol":"charges.create"}})");
    EXPECT_EQ(*json::encodeText(ChangeVerdict::needsLook("Read it.")), R"({"needsLook":{"_0":"Read it."}})");
    EXPECT_EQ(*json::encodeText(ChangeVerdict::doesntTouch("Unused.")), R"({"doesntTouch":{"_0":"Unused."}})");
}

// Unknown sibling keys ("note") and extra payload keys ("_1") are ignored. Zero case keys, two
// case keys, or a name in the wrong case all fail with invalidUnionKeyCount, so a miscased name
// counts as no case key. A missing or non-string "_0", a string in place of the case object, or a
// bare string fail with some other message.
TEST(IncidentVerdict, DecodingNeedsExactlyOneCaseKey) {
    struct Case {
        const char* text;
        bool decodes;
        bool unionError;  // fails with the key-count message
    };
    const Case cases[] = {
        {R"({"notYou":{"_0":"Not used."}})", true, false},
        {R"({"affecting":{"_0":"Hit."},"note":{"_0":"x"}})", true, false},
        {R"({"mightHave":{"_0":"Maybe.","_1":"ignored"}})", true, false},
        {R"({})", false, true},
        {R"({"affecting":{"_0":"a"},"mightHave":{"_0":"b"}})", false, true},
        {R"({"NotYou":{"_0":"x"}})", false, true},
        {R"({"notyou":{"_0":"x"}})", false, true},
        {R"({"notYou":{}})", false, false},
        {R"({"notYou":{"_0":5}})", false, false},
        {R"({"notYou":"Not used."})", false, false},
        {R"("notYou")", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto decoded = json::decodeText<IncidentVerdict>(c.text);
        EXPECT_EQ(decoded.ok(), c.decodes);
        if (!decoded.ok()) {
            // The error description is printed only when the expectation fails, showing which
            // error was actually produced.
            EXPECT_EQ(decoded.error().message == json::invalidUnionKeyCount, c.unionError) << decoded.error().description();
        }
    }
    // A successful decode must equal the factory value and keep working word and predicate
    // accessors.
    const auto notYou = json::decodeText<IncidentVerdict>(R"({"notYou":{"_0":"Not used."}})");
    EXPECT_EQ(*notYou, IncidentVerdict::notYou("Not used."));
    EXPECT_EQ(notYou->word(), "not you");
    EXPECT_TRUE(notYou->isNotYou());
    // An unknown key that is a number rather than an object is still ignored, so unknown keys are
    // not inspected at all.
    EXPECT_EQ(*json::decodeText<IncidentVerdict>(R"({"affecting":{"_0":"Hit."},"note":1})"), IncidentVerdict::affecting("Hit."));
}

// breaksYou needs all three named fields, and every location needs a line. needsLook must use
// "_0", not "reason". A case name belonging to IncidentVerdict counts as no case key and gives the
// key-count error.
TEST(ChangeVerdict, DecodingNeedsExactlyOneCaseKeyAndEveryCarriedValue) {
    struct Case {
        const char* text;
        bool decodes;
        bool unionError;
    };
    const Case cases[] = {
        {R"({"breaksYou":{"quote":"q","symbol":"s","at":[]}})", true, false},
        {R"({"breaksYou":{"quote":"q","symbol":"s","at":[{"file":"a.ts","line":1}]},"x":1})", true, false},
        {R"({"needsLook":{"_0":"r"}})", true, false},
        {R"({"doesntTouch":{"_0":"r"}})", true, false},
        {R"({"breaksYou":{"quote":"q","symbol":"s"}})", false, false},
        {R"({"breaksYou":{"quote":"q","at":[]}})", false, false},
        {R"({"breaksYou":{"symbol":"s","at":[]}})", false, false},
        {R"({"breaksYou":{"quote":"q","symbol":"s","at":[{"file":"a.ts"}]}})", false, false},
        {R"({"needsLook":{"reason":"r"}})", false, false},
        {R"({})", false, true},
        {R"({"needsLook":{"_0":"a"},"doesntTouch":{"_0":"b"}})", false, true},
        {R"({"BreaksYou":{"quote":"q","symbol":"s","at":[]}})", false, true},
        {R"({"affecting":{"_0":"r"}})", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto decoded = json::decodeText<ChangeVerdict>(c.text);
        EXPECT_EQ(decoded.ok(), c.decodes);
        if (!decoded.ok()) {
            EXPECT_EQ(decoded.error().message == json::invalidUnionKeyCount, c.unionError) << decoded.error().description();
        }
    }
    // An empty "at" array decodes to the same value as the factory given an empty location list.
    EXPECT_EQ(*json::decodeText<ChangeVerdict>(R"({"breaksYou":{"quote":"q","symbol":"s","at":[]}})"),
              ChangeVerdict::breaksYou("q", "s", {}));
}

// Round trips go through encodeValue and decode rather than text. Comparing every pair by address
// means each value equals only itself: the same reason under another case differs, and so does
// another reason under the same case.
TEST(Verdicts, RoundTripAndCompareByCaseThenValues) {
    const IncidentVerdict incidents[] = {IncidentVerdict::affecting("a"), IncidentVerdict::mightHave("a"),
                                         IncidentVerdict::notYou("a"), IncidentVerdict::notYou("b")};
    std::unordered_set<std::size_t> hashes;
    for (const auto& verdict : incidents) {
        EXPECT_EQ(*json::decode<IncidentVerdict>(encodeValue(verdict)), verdict);
        hashes.insert(std::hash<IncidentVerdict>{}(verdict));
        for (const auto& other : incidents) {
            EXPECT_EQ(verdict == other, &verdict == &other);
        }
    }
    // A set as large as the array means all four hashes differ, which is stricter than the hash
    // contract and checks that both case and reason feed the hash.
    EXPECT_EQ(hashes.size(), std::size(incidents));

    // The first two values differ only in location order, so equality is order-sensitive; the
    // third differs only in its symbol.
    const ChangeVerdict changes[] = {
        ChangeVerdict::breaksYou("q", "s", {CodeLocation{"a.ts", 1}, CodeLocation{"b.ts", 2}}),
        ChangeVerdict::breaksYou("q", "s", {CodeLocation{"b.ts", 2}, CodeLocation{"a.ts", 1}}),
        ChangeVerdict::breaksYou("q", "t", {CodeLocation{"a.ts", 1}, CodeLocation{"b.ts", 2}}),
        ChangeVerdict::needsLook("r"),
        ChangeVerdict::doesntTouch("r"),
    };
    hashes.clear();
    for (const auto& verdict : changes) {
        EXPECT_EQ(*json::decode<ChangeVerdict>(encodeValue(verdict)), verdict);
        hashes.insert(std::hash<ChangeVerdict>{}(verdict));
        for (const auto& other : changes) {
            EXPECT_EQ(verdict == other, &verdict == &other);
        }
    }
    EXPECT_EQ(hashes.size(), std::size(changes));
}

}  // namespace
}  // namespace quillmere
