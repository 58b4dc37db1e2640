#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace quillmere {

// Raw bytes as they came off the network (after content decoding).
using Bytes = std::vector<std::uint8_t>;

// Header fields by name. Request headers keep the caller's spelling; response headers are keyed in lower case.
using HTTPHeaders = std::map<std::string, std::string>;

// One answered request. Every status, 3xx, 4xx and 5xx included, is an answer, never a failure.
struct HTTPResponse {
    int status = 0;
    // Response header fields keyed by lower-cased name ("etag", "cache-control", "retry-after").
    HTTPHeaders headers;
    // The body as delivered, after content decoding.
    Bytes body;
    // Body bytes as received on the wire, before content decoding, over every hop of the request.
    std::int64_t wireBytes = 0;
    // The status of the first redirect followed on the way to this answer (301, 302, 303, 307, 308); none when
    // the address asked for answered itself. An answer reached through a redirect comes from another address,
    // possibly on another host that never got the request's credentials.
    std::optional<int> redirectedBy;

    HTTPResponse() = default;
    // Without a wire-byte count the body's length stands in for it.
    HTTPResponse(int status, HTTPHeaders headers, Bytes body, std::optional<std::int64_t> wireBytes = std::nullopt)
        : status(status),
          headers(std::move(headers)),
          body(std::move(body)),
          wireBytes(wireBytes.value_or(static_cast<std::int64_t>(this->body.size()))) {}

    friend bool operator==(const HTTPResponse&, const HTTPResponse&) = default;
};

}  // namespace quillmere
