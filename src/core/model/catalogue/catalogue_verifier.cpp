#include "core/model/catalogue/catalogue_verifier.hpp"

#include <algorithm>
#include <charconv>
#include <tuple>

#include <sodium.h>

#include "core/model/coding/fields.hpp"
#include "core/model/stop_program.hpp"
#include "core/model/text/ascii.hpp"
#include "core/model/text/unicode.hpp"

namespace quillmere {
namespace {

// The part of an edition read before the whole catalogue. Other keys are ignored here; a present key
// with a value of the wrong kind makes the header unreadable.
struct EditionHeader {
    std::optional<std::int64_t> schema;
    std::optional<std::int64_t> serial;
    std::optional<std::string> minApp;

    static constexpr auto fields = std::tuple{
        json::field("schema", &EditionHeader::schema),
        json::field("serial", &EditionHeader::serial),
        json::field("minApp", &EditionHeader::minApp),
    };
};

// The coding built from field lists serves records of quillmere itself; one in this unnamed namespace is
// handed to it here.
void decodeValue(const json::Node& node, EditionHeader& out) { json::decodeFields(node, out); }

std::optional<SigningKey> signingKey(std::string_view text) {
    const auto bytes = decodeBase64Text(text);
    if (!bytes || bytes->size() != SigningKey().size()) return std::nullopt;
    SigningKey key;
    std::ranges::copy(*bytes, key.begin());
    return key;
}

bool sodiumReady() {
    static const bool ready = ::sodium_init() >= 0;
    return ready;
}

bool signatureVerifies(const SigningKey& key, std::string_view json, std::string_view signature) {
    const auto bytes = decodeBase64Text(signature);
    if (!bytes || bytes->size() != crypto_sign_BYTES || !sodiumReady()) return false;
    return ::crypto_sign_verify_detached(bytes->data(), reinterpret_cast<const unsigned char*>(json.data()),
                                         json.size(), key.data()) == 0;
}

// One piece of a dotted version as a decimal integer: an optional "+" or "-" and at least one ASCII
// digit, within 64 bits.
std::optional<std::int64_t> versionPart(std::string_view piece) {
    const bool sign = piece.starts_with('+') || piece.starts_with('-');
    const auto digits = piece.substr(sign ? 1 : 0);
    if (digits.empty() || !std::ranges::all_of(digits, text::isASCIIDigit)) return std::nullopt;
    const auto number = piece.starts_with('+') ? digits : piece;  // from_chars reads a minus sign, not a plus
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (error != std::errc() || end != number.data() + number.size()) return std::nullopt;
    return value;
}

std::optional<std::vector<std::int64_t>> versionParts(std::string_view version) {
    std::string_view rest = text::trimBlanks(version);
    std::vector<std::int64_t> parts;
    while (true) {
        const auto dot = rest.find('.');
        const auto part = versionPart(rest.substr(0, dot));
        if (!part) return std::nullopt;
        parts.push_back(*part);
        if (dot == std::string_view::npos) return parts;
        rest.remove_prefix(dot + 1);
    }
}

}  // namespace

std::optional<std::vector<std::uint8_t>> decodeBase64Text(std::string_view text) {
    // Invalid UTF-8 would read as replacement characters, which are no base64.
    if (!text::isValidUtf8(text)) return std::nullopt;
    const auto trimmed = text::trimWhitespace(text);
    std::vector<std::uint8_t> bytes(trimmed.size() / 4 * 3 + 3);
    std::size_t length = 0;
    if (::sodium_base642bin(bytes.data(), bytes.size(), trimmed.data(), trimmed.size(), nullptr, &length, nullptr,
                            sodium_base64_VARIANT_ORIGINAL) != 0) {
        return std::nullopt;
    }
    bytes.resize(length);
    return bytes;
}

CatalogueVerifier::CatalogueVerifier() : key(signingKey(productionKey)) {
    if (!key) stopProgram("The built-in catalogue signing key doesn't decode");
}

CatalogueVerifier CatalogueVerifier::withKeySetting(std::optional<std::string_view> configured) {
    return configured ? CatalogueVerifier(signingKey(*configured)) : CatalogueVerifier();
}

Result<Catalogue, CatalogueRejection> CatalogueVerifier::verify(std::string_view json, std::string_view signature,
                                                                std::int64_t newerThan,
                                                                std::string_view appVersion) const {
    using Rejection = CatalogueRejection;
    if (!key || !signatureVerifies(*key, json, signature)) return Failure{Rejection{Rejection::Signature{}}};

    const auto header = json::decodeText<EditionHeader>(json);
    if (!header) return Failure{Rejection{Rejection::Unreadable{}}};
    if (header->schema != schema) return Failure{Rejection{Rejection::Schema{header->schema}}};
    if (!header->minApp) return Failure{Rejection{Rejection::NeedsApp{""}}};
    if (!version(appVersion, *header->minApp)) return Failure{Rejection{Rejection::NeedsApp{*header->minApp}}};
    if (!header->serial) return Failure{Rejection{Rejection::NotNewer{0}}};
    if (*header->serial <= newerThan) return Failure{Rejection{Rejection::NotNewer{*header->serial}}};

    auto catalogue = json::decodeText<Catalogue>(json);
    if (!catalogue) return Failure{Rejection{Rejection::Unreadable{}}};
    return std::move(catalogue).value();
}

bool CatalogueVerifier::version(std::string_view text, std::string_view isAtLeast) {
    const auto mine = versionParts(text);
    const auto minimum = versionParts(isAtLeast);
    if (!mine || !minimum) return false;
    const auto length = std::max(mine->size(), minimum->size());
    for (std::size_t index = 0; index < length; ++index) {
        const std::int64_t a = index < mine->size() ? (*mine)[index] : 0;
        const std::int64_t b = index < minimum->size() ? (*minimum)[index] : 0;
        if (a != b) return a > b;
    }
    return true;
}

}  // namespace quillmere
