#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "core/fetch/connectors/stripe_check.hpp"
#include "core/fetch/http/url_session_client.hpp"
#include "core/support/scripted_client.hpp"
#include "core/fetch/http/loopback.hpp"

namespace quillmere {
namespace {

using StripeCheck::Outcome;

TEST(StripeCheck, AsksForTheBalanceWithTheKeyAsBearer) {
    EXPECT_EQ(StripeCheck::url(), "https://api.stripe.com/v1/balance");
    EXPECT_EQ(StripeCheck::url("http://127.0.0.1:8080"), "http://127.0.0.1:8080/v1/balance");
    EXPECT_EQ(StripeCheck::headers("rk_live_51Hx0000000000000000000000"),
              (HTTPHeaders{{"Authorization", "Bearer rk_live_51Hx0000000000000000000000"}}));
}

TEST(StripeCheck, JudgesTheAnswersStatusOrWhyThereWasNone) {
    struct Case {
        std::optional<int> status;
        bool offline;
        Outcome outcome;
    };
    const Case cases[] = {
        {200, false, Outcome::ok},          {204, false, Outcome::ok},         {299, false, Outcome::ok},
        {401, false, Outcome::keyProblem},  {403, false, Outcome::keyProblem}, {429, false, Outcome::failed},
        {500, false, Outcome::failed},      {503, false, Outcome::failed},     {599, false, Outcome::failed},
        // Any other answer neither confirms nor refuses the key.
        {100, false, Outcome::unconfirmed}, {199, false, Outcome::unconfirmed}, {300, false, Outcome::unconfirmed},
        {302, false, Outcome::unconfirmed}, {400, false, Outcome::unconfirmed}, {402, false, Outcome::unconfirmed},
        {404, false, Outcome::unconfirmed}, {428, false, Outcome::unconfirmed}, {430, false, Outcome::unconfirmed},
        {499, false, Outcome::unconfirmed},
        // With a status, offline does not count.
        {200, true, Outcome::ok},           {401, true, Outcome::keyProblem},  {503, true, Outcome::failed},
        {404, true, Outcome::unconfirmed},
        {std::nullopt, true, Outcome::noAnswer},
        {std::nullopt, false, Outcome::failed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status ? std::to_string(*c.status) : "no status");
        SCOPED_TRACE(c.offline ? "offline" : "online");
        EXPECT_EQ(StripeCheck::outcome(c.status, c.offline), c.outcome);
    }
}

TEST(StripeCheck, OnlyOfflineOrALostNetworkMeansNoAnswer) {
    using test_support::answer;
    using test_support::failure;
    struct Case {
        const char* name;
        HTTPResult result;
        Outcome outcome;
    };
    const Case cases[] = {
        {"answered 200", answer(200, {}, R"({"object":"balance","available":[{"amount":0,"currency":"gbp"}]})"),
         Outcome::ok},
        {"answered 401", answer(401), Outcome::keyProblem},
        {"answered 429", answer(429), Outcome::failed},
        {"answered 404", answer(404, {}, R"({"error":{"type":"invalid_request_error"}})"), Outcome::unconfirmed},
        {"offline", failure(TransportErrorKind::offline), Outcome::noAnswer},
        {"network lost", failure(TransportErrorKind::connectionLost, 56), Outcome::noAnswer},
        {"timed out", failure(TransportErrorKind::timedOut, 28), Outcome::failed},
        {"host not found", failure(TransportErrorKind::hostNotFound, 6), Outcome::failed},
        {"TLS", failure(TransportErrorKind::tls, 60), Outcome::failed},
        {"other", failure(TransportErrorKind::other, 7), Outcome::failed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(StripeCheck::outcome(c.result), c.outcome);
    }
}

// Only the API's own answer speaks for the key: one reached through a redirect came from another address, maybe a
// host that never got the key, so whatever it says leaves the key unconfirmed and names the redirect.
TEST(StripeCheck, AnAnswerReachedThroughARedirectNeverConfirmsNorRefusesTheKey) {
    struct Case {
        int redirect;
        int status;
    };
    for (const Case c : {Case{301, 200}, Case{302, 204}, Case{303, 200}, Case{307, 401}, Case{308, 500}}) {
        SCOPED_TRACE(c.redirect);
        HTTPResult redirected = test_support::answer(c.status, {}, R"({"object":"balance"})");
        redirected->redirectedBy = c.redirect;
        EXPECT_EQ(StripeCheck::outcome(redirected), Outcome::unconfirmed);
        EXPECT_EQ(StripeCheck::apiStatus(redirected), c.redirect);
    }
    EXPECT_EQ(StripeCheck::apiStatus(test_support::answer(200)), 200);
    EXPECT_EQ(StripeCheck::apiStatus(test_support::failure(TransportErrorKind::offline)), std::nullopt);
}

TEST(StripeCheck, ABalanceRedirectedToAPageThatAnswersIsNotAConfirmedKey) {
    using namespace std::chrono_literals;
    test_support::LoopbackServer elsewhere([](httplib::Server& routes) {
        routes.Get("/landing", [](const httplib::Request&, httplib::Response& response) {
            response.set_content("<html>Welcome</html>", "text/html");
        });
    });
    const std::string landing = elsewhere.url("/landing");
    for (const int redirect : {301, 302, 303}) {
        SCOPED_TRACE(redirect);
        test_support::LoopbackServer api([&](httplib::Server& routes) {
            routes.Get("/v1/balance", [&](const httplib::Request&, httplib::Response& response) {
                response.status = redirect;
                response.set_header("Location", landing);
            });
        });
        URLSessionClient client(25s);
        const HTTPResult answer = client.get(StripeCheck::url("http://" + api.hostAndPort()), StripeCheck::headers("rk_live_1"));
        ASSERT_TRUE(answer.ok());
        EXPECT_EQ(answer->status, 200) << "the client followed the redirect";
        EXPECT_EQ(StripeCheck::outcome(answer), Outcome::unconfirmed);
        EXPECT_EQ(StripeCheck::apiStatus(answer), redirect);
    }
}

}  // namespace
}  // namespace quillmere
