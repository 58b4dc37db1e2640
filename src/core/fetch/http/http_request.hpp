#pragma once

#include <chrono>
#include <string>

#include "core/fetch/http/http_response.hpp"

namespace quillmere {

// A request written out as a value, for a caller that sends it with its own HTTP client (posting a notice to a
// hosted status page, for one). Building one sends nothing.
struct HTTPRequest {
    // "GET", "POST", "PATCH", ...
    std::string method;
    std::string url;
    // The request's own header fields, in the caller's spelling; the client adds its usual ones.
    HTTPHeaders headers;
    // The body's bytes; empty for a request without a body.
    std::string body;
    // How long the whole exchange may take.
    std::chrono::seconds timeout{60};

    friend bool operator==(const HTTPRequest&, const HTTPRequest&) = default;
};

}  // namespace quillmere
