#pragma once

// Sends one request written out as a value (a notice to a hosted status page, for one) and gives back the answer
// as it comes: a redirect is the answer itself and is never followed, so a request's credentials go to its own
// address and nowhere else. It carries the request's own header fields and none of the client's usual ones (no
// User-Agent, no Accept-Language). No cookies, no cache; http and https only; the request's own timeout bounds the
// whole exchange. Blocking: call it off the main thread.
//
//     POST https://api.example/v1/pages/p/incidents  -> 201 {"id":"abc"}
//     a 302 to another host                           -> 302, nothing sent to that host
//     "file:///etc/passwd"                            -> TransportError invalidURL, nothing sent

#include <cstddef>

#include "core/fetch/http/http_client.hpp"
#include "core/fetch/http/http_request.hpp"

namespace quillmere {

// The most answer bytes kept. A longer answer is cut: the transfer stops there, and the answer keeps its status,
// its headers and the body as far as it was read (at most this many bytes).
inline constexpr std::size_t sentRequestBodyLimit = 1024 * 1024;

HTTPResult sendOnce(const HTTPRequest& request, std::size_t bodyLimit = sentRequestBodyLimit);

}  // namespace quillmere
