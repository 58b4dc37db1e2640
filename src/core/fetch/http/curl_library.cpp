#include "core/fetch/http/curl_library.hpp"

namespace quillmere {

namespace {

bool libraryReady() {
    static const bool ready = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    return ready;
}

}  // namespace

CurlEasyHandle newCurlEasyHandle() {
    if (!libraryReady()) return nullptr;
    return CurlEasyHandle(curl_easy_init());
}

}  // namespace quillmere
