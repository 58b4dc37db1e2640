#include "core/fetch/http/path_segment.hpp"

#include "core/model/text/ascii.hpp"

namespace quillmere {

std::string percentEncodedSegment(std::string_view text) {
    static constexpr std::string_view hex = "0123456789ABCDEF";
    std::string encoded;
    encoded.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        const char lower = text::asciiLower(c);
        const bool unreserved = (lower >= 'a' && lower <= 'z') || text::isASCIIDigit(c) || c == '-' || c == '.' ||
                                c == '_' || c == '~';
        if (unreserved) {
            encoded += c;
        } else {
            encoded += '%';
            encoded += hex[byte >> 4];
            encoded += hex[byte & 0x0F];
        }
    }
    return encoded;
}

}  // namespace quillmere
