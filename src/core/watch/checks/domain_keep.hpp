#pragma once

#include "core/model/domain/domain_report.hpp"

namespace quillmere {

// A fresh reading of a domain that listed problems, laid over the stored one so that a failed part does not wipe
// what was known: the stored findings when the fresh ones are empty; the stored certificate issuer, certificate
// expiry, registrar and registration expiry each where the fresh one is absent; and when DNS or the mail policy's
// questions could not be read, the stored SPF record and DMARC policy (both, even absent ones). A kept expiry
// notes when it was read (the stored report's time of reading, or the one the stored report noted when it kept it
// too). Host, apex, HTTPS status, problems and the time of reading stay the fresh report's.
DomainReport keepDomainReport(DomainReport fresh, const DomainReport& stored);

}  // namespace quillmere
