// The verifier of downloaded catalogue editions. The input is the document, then a NUL byte and the signature
// file's text. With an even first byte the document is signed here with a throwaway key the verifier trusts, so
// that the checks after the signature's are reached; with an odd one the signature text is the fuzzer's own and
// must never be taken.

#include <sodium.h>

#include <string>
#include <vector>

#include "core/model/catalogue/catalogue_verifier.hpp"
#include "support/fuzz_checks.hpp"

using namespace quillmere;

namespace {

SigningKey publicKey{};
std::array<unsigned char, crypto_sign_SECRETKEYBYTES> secretKey{};

constexpr std::int64_t current = 5;
constexpr std::string_view appVersion = "1.4.2";

std::string signatureText(std::string_view document) {
    std::array<unsigned char, crypto_sign_BYTES> signature{};
    crypto_sign_detached(signature.data(), nullptr, reinterpret_cast<const unsigned char*>(document.data()),
                         document.size(), secretKey.data());
    std::vector<char> text(sodium_base64_ENCODED_LEN(signature.size(), sodium_base64_VARIANT_ORIGINAL));
    sodium_bin2base64(text.data(), text.size(), signature.data(), signature.size(), sodium_base64_VARIANT_ORIGINAL);
    return text.data();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    if (sodium_init() < 0) std::abort();
    crypto_sign_keypair(publicKey.data(), secretKey.data());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto input = fuzz::text(data, size);
    if (input.empty()) return 0;
    const bool signHere = (static_cast<unsigned char>(input[0]) & 1) == 0;
    const auto pieces = fuzz::splitAtNul(input.substr(1));
    const std::string signature = signHere ? signatureText(pieces.first) : std::string(pieces.second.value_or(""));

    (void)decodeBase64Text(signature);
    const CatalogueVerifier verifier(publicKey);
    const auto verified = verifier.verify(pieces.first, signature, current, appVersion);
    if (!verified) return 0;
    fuzz::check(signHere, "only a document signed with the trusted key is taken");
    fuzz::check(verified->schema == CatalogueVerifier::schema, "a taken edition has the schema this program reads");
    fuzz::check(verified->serial && *verified->serial > current, "a taken edition is newer than the current one");
    fuzz::check(verified->minApp && CatalogueVerifier::version(appVersion, *verified->minApp),
                "a taken edition is one this version may use");
    return 0;
}
