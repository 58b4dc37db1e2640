#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/fetch/http/http_client.hpp"
#include "core/fetch/http/offline_client.hpp"
#include "core/fetch/http/request_headers.hpp"

namespace quillmere {
namespace {

// A client that only knows GET and remembers what it was asked.
class GetOnlyClient final : public HTTPClient {
public:
    HTTPResult get(const std::string& url, const HTTPHeaders& headers) override {
        asked.push_back(url);
        lastHeaders = headers;
        return HTTPResponse(200, {}, Bytes{'o', 'k'});
    }
    std::vector<std::string> asked;
    HTTPHeaders lastHeaders;
};

TEST(HTTPClient, HeadFallsBackToGetWithTheSameArguments) {
    GetOnlyClient client;
    HTTPClient& seam = client;
    const auto answer = seam.head("https://example.com/", {{"Accept", "text/plain"}});
    ASSERT_TRUE(answer.ok());
    EXPECT_EQ(answer->body, (Bytes{'o', 'k'}));
    EXPECT_EQ(client.asked, std::vector<std::string>{"https://example.com/"});
    EXPECT_EQ(client.lastHeaders, (HTTPHeaders{{"Accept", "text/plain"}}));
}

TEST(HTTPClient, OfflineClientFailsEveryRequestAsOffline) {
    OfflineClient client;
    HTTPClient& seam = client;
    for (const auto& answer : {seam.get("https://example.com/", {}), seam.head("https://example.com/", {})}) {
        ASSERT_FALSE(answer.ok());
        EXPECT_EQ(answer.error().kind, TransportErrorKind::offline);
    }
}

TEST(HTTPResponse, WireBytesDefaultToTheBodyLength) {
    EXPECT_EQ(HTTPResponse(200, {}, Bytes(5, 'x')).wireBytes, 5);
    EXPECT_EQ(HTTPResponse(200, {}, Bytes(5, 'x'), 3).wireBytes, 3);
    EXPECT_EQ(HTTPResponse(304, {}, {}).wireBytes, 0);
}

TEST(RequestHeaders, UserAgentNamesVersionOrDevAndTheProductPage) {
    EXPECT_EQ(RequestHeaders::userAgentFor("1.4"), "Quillmere/1.4 (+https://quillmere.app)");
    EXPECT_EQ(RequestHeaders::userAgentFor(std::nullopt), "Quillmere/dev (+https://quillmere.app)");
    EXPECT_EQ(RequestHeaders::userAgentFor(""), "Quillmere/dev (+https://quillmere.app)");
    EXPECT_TRUE(RequestHeaders::userAgent().starts_with("Quillmere/"));
}

TEST(RequestHeaders, StandardHeadersAreUserAgentAndAcceptLanguage) {
    const auto headers = RequestHeaders::standard();
    EXPECT_EQ(headers.size(), 2u);
    EXPECT_EQ(headers.at("Accept-Language"), "en-GB,en;q=0.9");
    EXPECT_EQ(headers.at("User-Agent"), RequestHeaders::userAgent());
}

TEST(RequestHeaders, CallerHeaderReplacesDefaultOfTheSameNameInAnyCase) {
    const auto headers = RequestHeaders::merged(RequestHeaders::standard(),
                                                {{"accept-language", "fr"}, {"If-None-Match", "\"v1\""}});
    EXPECT_EQ(headers, (HTTPHeaders{{"User-Agent", RequestHeaders::userAgent()},
                                    {"accept-language", "fr"},
                                    {"If-None-Match", "\"v1\""}}));
}

}  // namespace
}  // namespace quillmere
