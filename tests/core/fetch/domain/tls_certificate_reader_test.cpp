#include <gtest/gtest.h>

#include <mutex>
#include <ostream>
#include <optional>
#include <string>
#include <vector>

#include "core/fetch/domain/test_authority.hpp"
#include "core/fetch/domain/tls_certificate_reader.hpp"
#include "core/fetch/http/request_headers.hpp"
#include "core/support/scratch_repository.hpp"

namespace quillmere {

// Lets GoogleTest print a CertificateAnswer in failure messages; it sits in the answer's own
// namespace so argument-dependent lookup finds it.
void PrintTo(const CertificateAnswer& answer, std::ostream* out) {
    *out << "{" << answer.issuer << ", " << iso8601(answer.expires) << ", " << answer.status << "}";
}

namespace {

using test_support::Issued;
using test_support::issue;

// Noon on the given day; the optional from civilDate is taken as present.
Date noon(int year, int month, int day) { return *civilDate(year, month, day, 12); }

// Every leaf that is not meant to be expired shares this expiry, so answers compare against one
// value that differs from the intermediate's 2044 expiry.
const Date leafExpiry = noon(2040, 6, 30);

// An authority the reader trusts, an intermediate under it and server certificates for 127.0.0.1.
struct Authorities {
    // Self-signed, since no issuer is given; only this root is written to the trust file.
    Issued root = issue({"Quillmere Test Root", "", noon(2020, 1, 1), noon(2045, 1, 1), true});
    // Carries both a common name and an organisation, so the expected issuer "Quillmere Test
    // Intermediate" shows the common name winning.
    Issued intermediate =
        issue({"Quillmere Test Intermediate", "Quillmere Test CA Ltd", noon(2020, 1, 1), noon(2044, 1, 1), true}, &root);
    Issued leaf = issue({"127.0.0.1", "", noon(2020, 1, 1), leafExpiry, false}, &intermediate);
    // Signed directly by the root, so it verifies even when the server sends no intermediate.
    Issued leafUnderRoot = issue({"127.0.0.1", "", noon(2020, 1, 1), leafExpiry, false}, &root);
    // Expired in March 2021 while its intermediate is still valid, so only the leaf's dates make
    // it fail.
    Issued expiredLeaf = issue({"127.0.0.1", "", noon(2020, 1, 1), noon(2021, 3, 1), false}, &intermediate);

