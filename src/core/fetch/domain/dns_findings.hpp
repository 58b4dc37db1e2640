#pragma once

#include <string>
#include <vector>

#include "core/model/catalogue/catalogue.hpp"
#include "core/model/stack/finding.hpp"

namespace quillmere {

// The DNS records a host's findings are read from; a question that failed has no records.
struct DNSRecords {
    std::vector<std::string> ns{};     // of the apex
    std::vector<std::string> cname{};  // of the host
    std::vector<std::string> a{};      // of the host
    std::vector<std::string> mx{};     // of the apex, "10 mx.example.com"
    std::vector<std::string> spfIncludes{};
};

// The catalogue's vendors and products whose DNS patterns the records match, in the order first noted. Vendors are
// walked in catalogue order, each vendor's own patterns before its products'; for each, every NS record in which an
// `ns` pattern occurs, CNAME record in which a `cname` pattern occurs, A record that begins with an `a` pattern, MX
// record in which an `mx` pattern occurs and SPF include in which an `spf` pattern occurs is one piece of evidence
// (kind `hosts`, file `host`), at most three a service. A vendor's own finding is left out when one of its products
// has one. All tests are literal and case-sensitive.
std::vector<Finding> dnsFindings(const Catalogue& catalogue, const DNSRecords& records, const std::string& host);

}  // namespace quillmere
