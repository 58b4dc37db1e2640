#include "core/fetch/http/url_session_client.hpp"

#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <mutex>
#include <thread>
#include <string>
#include <vector>

#include "core/fetch/http/request_headers.hpp"
#include "core/fetch/domain/test_authority.hpp"
#include "loopback.hpp"

#include "test_paths.hpp"

namespace quillmere {
namespace {

using namespace std::chrono_literals;
using test_support::LoopbackServer;
using test_support::RawServer;

std::string text(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

URLSessionClient client() { return URLSessionClient(25s); }

TEST(URLSessionClient, ConditionalGetAnswersNotModifiedForMatchingValidators) {
    LoopbackServer server([](httplib::Server& routes) {
        routes.Get("/feed", [](const httplib::Request& request, httplib::Response& response) {
            if (request.get_header_value("If-None-Match") == "\"v1\"" ||
                request.get_header_value("If-Modified-Since") == "Wed, 01 May 2024 12:00:00 GMT") {
                response.status = 304;
                return;
            }
            response.set_header("ETag", "\"v1\"");
            response.set_header("Last-Modified", "Wed, 01 May 2024 12:00:00 GMT");
            response.set_content("<rss/>", "application/octet-stream");
        });
    });
    auto http = client();

    const auto first = http.get(server.url("/feed"), {});
    ASSERT_TRUE(first.ok());
    EXPECT_EQ(first->status, 200);
    EXPECT_EQ(text(first->body), "<rss/>");
    EXPECT_EQ(first->headers.at("etag"), "\"v1\"");
    EXPECT_EQ(first->headers.at("last-modified"), "Wed, 01 May 2024 12:00:00 GMT");

    for (const HTTPHeaders& validators : {HTTPHeaders{{"If-None-Match", "\"v1\""}},
                                          HTTPHeaders{{"If-Modified-Since", "Wed, 01 May 2024 12:00:00 GMT"}}}) {
        const auto again = http.get(server.url("/feed"), validators);
        ASSERT_TRUE(again.ok());
        EXPECT_EQ(again->status, 304);
        EXPECT_TRUE(again->body.empty());
        EXPECT_EQ(again->wireBytes, 0);
    }
}

TEST(URLSessionClient, ErrorStatusesAreAnswersWithTheirBodies) {
    LoopbackServer server([](httplib::Server& routes) {
        routes.Get("/missing", [](const httplib::Request&, httplib::Response& response) {
            response.status = 404;
            response.set_content("no such page", "application/octet-stream");
        });
        routes.Get("/busy", [](const httplib::Request&, httplib::Response& response) {
            response.status = 503;
            response.set_header("Retry-After", "120");
            response.set_content("later", "application/octet-stream");
        });
    });
    auto http = client();
    const auto missing = http.get(server.url("/missing"), {});
    ASSERT_TRUE(missing.ok());
    EXPECT_EQ(missing->status, 404);
    EXPECT_EQ(missing->redirectedBy, std::nullopt);
    EXPECT_EQ(text(missing->body), "no such page");
    const auto busy = http.get(server.url("/busy"), {});
    ASSERT_TRUE(busy.ok());
    EXPECT_EQ(busy->status, 503);
    EXPECT_EQ(busy->headers.at("retry-after"), "120");
    EXPECT_EQ(text(busy->body), "later");
}

TEST(URLSessionClient, CompressedBodyIsDecodedAndWireBytesCountTheCompressedSize) {
    std::string plain;
    for (int line = 0; line < 2000; ++line) plain += "<item><title>Release " + std::to_string(line) + "</title></item>\n";
    const std::string packed = test_support::gzip(plain);
    LoopbackServer server([&](httplib::Server& routes) {
        routes.Get("/gz", [&](const httplib::Request& request, httplib::Response& response) {
            if (request.get_header_value("Accept-Encoding").find("gzip") == std::string::npos) {
                response.status = 406;
                return;
            }
            response.set_header("Content-Encoding", "gzip");
            response.set_content(packed, "application/octet-stream");
        });
    });
    const auto answer = client().get(server.url("/gz"), {});
    ASSERT_TRUE(answer.ok());
    EXPECT_EQ(answer->status, 200);
    EXPECT_EQ(text(answer->body), plain);
    EXPECT_EQ(answer->wireBytes, static_cast<std::int64_t>(packed.size()));
    EXPECT_LT(answer->wireBytes, static_cast<std::int64_t>(plain.size()));
}

TEST(URLSessionClient, FollowsRedirectChainCountingEveryHopAndKeepingTheLastHeaders) {
    LoopbackServer server([](httplib::Server& routes) {
        routes.Get("/start", [](const httplib::Request&, httplib::Response& response) {
            response.status = 302;
            response.set_header("Location", "/middle");
            response.set_header("X-Hop", "start");
            response.set_content("moved", "application/octet-stream");
        });
        routes.Get("/middle", [](const httplib::Request&, httplib::Response& response) {
            response.status = 301;
            response.set_header("Location", "end?from=middle");
            response.set_header("X-Hop", "middle");
            response.set_content("moved again", "application/octet-stream");
        });
        routes.Get("/end", [](const httplib::Request& request, httplib::Response& response) {
            response.set_content("arrived from " + request.get_param_value("from"), "application/octet-stream");
        });
    });
    const auto answer = client().get(server.url("/start"), {});
    ASSERT_TRUE(answer.ok());
    EXPECT_EQ(answer->status, 200);
    EXPECT_EQ(text(answer->body), "arrived from middle");
    EXPECT_FALSE(answer->headers.contains("x-hop"));
    EXPECT_FALSE(answer->headers.contains("location"));
    EXPECT_EQ(answer->redirectedBy, 302) << "the answer says it came through the first redirect";
    EXPECT_EQ(answer->wireBytes, static_cast<std::int64_t>(std::string("moved").size() +
                                                           std::string("moved again").size() +
                                                           std::string("arrived from middle").size()));
}

TEST(URLSessionClient, FollowsTenRedirectsButNotEleven) {
    LoopbackServer server([](httplib::Server& routes) {
        routes.Get(R"(/hop/(\d+))", [](const httplib::Request& request, httplib::Response& response) {
            const int left = std::stoi(request.matches[1]);
            if (left == 0) {
                response.set_content("done", "application/octet-stream");
                return;
            }
            response.status = 307;
            response.set_header("Location", "/hop/" + std::to_string(left - 1));
        });
    });
    auto http = client();
    const auto ten = http.get(server.url("/hop/10"), {});
    ASSERT_TRUE(ten.ok());
    EXPECT_EQ(text(ten->body), "done");
    const auto eleven = http.get(server.url("/hop/11"), {});
    ASSERT_FALSE(eleven.ok());
    EXPECT_EQ(eleven.error(), (TransportError{TransportErrorKind::other, 47}));
}

TEST(URLSessionClient, RedirectWithoutATargetIsAnsweredAsItStands) {
    RawServer server(
        "HTTP/1.1 302 Found\r\n"
        "Location: \r\n"
        "Content-Length: 5\r\n"
        "Connection: close\r\n"
        "\r\n"
        "moved");
    const auto answer = client().get(server.url("/"), {});
    ASSERT_TRUE(answer.ok());
    EXPECT_EQ(answer->status, 302);
    EXPECT_EQ(text(answer->body), "moved");
    EXPECT_EQ(answer->headers.at("location"), "");
}

TEST(URLSessionClient, HeadSendsARealHeadAndReturnsNoBody) {
    std::mutex mutex;
    std::vector<std::string> methods;
    LoopbackServer server([&](httplib::Server& routes) {
        routes.Get("/", [&](const httplib::Request& request, httplib::Response& response) {
            const std::lock_guard lock(mutex);
            methods.push_back(request.method);
            response.set_header("ETag", "\"home\"");
            response.set_content("a page body", "application/octet-stream");
        });
    });
    const auto answer = client().head(server.url("/"), {});
    ASSERT_TRUE(answer.ok());
    EXPECT_EQ(answer->status, 200);
    EXPECT_TRUE(answer->body.empty());
    EXPECT_EQ(answer->wireBytes, 0);
    EXPECT_EQ(answer->headers.at("etag"), "\"home\"");
    const std::lock_guard lock(mutex);
    EXPECT_EQ(methods, std::vector<std::string>{"HEAD"});
}

struct TimeoutCase {
    const char* what;
    std::chrono::milliseconds timeout;
    std::chrono::milliseconds requestTimeout;
};

TEST(URLSessionClient, AStalledAnswerTimesOut) {
    const std::vector<TimeoutCase> cases = {
        {"no data for the idle timeout", 1s, 60s},
        {"the whole request over its time", 25s, 1s},
    };
    for (const auto& c : cases) {
        LoopbackServer server([&](httplib::Server& routes) {
            routes.Get("/slow", [&](const httplib::Request&, httplib::Response& response) {
                server.stall(30s);
                response.set_content("too late", "application/octet-stream");
            });
        });
        const auto answer = URLSessionClient(c.timeout, c.requestTimeout).get(server.url("/slow"), {});
        ASSERT_FALSE(answer.ok()) << c.what;
        EXPECT_EQ(answer.error().kind, TransportErrorKind::timedOut) << c.what;
    }
}

TEST(URLSessionClient, BodyOverTheLimitFailsAsTooLarge) {
    LoopbackServer server([](httplib::Server& routes) {
        routes.Get(R"(/bytes/(\d+))", [](const httplib::Request& request, httplib::Response& response) {
            response.set_content(std::string(std::stoul(request.matches[1]), 'x'), "application/octet-stream");
        });
    });
    URLSessionClient small(25s, 60s, 1000);
    const auto atLimit = small.get(server.url("/bytes/1000"), {});
    ASSERT_TRUE(atLimit.ok());
    EXPECT_EQ(atLimit->body.size(), 1000u);
    const auto over = small.get(server.url("/bytes/1001"), {});
    ASSERT_FALSE(over.ok());
    EXPECT_EQ(over.error().kind, TransportErrorKind::tooLarge);
    EXPECT_GT(over.error().wireBytes, 0) << "the bytes that arrived before the cut are still reported";
}

TEST(URLSessionClient, StoppingAbortsTheRequestsInFlightAndRefusesLaterOnes) {
    std::atomic<int> arrived{0};
    LoopbackServer server([&](httplib::Server& routes) {
        routes.Get("/slow", [&](const httplib::Request&, httplib::Response& response) {
            ++arrived;
            server.stall(30s);
            response.set_content("too late", "application/octet-stream");
        });
    });
    auto http = client();
    URLSessionClient copy = http;
    auto waiting = std::async(std::launch::async, [&] { return copy.get(server.url("/slow"), {}); });
    for (int waited = 0; arrived.load() == 0 && waited < 30'000; ++waited) std::this_thread::sleep_for(1ms);
    ASSERT_EQ(arrived.load(), 1);

    http.stopAll();
    ASSERT_EQ(waiting.wait_for(20s), std::future_status::ready);
    const auto stopped = waiting.get();
    const auto later = http.head(server.url("/slow"), {});

    ASSERT_FALSE(stopped.ok());
    EXPECT_EQ(stopped.error().kind, TransportErrorKind::cancelled);
    ASSERT_FALSE(later.ok());
    EXPECT_EQ(later.error().kind, TransportErrorKind::cancelled);
    EXPECT_EQ(arrived.load(), 1);
}

// The limit holds for the whole request, so a chain of redirects, each with a body just under it, cannot bring
// in the limit once per hop.
TEST(URLSessionClient, RedirectBodiesCountAgainstTheBodyLimit) {
    LoopbackServer server([](httplib::Server& routes) {
        // /hop/<redirects left>/<bytes in each redirect's body>/<bytes in the answer>
        routes.Get(R"(/hop/(\d+)/(\d+)/(\d+))", [](const httplib::Request& request, httplib::Response& response) {
            const int left = std::stoi(request.matches[1]);
            const std::string sizes = std::string(request.matches[2]) + "/" + std::string(request.matches[3]);
            if (left == 0) {
                response.set_content(std::string(std::stoul(request.matches[3]), 'a'), "application/octet-stream");
                return;
            }
            response.status = 302;
            response.set_header("Location", "/hop/" + std::to_string(left - 1) + "/" + sizes);
            response.set_content(std::string(std::stoul(request.matches[2]), 'r'), "application/octet-stream");
        });
    });
    struct Case {
        const char* path;
        bool ok;
    };
    const Case cases[] = {
        {"/hop/1/600/400", true},    // 1,000 bytes in all
        {"/hop/1/600/401", false},
        {"/hop/10/99/10", true},     // 1,000 bytes in all
        {"/hop/10/900/900", false},  // each hop under the limit, the whole far over it
        {"/hop/2/0/1000", true},
    };
    URLSessionClient small(25s, 60s, 1000);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const auto answer = small.get(server.url(c.path), {});
        ASSERT_EQ(answer.ok(), c.ok);
        if (!c.ok) {
            EXPECT_EQ(answer.error().kind, TransportErrorKind::tooLarge);
        }
    }
}

TEST(URLSessionClient, CompressedBodyThatExpandsPastTheDefaultLimitFailsAsTooLarge) {
    const std::string bomb = test_support::gzip(std::string(URLSessionClient::defaultBodyLimit + 1024 * 1024, '\0'));
    ASSERT_LT(bomb.size(), 100'000u);
    LoopbackServer server([&](httplib::Server& routes) {
        routes.Get("/bomb", [&](const httplib::Request&, httplib::Response& response) {
            response.set_header("Content-Encoding", "gzip");
            response.set_content(bomb, "application/octet-stream");
        });
    });
    const auto answer = client().get(server.url("/bomb"), {});
    ASSERT_FALSE(answer.ok());
    EXPECT_EQ(answer.error().kind, TransportErrorKind::tooLarge);
}

TEST(URLSessionClient, RefusesAddressesThatAreNotHttpOrHttps) {
    auto http = client();
    for (const std::string address : {"file:///etc/passwd", "ftp://127.0.0.1/", "127.0.0.1/feed", ""}) {
        const auto get = http.get(address, {});
        ASSERT_FALSE(get.ok()) << address;
        EXPECT_EQ(get.error().kind, TransportErrorKind::invalidURL) << address;
        const auto head = http.head(address, {});
        ASSERT_FALSE(head.ok()) << address;
        EXPECT_EQ(head.error().kind, TransportErrorKind::invalidURL) << address;
    }
}

TEST(URLSessionClient, RedirectToAnotherSchemeFails) {
    LoopbackServer server([](httplib::Server& routes) {
        routes.Get("/to-file", [](const httplib::Request&, httplib::Response& response) {
            response.status = 302;
            response.set_header("Location", "file:///etc/passwd");
        });
        routes.Get("/to-ftp", [](const httplib::Request&, httplib::Response& response) {
            response.status = 301;
            response.set_header("Location", "ftp://127.0.0.1/secret");
        });
    });
    auto http = client();
    for (const std::string path : {"/to-file", "/to-ftp"}) {
        const auto answer = http.get(server.url(path), {});
        ASSERT_FALSE(answer.ok()) << path;
        EXPECT_EQ(answer.error(), (TransportError{TransportErrorKind::other, 1})) << path;
    }
}

TEST(URLSessionClient, SendsStandardHeadersThatACallerHeaderReplaces) {
    std::mutex mutex;
    std::vector<httplib::Headers> seen;
    LoopbackServer server([&](httplib::Server& routes) {
        routes.Get("/echo", [&](const httplib::Request& request, httplib::Response& response) {
            const std::lock_guard lock(mutex);
            seen.push_back(request.headers);
            response.set_content("ok", "application/octet-stream");
        });
    });
    auto http = client();
    ASSERT_TRUE(http.get(server.url("/echo"), {}).ok());
    ASSERT_TRUE(http.get(server.url("/echo"), {{"accept-language", "fr"}, {"Accept", "application/dns-json"}}).ok());

    const std::lock_guard lock(mutex);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].count("User-Agent"), 1u);
    EXPECT_EQ(seen[0].find("User-Agent")->second, RequestHeaders::userAgent());
    EXPECT_EQ(seen[0].find("Accept-Language")->second, "en-GB,en;q=0.9");
    EXPECT_EQ(seen[1].count("Accept-Language"), 1u);
    EXPECT_EQ(seen[1].find("Accept-Language")->second, "fr");
    EXPECT_EQ(seen[1].find("Accept")->second, "application/dns-json");
    EXPECT_EQ(seen[1].find("User-Agent")->second, RequestHeaders::userAgent());
}

TEST(URLSessionClient, CallerHeaderCannotSmuggleInFurtherHeaders) {
    std::mutex mutex;
    httplib::Headers seen;
    LoopbackServer server([&](httplib::Server& routes) {
        routes.Get("/echo", [&](const httplib::Request& request, httplib::Response& response) {
            const std::lock_guard lock(mutex);
            seen = request.headers;
            response.set_content("ok", "application/octet-stream");
        });
    });
    const auto answer = client().get(server.url("/echo"), {{"X-Note", "a\r\nX-Injected: 1"}, {"Bad Name", "x"}});
    ASSERT_TRUE(answer.ok());
    const std::lock_guard lock(mutex);
    EXPECT_EQ(seen.count("X-Injected"), 0u);
    EXPECT_EQ(seen.count("Bad Name"), 0u);
    ASSERT_EQ(seen.count("X-Note"), 1u);
    EXPECT_EQ(seen.find("X-Note")->second, "aX-Injected: 1");
}

TEST(URLSessionClient, AuthorizationStaysWithTheFirstOrigin) {
    std::mutex mutex;
    std::vector<std::string> authorizations;  // what each landing saw, "-" for none
    const auto record = [&](const httplib::Request& request, httplib::Response& response) {
        const std::lock_guard lock(mutex);
        authorizations.push_back(request.has_header("Authorization") ? request.get_header_value("Authorization")
                                                                      : "-");
        response.set_content("landed", "application/octet-stream");
    };
    LoopbackServer other([&](httplib::Server& routes) { routes.Get("/landing", record); });
    LoopbackServer home([&](httplib::Server& routes) {
        routes.Get("/landing", record);
        routes.Get("/away", [&](const httplib::Request&, httplib::Response& response) {
            response.status = 302;
            response.set_header("Location", other.url("/landing"));
        });
        routes.Get("/stay", [](const httplib::Request&, httplib::Response& response) {
            response.status = 302;
            response.set_header("Location", "/landing");
        });
    });
    auto http = client();
    const HTTPHeaders key{{"Authorization", "Bearer sk_test_key"}};
    ASSERT_TRUE(http.get(home.url("/stay"), key).ok());
    ASSERT_TRUE(http.get(home.url("/away"), key).ok());
    const std::lock_guard lock(mutex);
    EXPECT_EQ(authorizations, (std::vector<std::string>{"Bearer sk_test_key", "-"}));
}

TEST(URLSessionClient, UntrustedCertificateFailsAsTLS) {
    const std::string fixtures = QUILLMERE_FIXTURES_DIR "/http/";
    LoopbackServer server(
        [](httplib::Server& routes) {
            routes.Get("/", [](const httplib::Request&, httplib::Response& response) {
                response.set_content("secret", "application/octet-stream");
            });
        },
        std::make_unique<httplib::SSLServer>((fixtures + "untrusted_loopback_cert.pem").c_str(),
                                             (fixtures + "untrusted_loopback_key.pem").c_str()),
        "https");
    const auto answer = client().get(server.url("/"), {});
    ASSERT_FALSE(answer.ok());
    EXPECT_EQ(answer.error().kind, TransportErrorKind::tls);
}

TEST(URLSessionClient, RepeatedResponseHeadersAreJoined) {
    LoopbackServer server([](httplib::Server& routes) {
        routes.Get("/", [](const httplib::Request&, httplib::Response& response) {
            response.headers.emplace("Cache-Control", "public");
            response.headers.emplace("cache-control", "max-age=600");
            response.headers.emplace("Link", "<a>");
            response.set_content("ok", "application/octet-stream");
        });
    });
    const auto answer = client().get(server.url("/"), {});
    ASSERT_TRUE(answer.ok());
    EXPECT_EQ(answer->headers.at("cache-control"), "public, max-age=600");
    EXPECT_EQ(answer->headers.at("link"), "<a>");
}

TEST(URLSessionClient, ReadsOddlyWrittenHeadersAsCleanText) {
    RawServer server(
        "HTTP/1.1 103 Early Hints\r\n"
        "Link: </style.css>; rel=preload\r\n"
        "\r\n"
        "HTTP/1.1 200 OK\r\n"
        "ETag: \"a\rb\"\r\n"
        "X-Folded: first\r\n"
        "  second\r\n"
        "X-Latin: caf\xE9\r\n"
        "Content-Length: 2\r\n"
        "Connection: close\r\n"
        "\r\n"
        "ok");
    const auto answer = client().get(server.url("/"), {});
    ASSERT_TRUE(answer.ok());
    EXPECT_EQ(answer->status, 200);
    EXPECT_EQ(text(answer->body), "ok");
    EXPECT_FALSE(answer->headers.contains("link"));
    EXPECT_EQ(answer->headers.at("etag"), "\"ab\"");
    EXPECT_EQ(answer->headers.at("x-folded"), "first second");
    EXPECT_FALSE(answer->headers.contains("x-latin"));
    for (const auto& [name, value] : answer->headers) {
        EXPECT_EQ(value.find_first_of("\r\n"), std::string::npos) << name;
    }
}

}  // namespace
}  // namespace quillmere

