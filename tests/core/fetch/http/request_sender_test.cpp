#include "core/fetch/http/request_sender.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <string>

#include "loopback.hpp"

namespace quillmere {
namespace {

using namespace std::chrono_literals;
using test_support::LoopbackServer;

std::string text(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

struct Seen {
    std::string method;
    std::string path;
    std::string authorization;
    std::string contentType;
    std::string body;
    bool userAgent = false;
    bool acceptLanguage = false;
};

TEST(RequestSender, SendsTheMethodHeadersAndBodyItIsGiven) {
    for (const std::string method : {"POST", "PATCH", "PUT"}) {
        Seen seen;
        LoopbackServer server([&seen](httplib::Server& routes) {
            const auto handler = [&seen](const httplib::Request& request, httplib::Response& response) {
                seen = {request.method, request.path, request.get_header_value("Authorization"),
                        request.get_header_value("Content-Type"), request.body, request.has_header("User-Agent"),
                        request.has_header("Accept-Language")};
                response.status = 201;
                response.set_content(R"({"id":"abc"})", "application/json");
            };
            routes.Post("/v1/pages/p/incidents", handler);
            routes.Patch("/v1/pages/p/incidents", handler);
            routes.Put("/v1/pages/p/incidents", handler);
        });
        HTTPRequest request{method, server.url("/v1/pages/p/incidents"),
                            {{"Authorization", "OAuth k"}, {"Content-Type", "application/json"}},
                            R"({"incident":{}})", 60s};

        const HTTPResult answer = sendOnce(request);

        ASSERT_TRUE(answer) << method;
        EXPECT_EQ(answer->status, 201);
        EXPECT_EQ(text(answer->body), R"({"id":"abc"})");
        EXPECT_EQ(seen.method, method);
        EXPECT_EQ(seen.path, "/v1/pages/p/incidents");
        EXPECT_EQ(seen.authorization, "OAuth k");
        EXPECT_EQ(seen.contentType, "application/json");
        EXPECT_EQ(seen.body, R"({"incident":{}})");
        EXPECT_FALSE(seen.userAgent) << "the request names no product";
        EXPECT_FALSE(seen.acceptLanguage);
    }
}

TEST(RequestSender, ARedirectIsTheAnswerAndItsTargetHearsNothing) {
    std::atomic<int> reached = 0;
    LoopbackServer elsewhere([&reached](httplib::Server& routes) {
        routes.Post(".*", [&reached](const httplib::Request&, httplib::Response& response) {
            ++reached;
            response.status = 201;
        });
    });
    LoopbackServer first([&elsewhere](httplib::Server& routes) {
        routes.Post("/incidents", [&elsewhere](const httplib::Request&, httplib::Response& response) {
            response.set_redirect(elsewhere.url("/stolen"), 307);
        });
    });

    const HTTPResult answer = sendOnce({"POST", first.url("/incidents"), {{"Authorization", "OAuth k"}}, "{}", 60s});

    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 307);
    EXPECT_EQ(reached, 0);
}

TEST(RequestSender, FailsWithoutSendingForAddressesOutsideTheWeb) {
    for (const std::string address : {"file:///etc/passwd", "ftp://127.0.0.1/x", "javascript:alert(1)", ""}) {
        const HTTPResult answer = sendOnce({"POST", address, {}, "{}", 60s});
        ASSERT_FALSE(answer) << address;
        EXPECT_EQ(answer.error().kind, TransportErrorKind::invalidURL) << address;
    }
}

TEST(RequestSender, NoServerIsATransportFailure) {
    std::string address;
    {
        LoopbackServer gone([](httplib::Server&) {});
        address = gone.url("/incidents");
    }
    EXPECT_FALSE(sendOnce({"POST", address, {}, "{}", 60s}));
}

TEST(RequestSender, ALongAnswerKeepsItsStatusAndItsBodyUpToTheLimit) {
    const std::string body = R"({"id":"p31zjtct2jer","components":")" + std::string(3 * 1024 * 1024, 'x') + R"("})";
    LoopbackServer server([&body](httplib::Server& routes) {
        routes.Post("/incidents", [&body](const httplib::Request&, httplib::Response& response) {
            response.status = 201;
            response.set_content(body, "application/json");
        });
    });
    const HTTPResult answer = sendOnce({"POST", server.url("/incidents"), {}, "{}", 60s});
    ASSERT_TRUE(answer) << "a 201 is an answer however long its body";
    EXPECT_EQ(answer->status, 201);
    EXPECT_LE(answer->body.size(), sentRequestBodyLimit);
    EXPECT_TRUE(text(answer->body).starts_with(R"({"id":"p31zjtct2jer",)"));
}

TEST(RequestSender, AnswersWithoutABodyAreAnswersToo) {
    LoopbackServer server([](httplib::Server& routes) {
        routes.Patch("/incidents/abc", [](const httplib::Request&, httplib::Response& response) { response.status = 204; });
    });
    const HTTPResult answer = sendOnce({"PATCH", server.url("/incidents/abc"), {}, "{}", 60s});
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 204);
    EXPECT_TRUE(answer->body.empty());
}

}  // namespace
}  // namespace quillmere
