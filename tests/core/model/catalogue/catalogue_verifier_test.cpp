/*
 * Tests CatalogueVerifier::verify. It takes an edition's exact text, its base64 signature file,
 * the serial of the edition already held and the running app's version, and returns either the
 * parsed catalogue or a single CatalogueRejection. The table test fixes the order of the checks.
 * The signature comes first, then whether the header can be read with its expected types, then the
 * schema, the minimum app version, the serial, and the decoding and checks of the whole catalogue.
 * Other tests cover white space around the signature, a configured key replacing the built-in one,
 * a configured key that does not decode, and the dotted-version comparison the verifier uses.
 */
#include <functional>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "core/model/catalogue/catalogue_verifier.hpp"
#include "edition_signing.hpp"

namespace quillmere {
namespace {

using json::Json;
using Rejection = CatalogueRejection;
using test_support::editionDocument;
using test_support::editionText;
using test_support::ThrowawayKeys;

// Expected rejections built once so the table reads like the error kinds; schema(std::nullopt)
// stands for a schema that is absent or null rather than one with a wrong number.
const Rejection signature{Rejection::Signature{}};
const Rejection unreadable{Rejection::Unreadable{}};
Rejection schema(std::optional<std::int64_t> declared) { return {Rejection::Schema{declared}}; }
Rejection needsApp(std::string minApp) { return {Rejection::NeedsApp{std::move(minApp)}}; }
Rejection notNewer(std::int64_t serial) { return {Rejection::NotNewer{serial}}; }

// Builds the serial-8 edition as Json, applies the edit and dumps it compactly. The bytes
// therefore differ from editionText, which is fine because every case signs its own document.
std::string withHeader(const std::function<void(Json&)>& edit) {
    auto document = editionDocument(8);
    edit(document);
    return document.dump();
}

TEST(CatalogueVerifier, AcceptsASignedNewerEditionForThisApp) {
    const ThrowawayKeys keys;
    const auto document = editionText(8);

    // Serial 8 is above the held 7, and app "1.2.0" counts as at least minApp "1.2" because a
    // missing trailing component is zero.
    const auto verified = keys.verifier().verify(document, keys.sign(document), 7, "1.2.0");

    ASSERT_TRUE(verified.ok());
    EXPECT_EQ(verified->serial, 8);
    // For this document edition() gives the same number as serial.
    EXPECT_EQ(verified->edition(), 8);
    EXPECT_EQ(verified->minApp, "1.2");
    EXPECT_EQ(verified->published, "2027-09-05T09:00:00Z");
    ASSERT_EQ(verified->vendors.size(), 1u);
    EXPECT_EQ(verified->vendors[0].id, "paykit");
}

// Each case changes one thing in an otherwise valid, correctly signed edition, and expects the
// first check in the verifier's order that fails.
TEST(CatalogueVerifier, RefusesEditionsWithTheFirstFailingCheckInOrder) {
    struct Case {
        const char* name;
        std::string document;
        // Turns the document and its correct signature file into the signature file handed over.
        std::function<std::string(const std::string& document, const std::string& signature)> signatureFile;
        std::int64_t newerThan;
        const char* appVersion;
        Rejection expected;
    };
    // Leaves the correct signature untouched, so only the document decides the outcome.
    const auto signed_ = [](const std::string&, const std::string& signature) { return signature; };
    // otherKeys is a second fresh pair; its signature is well formed but does not match keys'
    // public key.
    const ThrowawayKeys keys, otherKeys;
    const auto document = editionText(8);
    // The signature is 64 bytes, which is 88 base64 characters ending in "==". Keeping 86 drops
    // just the padding, and keeping 84 decodes to 63 bytes. Both are refused as signature
    // failures, as are a line break inside the text and a trailing 0xFF byte.
    const Case cases[] = {
        {"signed by another key", document, [&](const std::string& d, const std::string&) { return otherKeys.sign(d); },
         7, "1.2", signature},
        {"empty signature file", document, [](const std::string&, const std::string&) { return std::string(); }, 7,
         "1.2", signature},
        {"line break inside the base64", document,
         [](const std::string&, const std::string& s) { return s.substr(0, 40) + "\n" + s.substr(40); }, 7, "1.2",
         signature},
        {"not base64", document, [](const std::string&, const std::string& s) { return "!" + s.substr(1); }, 7, "1.2",
         signature},
        {"url-safe alphabet", document,
         [](const std::string&, const std::string& s) {
             // Swaps '+' for '-' and '/' for '_' to give the url-safe form of the same bytes.
             auto changed = s;
             for (auto& c : changed) c = c == '+' ? '-' : c == '/' ? '_' : c;
             // A signature with neither '+' nor '/' would come out unchanged, so its first
             // character is replaced with '-' to force a url-safe character into the text.
             return changed == s ? std::string("-") + s.substr(1) : changed;
         },
         7, "1.2", signature},
        {"padding left out", document, [](const std::string&, const std::string& s) { return s.substr(0, 86); }, 7,
         "1.2", signature},
        {"63 bytes of signature", document, [](const std::string&, const std::string& s) { return s.substr(0, 84); },
         7, "1.2", signature},
        {"invalid UTF-8 after the signature", document,
         [](const std::string&, const std::string& s) { return s + "\xff"; }, 7, "1.2", signature},
        {"signed text that is not JSON", "not a catalogue", signed_, 7, "1.2", unreadable},
        {"signed JSON that is not an object", "[1, 2]", signed_, 7, "1.2", unreadable},
        {"serial written as text (before the schema is judged)",
         withHeader([](Json& d) { d["serial"] = "9"; d["schema"] = 2; }), signed_, 7, "1.2", unreadable},
        {"minApp written as a number", withHeader([](Json& d) { d["minApp"] = 1.2; }), signed_, 7, "1.2", unreadable},
        {"schema 2 (before minApp is judged)", withHeader([](Json& d) { d["schema"] = 2; d.erase("minApp"); }),
         signed_, 7, "1.2", schema(2)},
        {"no schema", withHeader([](Json& d) { d.erase("schema"); }), signed_, 7, "1.2", schema(std::nullopt)},
        {"schema null", withHeader([](Json& d) { d["schema"] = nullptr; }), signed_, 7, "1.2", schema(std::nullopt)},
        {"no minApp", withHeader([](Json& d) { d.erase("minApp"); }), signed_, 7, "1.2", needsApp("")},
        {"minApp above the app (before the serial is judged)",
         withHeader([](Json& d) { d["minApp"] = "2.0"; d["serial"] = 7; }), signed_, 7, "1.9.3", needsApp("2.0")},
        {"app without a version", withHeader([](Json& d) { d["minApp"] = "0.1"; }), signed_, 7, "0", needsApp("0.1")},
        {"minApp that is no dotted number", withHeader([](Json& d) { d["minApp"] = "1.2 beta"; }), signed_, 7, "1.2",
         needsApp("1.2 beta")},
        {"app version that is no dotted number", document, signed_, 7, "1..2", needsApp("1.2")},
        {"no serial", withHeader([](Json& d) { d.erase("serial"); }), signed_, 7, "1.2", notNewer(0)},
        {"serial equal to the current one", withHeader([](Json& d) { d["serial"] = 7; }), signed_, 7, "1.2",
         notNewer(7)},
        {"serial below the current one", withHeader([](Json& d) { d["serial"] = 3; }), signed_, 7, "1.2", notNewer(3)},
        {"required catalogue key missing", withHeader([](Json& d) { d.erase("vendors"); }), signed_, 7, "1.2",
         unreadable},
        {"vendor record of the wrong shape", withHeader([](Json& d) { d["vendors"][0]["status"]["poll"] = "300"; }),
         signed_, 7, "1.2", unreadable},
        {"model pattern that does not compile", withHeader([](Json& d) { d["modelPattern"] = "claude-(["; }), signed_,
         7, "1.2", unreadable},
        {"vendor id the catalogue checks refuse", withHeader([](Json& d) { d["vendors"][0]["id"] = "pay/kit"; }),
         signed_, 7, "1.2", unreadable},
    };
    // Signs each case's own document with keys, lets the case reshape that correct signature file,
    // then verifies against keys' public key with the case's serial and app version.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto file = c.signatureFile(c.document, keys.sign(c.document));
        const auto verified = keys.verifier().verify(c.document, file, c.newerThan, c.appVersion);
        // ASSERT stops this iteration before error() is read on a result that succeeded.
        ASSERT_FALSE(verified.ok());
        EXPECT_EQ(verified.error(), c.expected);
    }
}

// The second document is not valid JSON, so a refusal other than signature would show that parsing
// ran first.
TEST(CatalogueVerifier, ChecksTheSignatureBeforeReadingAnything) {
    // A document changed by one byte after signing is refused for its signature, JSON or not.
    const ThrowawayKeys keys;
    for (const std::string& document : {editionText(8), std::string("{\"serial\": \"not json")}) {
        SCOPED_TRACE(document);
        const auto signatureFile = keys.sign(document);
        auto changed = document;
        // XOR with 1 flips the lowest bit of the last byte, so exactly one byte differs from what
        // was signed.
        changed.back() = static_cast<char>(changed.back() ^ 1);
        // A held serial of 0 keeps the serial check from being the reason for the refusal.
        const auto verified = keys.verifier().verify(changed, signatureFile, 0, "1.2");
        ASSERT_FALSE(verified.ok());
        EXPECT_EQ(verified.error(), signature);
    }
}

TEST(CatalogueVerifier, AcceptsWhiteSpaceAroundTheSignatureText) {
    const ThrowawayKeys keys;
    const auto document = editionText(8);
    const auto signed_ = keys.sign(document);
    // Besides ASCII spaces, tabs and line ends, the list holds U+2028 and U+00A0, so the trimming
    // has to recognise Unicode white space as well.
    for (const std::string& file : {signed_ + "\n", signed_ + "\r\n", "  " + signed_ + " \t\n\n", "\n" + signed_,
                                   signed_ + "\u2028", "\u00A0" + signed_}) {
        // PrintToString shows the invisible characters escaped, so a failing entry can be
        // identified.
        SCOPED_TRACE(testing::PrintToString(file));
        EXPECT_TRUE(keys.verifier().verify(document, file, 7, "1.2").ok());
    }
}

TEST(CatalogueVerifier, ConfiguredKeyReplacesTheBuiltInOne) {
    const ThrowawayKeys keys;
    const auto document = editionText(8);
    const auto signatureFile = keys.sign(document);

    // No key setting gives the default verifier, whose built-in key is always present but is not
    // the throwaway key, so the edition is refused.
    EXPECT_EQ(CatalogueVerifier::withKeySetting(std::nullopt), CatalogueVerifier());
    EXPECT_TRUE(CatalogueVerifier().key.has_value());
    EXPECT_FALSE(CatalogueVerifier().verify(document, signatureFile, 7, "1.2").ok());

    // The setting is trimmed of its surrounding space and newline before it is decoded into the
    // raw key bytes.
    const auto configured = CatalogueVerifier::withKeySetting(" " + keys.publicKeyText() + "\n");
    EXPECT_EQ(configured.key, keys.publicKey());
    EXPECT_TRUE(configured.verify(document, signatureFile, 7, "1.2").ok());
}

TEST(CatalogueVerifier, ConfiguredKeyThatDoesNotDecodeRefusesEveryEdition) {
    const ThrowawayKeys keys;
    const auto document = editionText(8);
    const auto text = keys.publicKeyText();
    // The settings are empty, not base64, cut to 40 of the key's 44 characters, split by a line
    // break, and a signature (88 characters, 64 bytes, too long for a key).
    for (const std::string& setting : {std::string(), std::string("not a key"), text.substr(0, 40),
                                      text.substr(0, 20) + "\n" + text.substr(20), keys.sign(document)}) {
        SCOPED_TRACE(setting);
        const auto verifier = CatalogueVerifier::withKeySetting(setting);
        // A setting that does not decode leaves no key at all; the verifier does not fall back to
        // the built-in key.
        EXPECT_EQ(verifier.key, std::nullopt);
        const auto verified = verifier.verify(document, keys.sign(document), 7, "1.2");
        ASSERT_FALSE(verified.ok());
        EXPECT_EQ(verified.error(), signature);
    }
}

// version(v, m) answers whether v is at least m. Components are compared as numbers (1.10 > 1.9),
// and missing components count as zero (1.2 equals 1.2.0). Surrounding white space, including
// U+00A0, is ignored, and leading zeros and a leading '+' are accepted. An empty component,
// non-digit text, a non-ASCII digit, a component too large to fit, or inner spaces make the
// comparison false whichever side they are on.
TEST(CatalogueVerifier, ComparesDottedVersions) {
    struct Case {
        const char* version;
        const char* minimum;
        bool atLeast;
    };
    const Case cases[] = {
        {"1.10", "1.9", true},    {"1.9", "1.10", false},   {"1.2", "1.2.0", true},   {"1.2.0", "1.2", true},
        {"2", "1.9.9", true},     {"1.9.3", "2.0", false},  {"0", "0.1", false},      {"0", "0", true},
        {"1.2.1", "1.2", true},   {"1.2", "1.2.1", false},  {" 1.2\t", "1.2", true},  {"1.2", "\u00A01.2", true},
        {"01.02", "1.2", true},   {"+1.2", "1.2", true},    {"-1", "0", false},       {"1..2", "1", false},
        {"1", "1..2", false},     {"1..2", "1..2", false},  {"1.2 beta", "1", false}, {"2", "1.2 beta", false},
        {"", "0", false},         {"1.", "1", false},       {".1", "0.1", false},     {"1.2-beta", "1", false},
        {"1.x", "1", false},      {"\u0661", "0", false},   {"99999999999999999999", "1", false},
        {"1 .2", "1.2", false},
    };
    // Each failure message shows the pair that was compared.
    for (const auto& c : cases) {
        EXPECT_EQ(CatalogueVerifier::version(c.version, c.minimum), c.atLeast)
            << '"' << c.version << "\" at least \"" << c.minimum << '"';
    }
}

}  // namespace
}  // namespace quillmere
