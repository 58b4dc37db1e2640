#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/fetch/domain/certificate_reading.hpp"
#include "core/fetch/domain/public_suffixes.hpp"
#include "core/fetch/http/http_client.hpp"
#include "core/model/catalogue/catalogue.hpp"
#include "core/model/domain/domain_report.hpp"

namespace quillmere {

// The public services the domain reader asks, and the suffix list that decides registrable domains.
struct DomainServices {
    static constexpr std::string_view defaultRegistration = "https://rdap.org";

    // A DNS-over-HTTPS resolver that answers "<resolver>/resolve?name=<name>&type=<type>" in JSON.
    std::string resolver = "https://dns.google";
    // An RDAP bootstrap service that answers "<registration>/domain/<name>".
    std::string registration = std::string(defaultRegistration);
    const PublicSuffixes* suffixes = &PublicSuffixes::installed();
};

// Reads one web host of an app into a DomainReport: the catalogue services its DNS records point at, its SPF record
// and DMARC policy (over DNS over HTTPS), its certificate (through the certificate reader) and its registration
// (over RDAP). Reading never fails: each part that cannot be read adds one sentence to the report's problems.
// An immutable value; reads may run from several threads at once.
class DomainReader {
public:
    static constexpr std::string_view notADomainName = "Not a domain name";
    // The watch engine recognises this sentence word for word.
    static constexpr std::string_view dnsUnreadable = "DNS couldn't be read";
    // The TXT question of the apex or its DMARC question failed (while DNS as a whole answered): the SPF record
    // and the DMARC policy are unknown, not missing.
    static constexpr std::string_view mailPolicyUnreadable = "The mail policy couldn't be read";
    static constexpr std::string_view certificateUnreadable = "The certificate couldn't be read";
    static constexpr std::string_view registrationUnreadable = "The registration couldn't be read";

    // `client` and `certificates` must not be null.
    DomainReader(std::shared_ptr<HTTPClient> client, std::shared_ptr<CertificateReading> certificates,
                 Catalogue catalogue, DomainServices services = {});

    // The registrable domain of a host, by the installed public suffix list.
    static std::string apex(std::string_view host);
    // Not empty, at most 253 characters, with a ".", and nothing but a to z, 0 to 9, "." and "-".
    static bool isValidHost(std::string_view host);

    // Whether a report leaves the mail policy unknown: DNS could not be read, or the mail policy's questions
    // failed. Its `spf` and `dmarcPolicy` then say nothing about the domain.
    static bool mailPolicyUnknown(const DomainReport& report);

    // `host` is trimmed, lower-cased and without scheme or path. A host that fails the check gives only the
    // problem "Not a domain name" and nothing is sent.
    DomainReport read(const std::string& host) const;

    // The cleaned records of one type for a name; nothing when the question failed.
    std::optional<std::vector<std::string>> dns(const std::string& name, const std::string& type) const;

private:
    void readRegistration(DomainReport& report) const;

    std::shared_ptr<HTTPClient> client_;
    std::shared_ptr<CertificateReading> certificates_;
    Catalogue catalogue_;
    DomainServices services_;
};

}  // namespace quillmere
