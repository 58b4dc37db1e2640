#pragma once

#include <optional>
#include <string>

#include "core/model/date.hpp"

namespace quillmere {

// What a probe of a host's HTTPS root page learnt about the site's certificate.
struct CertificateAnswer {
    // The name of the certificate that issued the site's certificate, "?" when the server did not send it or it
    // has no readable name.
    std::string issuer;
    // The site certificate's not-after date.
    Date expires;
    // The HTTP status of the answer; 0 when the certificate was seen but no HTTP answer came (a certificate the
    // system does not trust ends the request there).
    int status = 0;

    friend bool operator==(const CertificateAnswer&, const CertificateAnswer&) = default;
};

// Reads the TLS certificate a host presents. Implementations may be called from several threads at once.
class CertificateReading {
public:
    virtual ~CertificateReading() = default;

    // Nothing when the certificate could not be seen or its expiry could not be read; never fails otherwise.
    virtual std::optional<CertificateAnswer> certificate(const std::string& host) = 0;
};

}  // namespace quillmere
