#pragma once

#include "core/fetch/http/http_client.hpp"

namespace quillmere {

// Stands in for the network while sample data is shown: every request fails at once as offline, so nothing
// leaves the machine. HEAD goes through the seam's default and fails the same way.
class OfflineClient final : public HTTPClient {
public:
    HTTPResult get(const std::string&, const HTTPHeaders&) override {
        return Failure{TransportError{TransportErrorKind::offline, 0}};
    }
};

}  // namespace quillmere
