#include "core/model/text/domain_name.hpp"

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

#include <unicode/uidna.h>

#include "core/model/text/ascii.hpp"
#include "core/model/text/unicode.hpp"

namespace quillmere::text {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

bool allDigits(std::string_view text) { return !text.empty() && std::all_of(text.begin(), text.end(), isDigit); }

// The labels between dots, empty ones kept.
std::vector<std::string_view> labelsOf(std::string_view name) {
    std::vector<std::string_view> labels;
    std::size_t start = 0;
    while (true) {
        const auto dot = name.find('.', start);
        labels.push_back(name.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start));
        if (dot == std::string_view::npos) return labels;
        start = dot + 1;
    }
}

// Four numbers between dots, or any name with a colon in brackets: an address typed for a name.
bool looksLikeAddress(std::string_view name) {
    if (name.starts_with('[')) return true;
    const auto labels = labelsOf(name);
    return labels.size() == 4 && std::all_of(labels.begin(), labels.end(), allDigits);
}

bool isLabelCharacter(char c) { return (c >= 'a' && c <= 'z') || isDigit(c) || c == '-'; }

// Letters, digits and inner hyphens, 1 to 63 of them.
bool isLabel(std::string_view label) {
    return !label.empty() && label.size() <= 63 && label.front() != '-' && label.back() != '-' &&
           std::all_of(label.begin(), label.end(), isLabelCharacter);
}

struct IDNAClose {
    void operator()(UIDNA* idna) const { uidna_close(idna); }
};

// UTS #46 to ASCII with the standard's host-name rules; none when ICU finds an error in the name.
std::optional<std::string> toASCII(std::string_view name) {
    UErrorCode status = U_ZERO_ERROR;
    const std::unique_ptr<UIDNA, IDNAClose> idna(uidna_openUTS46(
        UIDNA_USE_STD3_RULES | UIDNA_CHECK_BIDI | UIDNA_CHECK_CONTEXTJ | UIDNA_NONTRANSITIONAL_TO_ASCII, &status));
    if (U_FAILURE(status)) return std::nullopt;
    std::array<char, 512> out{};
    UIDNAInfo info = UIDNA_INFO_INITIALIZER;
    const int32_t length = uidna_nameToASCII_UTF8(idna.get(), name.data(), static_cast<int32_t>(name.size()),
                                                  out.data(), static_cast<int32_t>(out.size()), &info, &status);
    if (U_FAILURE(status) || info.errors != 0 || length < 0 || length > static_cast<int32_t>(out.size()))
        return std::nullopt;
    return std::string(out.data(), static_cast<std::size_t>(length));
}

DomainName refused(std::string sentence) { return {{}, std::move(sentence)}; }

const std::string addressSentence = " is an address, not a domain. Type the domain that leads to it.";

// Said without echoing the text: what comes before the "@" is a user name and often a password.
const std::string credentialsSentence =
    "A domain has no user name or password in front of it. Type the domain alone, as in example.com.";

}  // namespace

DomainName domainName(std::string_view typed) {
    const std::string shown(typed);
    const auto cannotBe = [&] { return refused(shown + " can't be a domain. Type one such as example.com."); };
    if (typed.find('@') != std::string_view::npos) return refused(credentialsSentence);
    if (typed.empty() || !isValidUtf8(typed)) return cannotBe();
    if (looksLikeAddress(typed)) return refused(shown + addressSentence);
    if (const auto colon = typed.rfind(':'); colon != std::string_view::npos) {
        if (colon > 0 && allDigits(typed.substr(colon + 1)))
            return refused(shown + " isn't a domain: leave out the port, as in example.com.");
        return cannotBe();
    }
    std::string_view name = typed;
    // A name written with the root's dot at the end is the same name.
    if (name.size() > 1 && name.back() == '.' && name[name.size() - 2] != '.') name.remove_suffix(1);
    const auto ascii = toASCII(name);
    if (!ascii) return cannotBe();
    const std::string lower = asciiLowercase(*ascii);
    if (looksLikeAddress(lower)) return refused(shown + addressSentence);
    const auto labels = labelsOf(lower);
    if (lower.size() > 253 || labels.size() < 2 || !std::all_of(labels.begin(), labels.end(), isLabel) ||
        allDigits(labels.back()))
        return cannotBe();
    return {lower, std::nullopt};
}

}  // namespace quillmere::text
