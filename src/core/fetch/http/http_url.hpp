#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quillmere {

// Where an http or https address points: scheme and host in lower case, port with the scheme's default filled in.
struct HTTPOrigin {
    std::string scheme;
    std::string host;
    int port = 0;

    friend bool operator==(const HTTPOrigin&, const HTTPOrigin&) = default;
};

// The origin of an address that the transfer library's URL parser accepts, whose scheme is http or https and
// which names a host; nothing for any other text.
std::optional<HTTPOrigin> httpOrigin(std::string_view address);

// Where an address of any scheme points, as the transfer library's URL parser reads it: the host (empty when it
// names none) and the path as written ("/" when the address has none). Nothing for text the parser refuses,
// which includes an address without a scheme.
struct URLLocation {
    std::string host;
    std::string path;

    friend bool operator==(const URLLocation&, const URLLocation&) = default;
};
std::optional<URLLocation> urlLocation(std::string_view address);

// Whether the address is one the HTTP client will send a request to.
inline bool isHTTPURL(std::string_view address) { return httpOrigin(address).has_value(); }

}  // namespace quillmere
