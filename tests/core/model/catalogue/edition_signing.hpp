/*
 * Shared support for the catalogue tests: a googletest printer for CatalogueRejection, base64 with
 * libsodium's original alphabet, ThrowawayKeys, and a small valid edition in Json and text form.
 * ThrowawayKeys::sign produces the signature file format verify expects, and verifier() builds a
 * CatalogueVerifier around the matching public key. publicKeyText gives the same key as text, in
 * the form withKeySetting reads. Tests sign editionText's exact bytes, so any change to the text
 * after signing makes it fail the signature check.
 */
#pragma once

// Catalogue editions signed at test time with a throwaway Ed25519 pair, made fresh for every use, so
// no private key ever sits in the repository.

#include <array>
#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <variant>

#include <sodium.h>

#include "core/model/catalogue/catalogue_rejection.hpp"
#include "core/model/catalogue/catalogue_verifier.hpp"
#include "core/model/coding/json.hpp"

namespace quillmere {

// Readable rejections in test failures.
inline void PrintTo(const CatalogueRejection& rejection, std::ostream* out) {
    // googletest finds PrintTo by argument-dependent lookup in quillmere and uses it to show a
    // rejection's kind and payload in failure messages.
    std::visit(
        [out](const auto& reason) {
            using Reason = std::decay_t<decltype(reason)>;
            // Compile-time branches on the held alternative; the final else prints "unreadable"
            // for every alternative not named before it.
            if constexpr (std::is_same_v<Reason, CatalogueRejection::Schema>) {
                *out << "schema(" << (reason.declared ? std::to_string(*reason.declared) : "none") << ")";
            } else if constexpr (std::is_same_v<Reason, CatalogueRejection::NeedsApp>) {
                *out << "needsApp(\"" << reason.minApp << "\")";
            } else if constexpr (std::is_same_v<Reason, CatalogueRejection::NotNewer>) {
                *out << "notNewer(" << reason.serial << ")";
            } else if constexpr (std::is_same_v<Reason, CatalogueRejection::Signature>) {
                *out << "signature";
            } else {
                *out << "unreadable";
            }
        },
        rejection.value);
}

namespace test_support {

inline std::string base64(const std::uint8_t* bytes, std::size_t length) {
    // ENCODED_LEN counts the trailing NUL, so 64 signature bytes need 88 characters plus one.
    std::string text(sodium_base64_ENCODED_LEN(length, sodium_base64_VARIANT_ORIGINAL), '\0');
    ::sodium_bin2base64(text.data(), text.size(), bytes, length, sodium_base64_VARIANT_ORIGINAL);
    text.pop_back();  // the terminating NUL
    return text;
}

// Each instance holds a freshly generated Ed25519 pair, so two instances in one test, as in the
// wrong-key case, never share a key.
class ThrowawayKeys {
public:
    ThrowawayKeys() {
        // Key generation must not run unless libsodium initialised; a negative result means it
        // could not, and the test binary stops.
        if (::sodium_init() < 0) std::abort();
        ::crypto_sign_keypair(publicKey_.data(), secretKey_.data());
    }

    const SigningKey& publicKey() const { return publicKey_; }
    // Base64 of the raw public key, the text form CatalogueVerifier::withKeySetting decodes.
    std::string publicKeyText() const { return base64(publicKey_.data(), publicKey_.size()); }
    // A verifier whose key is exactly this pair's public key.
    CatalogueVerifier verifier() const { return CatalogueVerifier(publicKey_); }

    // The signature file for the document: base64 of the signature over its exact bytes.
    std::string sign(std::string_view document) const {
        // crypto_sign_BYTES is 64, so the file is always 88 base64 characters.
        std::array<std::uint8_t, crypto_sign_BYTES> signature{};
        ::crypto_sign_detached(signature.data(), nullptr, reinterpret_cast<const unsigned char*>(document.data()),
                               document.size(), secretKey_.data());
        // The signature is detached: only the signature bytes go into the file, not the signed
        // document.
        return base64(signature.data(), signature.size());
    }

private:
    SigningKey publicKey_{};
    // Filled by crypto_sign_keypair and used only by sign.
    std::array<std::uint8_t, crypto_sign_SECRETKEYBYTES> secretKey_{};
};

// A small valid edition: one vendor, the header filled in.
inline json::Json editionDocument(std::int64_t serial) {
    // Schema 1, minApp "1.2" and the caller's serial make up the header the verifier checks,
    // followed by one vendor record. Every other list is left empty so the decode checks pass.
    return json::Json{
        {"schema", 1},
        {"serial", serial},
        {"minApp", "1.2"},
        {"published", "2027-09-05T09:00:00Z"},
        {"version", 4},
        {"built", "2027-09-05"},
        {"modelPattern", "\\b(claude-[a-z0-9.-]+)\\b"},
        {"vendors",
         {{{"id", "paykit"},
           {"name", "PayKit"},
           {"category", "payments"},
           {"status", {{"kind", "statuspage"}, {"url", "https://status.paykit.test/api/v2/summary.json"}, {"poll", 300}}},
           {"detect", {{"packages", {"^paykit$"}}}}}}},
        {"modelFamilies", json::Json::array()},
        {"runtimes", json::Json::array()},
        {"technologies", json::Json::array()},
        {"readers", json::Json::array()},
    };
}

// Pretty-printed with an indent of two; the signature covers these exact bytes.
inline std::string editionText(std::int64_t serial) { return editionDocument(serial).dump(2); }

}  // namespace test_support
}  // namespace quillmere
