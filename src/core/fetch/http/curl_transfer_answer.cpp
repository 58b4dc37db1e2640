#include "core/fetch/http/curl_transfer_answer.hpp"

#include <string_view>

namespace quillmere {

std::size_t receiveCurlBody(char* data, std::size_t size, std::size_t count, void* context) {
    auto& answer = *static_cast<CurlTransferAnswer*>(context);
    const std::size_t length = size * count;
    if (length > answer.limit - answer.body.size()) {
        answer.tooLarge = true;
        return 0;  // anything short of `length` stops the transfer
    }
    answer.body.insert(answer.body.end(), data, data + length);
    return length;
}

std::size_t receiveCurlHeader(char* data, std::size_t size, std::size_t count, void* context) {
    const std::size_t length = size * count;
    static_cast<CurlTransferAnswer*>(context)->headers.line(std::string_view(data, length));
    return length;
}

}  // namespace quillmere
