#include "core/watch/checks/domain_keep.hpp"

#include "core/fetch/domain/domain_reader.hpp"

namespace quillmere {
namespace {

template <class T>
void fillIfAbsent(std::optional<T>& fresh, const std::optional<T>& stored) {
    if (!fresh) fresh = stored;
}

}  // namespace

DomainReport keepDomainReport(DomainReport fresh, const DomainReport& stored) {
    if (fresh.findings.empty()) fresh.findings = stored.findings;
    // A date kept says when it was read: at the stored reading, or as that one said when it kept it too.
    if (!fresh.certificateExpires && stored.certificateExpires)
        fresh.certificateKeptFrom = stored.certificateKeptFrom ? stored.certificateKeptFrom : stored.readAt;
    if (!fresh.registrationExpires && stored.registrationExpires)
        fresh.registrationKeptFrom = stored.registrationKeptFrom ? stored.registrationKeptFrom : stored.readAt;
    fillIfAbsent(fresh.certificateIssuer, stored.certificateIssuer);
    fillIfAbsent(fresh.certificateExpires, stored.certificateExpires);
    fillIfAbsent(fresh.registrar, stored.registrar);
    fillIfAbsent(fresh.registrationExpires, stored.registrationExpires);
    if (DomainReader::mailPolicyUnknown(fresh)) {
        fresh.spf = stored.spf;
        fresh.dmarcPolicy = stored.dmarcPolicy;
    }
    return fresh;
}

}  // namespace quillmere
