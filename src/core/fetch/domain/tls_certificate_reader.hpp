#pragma once

#include <optional>
#include <string>

#include "core/fetch/domain/certificate_reading.hpp"

namespace quillmere {

// The certificate reader over libcurl and OpenSSL: one HEAD of "https://<host>/" on a transfer handle of its own
// (20-second timeout, only the User-Agent set, no TLS session reuse, redirects not followed), whose verify
// callback notes the certificates the server sent before verification decides. Verification is never weakened:
// a certificate the system rejects is still reported, with status 0, because the request then fails.
class TLSCertificateReader final : public CertificateReading {
public:
    // `caFile`: a PEM bundle of authorities to trust instead of the system's bundle (tests trust their own).
    explicit TLSCertificateReader(std::optional<std::string> caFile = std::nullopt);

    std::optional<CertificateAnswer> certificate(const std::string& host) override;

private:
    std::optional<std::string> caFile_;
};

}  // namespace quillmere
