#pragma once

#include <curl/curl.h>

#include <memory>
#include <optional>

#include "core/fetch/http/http_response.hpp"

namespace quillmere {

struct CurlListFree {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};
using CurlHeaderList = std::unique_ptr<curl_slist, CurlListFree>;

// The request header lines for the transfer library. A line break in a value could smuggle in further headers,
// so CR, LF and NUL are removed; a name that is not a token is left out. An empty value is written "Name;", which
// makes libcurl send the header empty instead of dropping it. Without `withCredentials`, "Authorization" and
// "Cookie" are left out (for a hop to another origin). Nothing when the list cannot be made.
std::optional<CurlHeaderList> curlHeaderLines(const HTTPHeaders& headers, bool withCredentials);

}  // namespace quillmere