namespace quillmere {
namespace {

using test_support::CertificateSpec;
using test_support::Issued;

// A PEM bundle in the temporary folder, removed with it.
class BundleFile {
public:
    explicit BundleFile(const std::string& contents)
        : path_(std::filesystem::temp_directory_path() /
                ("quillmere-bundle-" + std::to_string(::getpid()) + "-" + std::to_string(counter()++) + ".pem")) {
        std::ofstream(path_) << contents;
    }
    ~BundleFile() { std::filesystem::remove(path_); }
    std::string path() const { return path_.string(); }

private:
    static std::atomic<int>& counter() {
        static std::atomic<int> made = 0;
        return made;
    }
    std::filesystem::path path_;
};

Issued authority(const std::string& name) {
    const Date now = std::chrono::time_point_cast<std::chrono::milliseconds>(std::chrono::system_clock::now());
    return test_support::issue(CertificateSpec{name, "Quillmere tests", now - std::chrono::hours(24),
                                               now + std::chrono::hours(24 * 30), true});
}

Issued serverOf(const Issued& issuer) {
    const Date now = std::chrono::time_point_cast<std::chrono::milliseconds>(std::chrono::system_clock::now());
    return test_support::issue(
        CertificateSpec{"127.0.0.1", "", now - std::chrono::hours(24), now + std::chrono::hours(24 * 30), false},
        &issuer);
}

void answersHello(httplib::Server& routes) {
    routes.Get("/", [](const httplib::Request&, httplib::Response& response) {
        response.set_content("hello", "text/plain");
    });
}

TEST(URLSessionClient, TrustsExactlyTheAuthoritiesOfItsBundle) {
    const Issued trusted = authority("Trusted Test Authority");
    const Issued other = authority("Other Test Authority");
    const auto server = test_support::httpsServer(answersHello, serverOf(trusted));
    const BundleFile withTrusted(test_support::pem(other) + test_support::pem(trusted));
    const BundleFile withoutTrusted(test_support::pem(other));

    const auto accepted = URLSessionClient(25s, 60s, URLSessionClient::defaultBodyLimit, withTrusted.path())
                              .get(server->url("/"), {});
    ASSERT_TRUE(accepted.ok()) << static_cast<int>(accepted.error().kind);
    EXPECT_EQ(text(accepted->body), "hello");

    // Every request of a client is checked, the second as strictly as the first.
    URLSessionClient refusing(25s, 60s, URLSessionClient::defaultBodyLimit, withoutTrusted.path());
    for (int request = 0; request < 2; ++request) {
        const auto refused = refusing.get(server->url("/"), {});
        ASSERT_FALSE(refused.ok());
        EXPECT_EQ(refused.error().kind, TransportErrorKind::tls);
    }
}

TEST(URLSessionClient, RequestsToTheSameHostGoOverTheConnectionTheFirstLeftOpen) {
    const Issued trusted = authority("Reuse Test Authority");
    const BundleFile bundle(test_support::pem(trusted));
    std::mutex mutex;
    std::vector<int> ports;
    const auto recordPort = [&](httplib::Server& routes) {
        routes.Get("/", [&](const httplib::Request& request, httplib::Response& response) {
            const std::lock_guard lock(mutex);
            ports.push_back(request.remote_port);
            response.set_content("hello", "text/plain");
        });
    };
    LoopbackServer plain(recordPort);
    const auto tls = test_support::httpsServer(recordPort, serverOf(trusted));

    for (const std::string& address : {plain.url("/"), tls->url("/")}) {
        SCOPED_TRACE(address);
        {
            const std::lock_guard lock(mutex);
            ports.clear();
        }
        const URLSessionClient first(25s, 60s, URLSessionClient::defaultBodyLimit, bundle.path());
        const URLSessionClient copy = first;
        ASSERT_TRUE(URLSessionClient(first).get(address, {}).ok());
        ASSERT_TRUE(URLSessionClient(copy).get(address, {}).ok());
        const std::lock_guard lock(mutex);
        ASSERT_EQ(ports.size(), 2u);
        EXPECT_EQ(ports[0], ports[1]);
    }
}

}  // namespace
}  // namespace quillmere
