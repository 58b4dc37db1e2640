#include "core/fetch/domain/public_suffixes.hpp"

#include <libpsl.h>

#include "core/model/text/ascii.hpp"
#include "core/model/text/unicode.hpp"

namespace quillmere {

namespace {

// Lower-cased, split at ".", empty labels dropped and joined again: "Example.COM." gives "example.com".
std::string cleaned(std::string_view host) {
    const std::string lowered = text::lowercase(host);
    std::string joined;
    for (const auto label : text::nonEmptyParts(lowered, '.')) {
        if (!joined.empty()) joined += '.';
        joined += label;
    }
    return joined;
}

}  // namespace

const PublicSuffixes& PublicSuffixes::installed() {
    static const PublicSuffixes list([] {
        const psl_ctx_t* latest = psl_latest(nullptr);
        return latest != nullptr ? latest : psl_builtin();
    }());
    return list;
}

const PublicSuffixes& PublicSuffixes::builtIn() {
    static const PublicSuffixes list(psl_builtin());
    return list;
}

std::string PublicSuffixes::apex(std::string_view host) const {
    std::string domain = cleaned(host);
    if (const char* registrable = psl_registrable_domain(list_, domain.c_str()); registrable != nullptr) {
        return std::string(registrable);
    }
    return domain;
}

bool PublicSuffixes::isUnderPrivateSuffix(std::string_view host) const {
    const std::string domain = cleaned(host);
    const char* suffix = psl_unregistrable_domain(list_, domain.c_str());
    return suffix != nullptr && psl_is_public_suffix2(list_, suffix, PSL_TYPE_PRIVATE | PSL_TYPE_NO_STAR_RULE) != 0;
}

}  // namespace quillmere
