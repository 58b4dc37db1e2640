#include "core/fetch/http/http_url.hpp"

#include <curl/curl.h>

#include <charconv>
#include <memory>

#include "core/model/text/ascii.hpp"

namespace quillmere {

namespace {

struct URLHandleFree {
    void operator()(CURLU* handle) const { curl_url_cleanup(handle); }
};
struct CurlTextFree {
    void operator()(char* text) const { curl_free(text); }
};

std::optional<std::string> part(CURLU* url, CURLUPart which, unsigned int flags = 0) {
    char* raw = nullptr;
    if (curl_url_get(url, which, &raw, flags) != CURLUE_OK || raw == nullptr) return std::nullopt;
    const std::unique_ptr<char, CurlTextFree> owned(raw);
    return std::string(raw);
}

std::unique_ptr<CURLU, URLHandleFree> parsedURL(std::string_view address) {
    // The parser reads C strings: an embedded NUL would silently cut the address short.
    if (address.find('\0') != std::string_view::npos) return nullptr;
    std::unique_ptr<CURLU, URLHandleFree> url(curl_url());
    if (!url) return nullptr;
    const std::string text(address);
    if (curl_url_set(url.get(), CURLUPART_URL, text.c_str(), 0) != CURLUE_OK) return nullptr;
    return url;
}

}  // namespace

std::optional<URLLocation> urlLocation(std::string_view address) {
    const auto url = parsedURL(address);
    if (!url) return std::nullopt;
    return URLLocation{part(url.get(), CURLUPART_HOST).value_or(""), part(url.get(), CURLUPART_PATH).value_or("/")};
}

std::optional<HTTPOrigin> httpOrigin(std::string_view address) {
    const auto url = parsedURL(address);
    if (!url) return std::nullopt;

    const auto scheme = part(url.get(), CURLUPART_SCHEME);
    const auto host = part(url.get(), CURLUPART_HOST);
    const auto port = part(url.get(), CURLUPART_PORT, CURLU_DEFAULT_PORT);
    if (!scheme || !host || host->empty() || !port) return std::nullopt;
    HTTPOrigin origin{text::asciiLowercase(*scheme), text::asciiLowercase(*host), 0};
    if (origin.scheme != "http" && origin.scheme != "https") return std::nullopt;
    const auto [end, error] = std::from_chars(port->data(), port->data() + port->size(), origin.port);
    if (error != std::errc() || end != port->data() + port->size()) return std::nullopt;
    return origin;
}

}  // namespace quillmere
