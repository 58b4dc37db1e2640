#pragma once

#include <curl/curl.h>

#include <memory>

namespace quillmere {

struct CurlEasyFree {
    void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};
using CurlEasyHandle = std::unique_ptr<CURL, CurlEasyFree>;

// A new transfer handle once the transfer library is set up (it is set up once per process, on first use); none
// when either fails.
CurlEasyHandle newCurlEasyHandle();

}  // namespace quillmere
