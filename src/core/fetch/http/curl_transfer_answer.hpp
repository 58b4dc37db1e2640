#pragma once

#include <cstddef>

#include "core/fetch/http/http_response.hpp"
#include "core/fetch/http/response_header_reader.hpp"

namespace quillmere {

// What one transfer of the transfer library collects: the body up to `limit` bytes and the header lines. A body
// that would pass the limit stops the transfer and sets `tooLarge`.
struct CurlTransferAnswer {
    explicit CurlTransferAnswer(std::size_t limit) : limit(limit) {}
    std::size_t limit;
    Bytes body;
    bool tooLarge = false;
    ResponseHeaderReader headers;
};

// The write and header callbacks of a transfer whose user data is a `CurlTransferAnswer`.
std::size_t receiveCurlBody(char* data, std::size_t size, std::size_t count, void* answer);
std::size_t receiveCurlHeader(char* data, std::size_t size, std::size_t count, void* answer);

}  // namespace quillmere
