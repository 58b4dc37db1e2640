#pragma once

#include <optional>
#include <string>

#include "core/fetch/domain/certificate_reading.hpp"

namespace quillmere::testing {

// A certificate reader that never finds a certificate.
class NoCertificates final : public CertificateReading {
public:
    std::optional<CertificateAnswer> certificate(const std::string&) override { return std::nullopt; }
};

}  // namespace quillmere::testing
