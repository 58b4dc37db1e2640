#include "core/fetch/http/http_url.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace quillmere {
namespace {

TEST(HTTPURL, AcceptsOnlyHttpAndHttpsAddressesWithAHost) {
    const std::vector<std::pair<std::string, bool>> cases = {
        {"https://status.example.com/api/v2/summary.json", true},
        {"http://127.0.0.1:8080/feed", true},
        {"HTTPS://Example.COM", true},
        {"file:///etc/passwd", false},
        {"ftp://example.com/file", false},
        {"gopher://example.com/", false},
        {"example.com/path", false},
        {"https://", false},
        {"", false},
        {"not a url", false},
        {"https://exa mple.com/", false},
        {std::string("https://example.com/\0evil", 25), false},
    };
    for (const auto& [address, accepted] : cases) {
        EXPECT_EQ(isHTTPURL(address), accepted) << address;
    }
}

TEST(HTTPURL, OriginIsLowerCasedWithTheDefaultPort) {
    EXPECT_EQ(httpOrigin("HTTPS://Example.COM/a?b"), (HTTPOrigin{"https", "example.com", 443}));
    EXPECT_EQ(httpOrigin("http://example.com/"), (HTTPOrigin{"http", "example.com", 80}));
    EXPECT_EQ(httpOrigin("http://127.0.0.1:8080/x"), (HTTPOrigin{"http", "127.0.0.1", 8080}));
}

TEST(HTTPURL, LocationIsTheHostAndPathAsWritten) {
    struct Case {
        std::string address;
        std::optional<URLLocation> location;
    };
    const std::vector<Case> cases = {
        {"https://shop.example.com/api/health?full=1#top", URLLocation{"shop.example.com", "/api/health"}},
        {"https://shop.example.com", URLLocation{"shop.example.com", "/"}},
        {"ftp://files.example.com/pub/", URLLocation{"files.example.com", "/pub/"}},
        {"file:///var/run/app.sock", URLLocation{"", "/var/run/app.sock"}},
        {"shop.example.com/health", std::nullopt},
        {"not a url", std::nullopt},
        {std::string("https://example.com/\0evil", 25), std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(urlLocation(c.address), c.location) << c.address;
    }
}

}  // namespace
}  // namespace quillmere