    test_support::ScratchRepository folder{"quillmere-certificates"};
    // Runs after all certificate members are initialised, writing the root in PEM form to the
    // scratch folder.
    Authorities() { folder.write("root.pem", test_support::pem(root)); }
    // Each call builds a new reader from the same root file, so a case never reuses a reader from
    // an earlier case.
    TLSCertificateReader reader() const { return TLSCertificateReader((folder.path() / "root.pem").string()); }
};

// What the test server was asked.
struct Seen {
    std::mutex lock;
    std::vector<httplib::Request> requests;
    int count() {
        const std::lock_guard guard(lock);
        return static_cast<int>(requests.size());
    }
};

// httplib answers HEAD with the GET handler, which is how the reader's HEAD probe reaches this
// route and is recorded.
std::function<void(httplib::Server&)> answering(int status, Seen& seen) {
    return [status, &seen](httplib::Server& server) {
        server.Get("/", [status, &seen](const httplib::Request& request, httplib::Response& response) {
            {
                const std::lock_guard guard(seen.lock);
                seen.requests.push_back(request);
            }
            response.status = status;
            // The redirect points at a .invalid host, so a reader that followed it would not come
            // back here and the count checked by the test stays at 1.
            if (status == 301) response.set_header("Location", "https://elsewhere.invalid/");
        });
    };
}

TEST(TLSCertificateReader, NormalChainGivesTheIntermediateTheSiteExpiryAndTheFirstAnswersStatus) {
    const Authorities authorities;
    // Non-200 statuses, a redirect among them, must come back exactly as the server sent them.
    for (const int status : {200, 204, 301, 503}) {
        SCOPED_TRACE(status);
        Seen seen;
        const auto server = test_support::httpsServer(answering(status, seen), authorities.leaf, {authorities.intermediate});
        auto reader = authorities.reader();
        const auto answer = reader.certificate(server->hostAndPort());
        // The issuer comes from the second certificate sent, while the expiry is the leaf's 2040
        // date, not the intermediate's.
        EXPECT_EQ(answer, (CertificateAnswer{"Quillmere Test Intermediate", leafExpiry, status}));
        EXPECT_EQ(seen.count(), 1);  // a redirect is reported, not followed
    }
}

TEST(TLSCertificateReader, ProbeIsOneHeadOfTheRootPageCarryingOnlyTheUserAgent) {
    const Authorities authorities;
    Seen seen;
    const auto server = test_support::httpsServer(answering(200, seen), authorities.leaf, {authorities.intermediate});
    auto reader = authorities.reader();
    ASSERT_TRUE(reader.certificate(server->hostAndPort()).has_value());
    ASSERT_EQ(seen.count(), 1);
    const auto& request = seen.requests.front();
    EXPECT_EQ(request.method, "HEAD");
    EXPECT_EQ(request.path, "/");
    EXPECT_EQ(request.get_header_value("User-Agent"), RequestHeaders::userAgent());
    // Accept-Language is checked by name as one header the probe must not carry.
    EXPECT_FALSE(request.has_header("Accept-Language"));
}

TEST(TLSCertificateReader, IssuerIsTheSecondCertificatesCommonNameElseItsOrganisation) {
    const Authorities authorities;
    struct Case {
        std::string commonName;
        std::string organisation;
        std::string issuer;
        int status;
    };
    // Each case issues its own intermediate under the trusted root: a common name wins, an empty
    // one falls back to the organisation, UTF-8 text passes through, and an empty subject gives
    // "?" with status 0.
    const std::vector<Case> cases = {
        {"Issuing CA 7", "Issuer Ltd", "Issuing CA 7", 200},
        {"", "Issuer Ltd", "Issuer Ltd", 200},
        {"Émetteur Général", "", "Émetteur Général", 200},
        // A certificate without a subject cannot be chained to, so the request itself fails.
        {"", "", "?", 0},
    };
    for (const auto& [commonName, organisation, issuer, status] : cases) {
        SCOPED_TRACE(issuer);
        const Issued intermediate =
            issue({commonName, organisation, noon(2020, 1, 1), noon(2044, 1, 1), true}, &authorities.root);
        const Issued leaf = issue({"127.0.0.1", "", noon(2020, 1, 1), leafExpiry, false}, &intermediate);
        Seen seen;
        const auto server = test_support::httpsServer(answering(200, seen), leaf, {intermediate});
        auto reader = authorities.reader();
        EXPECT_EQ(reader.certificate(server->hostAndPort()), (CertificateAnswer{issuer, leafExpiry, status}));
    }
}

// With no second certificate the issuer is "?"; the leaf under the root still verifies, but the
// one under the unsent intermediate cannot.
TEST(TLSCertificateReader, ServerSendingOnlyItsOwnCertificateGivesAQuestionMarkIssuer) {
    const Authorities authorities;
    struct Case {
        const Issued* leaf;
        int status;  // 0: the chain cannot be completed without the missing intermediate
    };
    for (const auto& [leaf, status] : {Case{&authorities.leafUnderRoot, 200}, Case{&authorities.leaf, 0}}) {
        SCOPED_TRACE(status);
        Seen seen;
        const auto server = test_support::httpsServer(answering(200, seen), *leaf);
        auto reader = authorities.reader();
        EXPECT_EQ(reader.certificate(server->hostAndPort()), (CertificateAnswer{"?", leafExpiry, status}));
    }
}

// The answer still carries the issuer and expiry taken from what was presented, even though
// verification failed; the expired case reports the leaf's own 2021 expiry.
TEST(TLSCertificateReader, RejectedCertificateIsReportedWithStatusZeroAndNoRequestIsSent) {
    const Authorities authorities;
    const Issued strangerRoot = issue({"Stranger Root", "", noon(2020, 1, 1), noon(2045, 1, 1), true});
    const Issued strangerIntermediate =
        issue({"Stranger Intermediate", "", noon(2020, 1, 1), noon(2044, 1, 1), true}, &strangerRoot);
    const Issued strangerLeaf = issue({"127.0.0.1", "", noon(2020, 1, 1), leafExpiry, false}, &strangerIntermediate);
    struct Case {
        const char* name;
        const Issued* leaf;
        const Issued* intermediate;
        CertificateAnswer expected;
    };
    const std::vector<Case> cases = {
        {"expired", &authorities.expiredLeaf, &authorities.intermediate,
         {"Quillmere Test Intermediate", noon(2021, 3, 1), 0}},
        {"unknown authority", &strangerLeaf, &strangerIntermediate, {"Stranger Intermediate", leafExpiry, 0}},
    };
    for (const auto& [name, leaf, intermediate, expected] : cases) {
        SCOPED_TRACE(name);
        Seen seen;
        const auto server = test_support::httpsServer(answering(200, seen), *leaf, {*intermediate});
        auto reader = authorities.reader();
        EXPECT_EQ(reader.certificate(server->hostAndPort()), expected);
        // No request reaches the route, because the certificate is refused before any HTTP is
        // sent.
        EXPECT_EQ(seen.count(), 0);
    }
}

TEST(TLSCertificateReader, AnswerThatIsNotHTTPGivesStatusZero) {
    const Authorities authorities;
    // The answer ends with a blank line like an HTTP header block, but its first line is not a
    // status line.
    const test_support::RawTLSServer server(authorities.leafUnderRoot, "SSH-2.0-not-a-web-server\r\n\r\n");
    auto reader = authorities.reader();
    // The raw server sends only its leaf, hence "?" as issuer, and its reply is not HTTP, hence
    // status 0.
    EXPECT_EQ(reader.certificate(server.hostAndPort()), (CertificateAnswer{"?", leafExpiry, 0}));
}

TEST(TLSCertificateReader, NoAnswerWhenTheCertificateWasNeverSeen) {
    const Authorities authorities;
    Seen seen;
    const test_support::LoopbackServer plainHTTP(answering(200, seen));
    const std::string plainHost = plainHTTP.hostAndPort();
    // Cases: a .invalid name that cannot resolve, text that is not a host name, an empty host, a
    // loopback port with no TLS server on it, and a plain HTTP server that never sends a
    // certificate.
    for (const std::string& host : std::vector<std::string>{"host.invalid", "not a host", "", "127.0.0.1:1", plainHost}) {
        SCOPED_TRACE(host);
        auto reader = authorities.reader();
        EXPECT_EQ(reader.certificate(host), std::nullopt);
    }
}

}  // namespace
}  // namespace quillmere
