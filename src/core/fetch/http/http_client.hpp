#pragma once

#include <string>

#include "core/fetch/http/http_response.hpp"
#include "core/fetch/http/transport_error.hpp"
#include "core/model/result.hpp"

namespace quillmere {

using HTTPResult = Result<HTTPResponse, TransportError>;

// The one seam every outgoing request of the core passes through. Implementations may be called from several
// threads at once.
class HTTPClient {
public:
    virtual ~HTTPClient() = default;

    // A GET of `url` with `headers` added to (or replacing, by name) the client's own request headers.
    virtual HTTPResult get(const std::string& url, const HTTPHeaders& headers) = 0;
    // A HEAD request; a client that sends no HEAD of its own answers with a GET.
    virtual HTTPResult head(const std::string& url, const HTTPHeaders& headers) { return get(url, headers); }
    // Stops every request in flight as soon as it can and fails each later one at once, all with
    // TransportErrorKind::cancelled; for good, because the program is quitting. A client with nothing to stop
    // leaves this as it is.
    virtual void stopAll() {}
};

}  // namespace quillmere
