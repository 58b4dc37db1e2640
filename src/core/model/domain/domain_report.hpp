#pragma once

#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "core/model/coding/fields.hpp"
#include "core/model/date.hpp"
#include "core/model/stack/finding.hpp"

namespace quillmere {

// The reading of one web host of an app: the services its DNS records point at, its mail policy, its certificate
// and its registration. A part that could not be read leaves its fields absent and adds one sentence to `problems`.
struct DomainReport {
    // The host exactly as it was read.
    std::string host;
    // The registrable domain of the host.
    std::string apex;
    // Services the DNS records reveal; every piece of evidence is of kind `hosts`, its detail the record type, a
    // space and the value, its file the host.
    std::vector<Finding> findings;
    // The name of the certificate that issued the site's certificate.
    std::optional<std::string> certificateIssuer;
    // The site certificate's not-after date.
    std::optional<Date> certificateExpires;
    // The registrar's formatted name.
    std::optional<std::string> registrar;
    std::optional<Date> registrationExpires;
    // The whole SPF record of the apex.
    std::optional<std::string> spf;
    // The "p=" value of the apex's DMARC record.
    std::optional<std::string> dmarcPolicy;
    // The status of the HTTPS probe of the host's root page; 0 when the certificate was seen but no HTTP answer came.
    std::optional<int> httpsStatus;
    // One sentence per part that failed.
    std::vector<std::string> problems;
    // When the report was made; the reader leaves it absent and the caller stamps it.
    std::optional<Date> readAt;
    // When the certificate's expiry and the registration's were read, for one this reading couldn't read and kept
    // from an earlier one; absent for one read now (at `readAt`).
    std::optional<Date> certificateKeptFrom{};
    std::optional<Date> registrationKeptFrom{};

    static constexpr auto fields = std::tuple{
        json::field("host", &DomainReport::host),
        json::field("apex", &DomainReport::apex),
        json::field("findings", &DomainReport::findings),
        json::field("certificateIssuer", &DomainReport::certificateIssuer),
        json::field("certificateExpires", &DomainReport::certificateExpires),
        json::field("registrar", &DomainReport::registrar),
        json::field("registrationExpires", &DomainReport::registrationExpires),
        json::field("spf", &DomainReport::spf),
        json::field("dmarcPolicy", &DomainReport::dmarcPolicy),
        json::field("httpsStatus", &DomainReport::httpsStatus),
        json::field("problems", &DomainReport::problems),
        json::field("readAt", &DomainReport::readAt),
        json::field("certificateKeptFrom", &DomainReport::certificateKeptFrom),
        json::field("registrationKeptFrom", &DomainReport::registrationKeptFrom),
    };

    friend bool operator==(const DomainReport&, const DomainReport&) = default;
};

// Its coding is compiled once, in domain_report.cpp, not again in every file that reads or writes one.
extern template void decodeValue<DomainReport>(const json::Node&, DomainReport&);
extern template json::Json encodeValue<DomainReport>(const DomainReport&);

}  // namespace quillmere
