#include "core/fetch/http/http_url.hpp"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace quillmere
