#pragma once

// Accepting a downloaded catalogue edition: a catalogue document with its edition header
// ("schema", "serial", "minApp", "published") and a detached signature file, the base64 text of an
// Ed25519 signature over the document's exact bytes. Checks, in this order, the first failing one
// deciding the rejection:
//   1. the signature file (trimmed of white space and line ends) is strict base64: signature
//   2. it verifies over the exact bytes with the key: signature (nothing in the document is read before)
//   3. the header decodes:                              unreadable
//   4. schema is 1:                                     schema(declared or none)
//   5. minApp is present and this app is at least it:  needsApp(minApp or "")
//   6. serial is present and above the current one:     notNewer(serial or 0)
//   7. the whole catalogue decodes and passes the catalogue checks: unreadable

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "core/model/catalogue/catalogue.hpp"
#include "core/model/catalogue/catalogue_rejection.hpp"
#include "core/model/result.hpp"

namespace quillmere {

using SigningKey = std::array<std::uint8_t, 32>;

// The white-space-trimmed text of `text` decoded as strict standard base64 (padding required; any
// other character, an inner line break included, refuses it); no value when it does not decode.
std::optional<std::vector<std::uint8_t>> decodeBase64Text(std::string_view text);

struct CatalogueVerifier {
    // The Ed25519 public key editions are checked with. No value when a configured key did not decode:
    // then every edition is refused as `signature`.
    std::optional<SigningKey> key;

    // The public half of the maker's catalogue signing pair (made by scripts/catalogue-keygen), the
    // key used unless another one is configured.
    static constexpr std::string_view productionKey = "goRmQdcTzYTpD8b0s6rg7Pe5SScV4B4KRbofhPRUNnE=";
    // The only schema number accepted.
    static constexpr std::int64_t schema = 1;

    // With the built-in key. A built-in key that does not decode stops the program.
    CatalogueVerifier();
    explicit CatalogueVerifier(std::optional<SigningKey> key) : key(key) {}
    // With a configured key given as base64 text (44 characters for 32 bytes); with no text, the
    // built-in key. A configured text that does not decode to 32 bytes gives a verifier that refuses
    // every edition.
    static CatalogueVerifier withKeySetting(std::optional<std::string_view> configured);

    // The catalogue of a verified edition whose serial is above `newerThan`, or why it is refused.
    Result<Catalogue, CatalogueRejection> verify(std::string_view json, std::string_view signature,
                                                 std::int64_t newerThan, std::string_view appVersion) const;

    // Whether the dotted version `text` is at least `isAtLeast`. Each text is trimmed of blanks (spaces
    // of any width, tabs) and split at every "."; each piece must read as a decimal integer (an optional sign and
    // ASCII digits), else the answer is false. Missing trailing parts count as 0:
    //   "1.10" >= "1.9", "1.2" >= "1.2.0", "2" >= "1.9.9"; "1.2 beta" and "1..2" never compare.
    static bool version(std::string_view text, std::string_view isAtLeast);

    friend bool operator==(const CatalogueVerifier&, const CatalogueVerifier&) = default;
};

}  // namespace quillmere
