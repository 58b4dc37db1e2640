#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "core/fetch/domain/dns_catalogue.hpp"
#include "core/fetch/domain/domain_reader.hpp"
#include "core/support/scripted_client.hpp"

#include "test_paths.hpp"

namespace quillmere {
namespace {

using test_support::answer;
using test_support::failure;
using test_support::ScriptedClient;
using Texts = std::vector<std::string>;

constexpr int typeA = 1, typeNS = 2, typeCNAME = 5, typeMX = 15, typeTXT = 16;

std::string dnsURL(const std::string& name, const std::string& type) {
    return "https://dns.test/resolve?name=" + name + "&type=" + type;
}
std::string rdapURL(const std::string& apex) { return "https://rdap.test/domain/" + apex; }

// An answer in the default resolver's shape: names with a final dot, TTLs, a question echoed back.
HTTPResult dnsAnswer(const std::string& name, std::vector<std::pair<int, std::string>> records) {
    auto answers = json::Json::array();
    for (const auto& [type, data] : records) {
        answers.push_back({{"name", name + "."}, {"type", type}, {"TTL", 300}, {"data", data}});
    }
    const json::Json body = {{"Status", 0}, {"TC", false}, {"RD", true}, {"RA", true}, {"AD", false}, {"CD", false},
                             {"Question", {{{"name", name + "."}, {"type", records.empty() ? 1 : records[0].first}}}},
                             {"Answer", answers}};
    return answer(200, {{"content-type", "application/x-javascript; charset=UTF-8"}}, body.dump());
}

// The answer for a name that does not exist: no "Answer" at all.
HTTPResult noSuchName(const std::string& name) {
    return answer(200, {}, R"({"Status":3,"TC":false,"RD":true,"RA":true,"AD":false,"CD":false,"Question":[{"name":")" +
                               name + R"(.","type":1}]})");
}

std::string fixture(const std::string& name) {
    std::ifstream file(std::string(QUILLMERE_FIXTURES_DIR) + "/domain/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

class FakeCertificates final : public CertificateReading {
public:
    explicit FakeCertificates(std::optional<CertificateAnswer> answer) : answer_(std::move(answer)) {}
    std::optional<CertificateAnswer> certificate(const std::string& host) override {
        const std::lock_guard guard(lock_);
        asked_.push_back(host);
        return answer_;
    }
    Texts asked() {
        const std::lock_guard guard(lock_);
        return asked_;
    }

private:
    std::optional<CertificateAnswer> answer_;
    std::mutex lock_;
    Texts asked_;
};

Catalogue testCatalogue() {
    using test_support::dnsPatterns;
    using test_support::dnsVendor;
    return test_support::dnsCatalogue({
        dnsVendor("vercel", dnsPatterns({{"ns", "vercel-dns.com"}}),
                  {test_support::dnsProduct("hosting", dnsPatterns({{"cname", "vercel-dns.com"}, {"a", "76.76.21."}}))}),
        dnsVendor("sendgrid", dnsPatterns({{"mx", "sendgrid.net"}, {"spf", "sendgrid.net"}})),
        dnsVendor("google", dnsPatterns({{"mx", "google.com"}, {"spf", "_spf.google.com"}})),
    });
}

const CertificateAnswer certificate{"R11", *civilDate(2026, 1, 14, 9, 30), 200};

// A reader over a scripted client, a fake certificate reader and the library's own suffix list.
struct Fixture {
    std::shared_ptr<ScriptedClient> client = std::make_shared<ScriptedClient>();
    std::shared_ptr<FakeCertificates> certificates;
    DomainReader reader;

    explicit Fixture(std::optional<CertificateAnswer> answer = certificate,
                     DomainServices services = {"https://dns.test", "https://rdap.test", &PublicSuffixes::builtIn()})
        : certificates(std::make_shared<FakeCertificates>(std::move(answer))),
          reader(client, certificates, testCatalogue(), std::move(services)) {}

    // Every question for www.example.com answered in the default resolver's shape, and the registry's RDAP answer.
    void scriptExample() {
        client->script(dnsURL("www.example.com", "A"),
                       {dnsAnswer("www.example.com", {{typeCNAME, "cname.vercel-dns.com."},
                                                      {typeA, "76.76.21.21"},
                                                      {typeA, "76.76.21.98"}})});
        client->script(dnsURL("www.example.com", "CNAME"),
                       {dnsAnswer("www.example.com", {{typeCNAME, "cname.vercel-dns.com."}})});
        client->script(dnsURL("example.com", "NS"), {dnsAnswer("example.com", {{typeNS, "ns1.vercel-dns.com."},
                                                                               {typeNS, "ns2.vercel-dns.com."}})});
        client->script(dnsURL("example.com", "MX"), {dnsAnswer("example.com", {{typeMX, "1 aspmx.l.google.com."},
                                                                               {typeMX, "10 mx.sendgrid.net."}})});
        client->script(dnsURL("example.com", "TXT"),
                       {dnsAnswer("example.com",
                                  {{typeTXT, "\"google-site-verification=7Hq0\""},
                                   {typeTXT, "\"v=spf1 include:_spf.google.com include:sendgrid.net\" \" ~all\""}})});
        client->script(dnsURL("_dmarc.example.com", "TXT"),
                       {dnsAnswer("_dmarc.example.com", {{typeTXT, "\"v=DMARC1; p=reject; sp=none; rua=mailto:d@example.com\""}})});
        client->script(rdapURL("example.com"), {answer(200, {{"content-type", "application/rdap+json"}}, fixture("rdap_domain.json"))});
    }
};

Evidence seen(const std::string& detail) { return Evidence{SignalKind::hosts, detail, "www.example.com", std::nullopt}; }

TEST(DomainReader, ReadsFindingsMailPolicyCertificateAndRegistration) {
    Fixture fixture;
    fixture.scriptExample();
    DomainReport expected;
    expected.host = "www.example.com";
    expected.apex = "example.com";
    expected.findings = {
        {ServiceRef::product("vercel", "hosting"),
         {seen("CNAME cname.vercel-dns.com"), seen("A 76.76.21.21"), seen("A 76.76.21.98")}},
        {ServiceRef::vendor("sendgrid"), {seen("MX mx.sendgrid.net"), seen("SPF include:sendgrid.net")}},
        {ServiceRef::vendor("google"), {seen("MX aspmx.l.google.com"), seen("SPF include:_spf.google.com")}},
    };
    expected.certificateIssuer = "R11";
    expected.certificateExpires = certificate.expires;
    expected.httpsStatus = 200;
    expected.registrar = "RESERVED-Internet Assigned Numbers Authority";
    expected.registrationExpires = civilDate(2025, 8, 13, 4);
    expected.spf = "v=spf1 include:_spf.google.com include:sendgrid.net ~all";
    expected.dmarcPolicy = "reject";
    EXPECT_EQ(fixture.reader.read("www.example.com"), expected);
    EXPECT_EQ(fixture.certificates->asked(), Texts{"www.example.com"});
}

TEST(DomainReader, AsksSixQuestionsAtOnceThenTheRegistrationWithTheirAcceptHeaders) {
    Fixture fixture;
    fixture.scriptExample();
    fixture.client->holdUntilOpen(6, std::chrono::seconds(10));
    fixture.reader.read("www.example.com");
    EXPECT_EQ(fixture.client->maxOpen(), 6);
    auto requests = fixture.client->requests();
    ASSERT_EQ(requests.size(), 7u);
    EXPECT_EQ(requests.back().url, rdapURL("example.com"));
    EXPECT_EQ(requests.back().headers, (HTTPHeaders{{"Accept", "application/rdap+json"}}));
    requests.pop_back();
    Texts asked;
    for (const auto& request : requests) {
        asked.push_back(request.url);
        EXPECT_EQ(request.headers, (HTTPHeaders{{"Accept", "application/dns-json"}}));
    }
    std::ranges::sort(asked);
    EXPECT_EQ(asked, (Texts{dnsURL("_dmarc.example.com", "TXT"), dnsURL("example.com", "MX"), dnsURL("example.com", "NS"),
                            dnsURL("example.com", "TXT"), dnsURL("www.example.com", "A"),
                            dnsURL("www.example.com", "CNAME")}));
}

TEST(DomainReader, EachFailedPartAddsItsSentenceInOrder) {
    const std::string dns(DomainReader::dnsUnreadable), certificateProblem(DomainReader::certificateUnreadable),
        registration(DomainReader::registrationUnreadable);
    struct Case {
        const char* name;
        std::optional<HTTPResult> a, ns, rdap;
        bool certificateRead;
        Texts problems;
    };
    const std::vector<Case> cases = {
        {"all read", {}, {}, {}, true, {}},
        {"A failed", answer(503), {}, {}, true, {}},
        {"NS failed", {}, failure(TransportErrorKind::timedOut), {}, true, {}},
        {"A and NS failed", answer(404), failure(TransportErrorKind::hostNotFound), {}, true, {dns}},
        {"A and NS not JSON objects", answer(200, {}, "<html>oops</html>"), answer(200, {}, "[1]"), {}, true, {dns}},
        {"A and NS objects without a resolver's answer code", answer(200, {}, "{}"),
         answer(200, {}, R"({"error":"Rate limit exceeded","code":429})"), {}, true, {dns}},
        {"no certificate", {}, {}, {}, false, {certificateProblem}},
        {"registration 404", {}, {}, answer(404, {}, "{}"), true, {registration}},
        {"registration offline", {}, {}, failure(TransportErrorKind::offline), true, {registration}},
        {"registration not JSON", {}, {}, answer(200, {}, "Rate limit exceeded"), true, {registration}},
        {"registration not an object", {}, {}, answer(200, {}, "[]"), true, {registration}},
        {"registration without registrar or expiry", {}, {}, answer(200, {}, R"({"objectClassName":"domain"})"), true, {}},
        {"registration an empty object", {}, {}, answer(200, {}, "{}"), true, {registration}},
        {"registration an error object", {}, {},
         answer(200, {{"content-type", "application/rdap+json"}},
                R"({"rdapConformance":["rdap_level_0"],"errorCode":404,"title":"Not Found","description":)"
                R"(["The domain you requested is not registered here."]})"),
         true, {registration}},
        {"everything failed", answer(500), answer(500), answer(500), false, {dns, certificateProblem, registration}},
    };
    for (const auto& [name, a, ns, rdap, certificateRead, problems] : cases) {
        SCOPED_TRACE(name);
        Fixture fixture(certificateRead ? std::optional(certificate) : std::nullopt);
        fixture.scriptExample();
        if (a) fixture.client->script(dnsURL("www.example.com", "A"), {*a});
        if (ns) fixture.client->script(dnsURL("example.com", "NS"), {*ns});
        if (rdap) fixture.client->script(rdapURL("example.com"), {*rdap});
        const auto report = fixture.reader.read("www.example.com");
        EXPECT_EQ(report.problems, problems);
        EXPECT_EQ(report.certificateIssuer.has_value(), certificateRead);
        EXPECT_EQ(report.httpsStatus.has_value(), certificateRead);
        // The other questions still give their findings and mail policy.
        EXPECT_EQ(report.dmarcPolicy, "reject");
        EXPECT_FALSE(report.findings.empty());
    }
}

// A resolver that could not reach the domain's name servers for one question: a 200 answer with SERVFAIL.
HTTPResult serverFailure(const std::string& name) {
    return answer(200, {}, R"({"Status":2,"TC":false,"RD":true,"RA":true,"AD":false,"CD":false,"Question":[{"name":")" +
                               name + R"(.","type":16}],"Comment":"at delegation example.com."})");
}

TEST(DomainReader, FailedMailQuestionLeavesTheMailPolicyUnknown) {
    const Texts mailProblem{std::string(DomainReader::mailPolicyUnreadable)};
    struct Case {
        const char* name;
        std::string question;
        HTTPResult failed;
    };
    const std::vector<Case> cases = {
        {"the DMARC question fails alone", "_dmarc.example.com", serverFailure("_dmarc.example.com")},
        {"the DMARC question is refused", "_dmarc.example.com", answer(200, {}, R"({"Status":5})")},
        {"the DMARC question gets no answer", "_dmarc.example.com", failure(TransportErrorKind::timedOut)},
        {"the TXT question fails", "example.com", serverFailure("example.com")},
    };
    for (const auto& [name, question, failed] : cases) {
        SCOPED_TRACE(name);
        Fixture fixture;
        fixture.scriptExample();
        fixture.client->script(dnsURL(question, "TXT"), {failed});
        const auto report = fixture.reader.read("www.example.com");
        EXPECT_EQ(report.problems, mailProblem);
        EXPECT_TRUE(DomainReader::mailPolicyUnknown(report));
        EXPECT_FALSE(report.findings.empty());
    }
    Fixture answered;
    answered.scriptExample();
    EXPECT_FALSE(DomainReader::mailPolicyUnknown(answered.reader.read("www.example.com")));
}

// A registry's answer for a domain it holds no registrar or dates of.
HTTPResult bareRegistration() {
    return answer(200, {{"content-type", "application/rdap+json"}},
                  R"({"objectClassName":"domain","ldhName":"EXAMPLE.COM","rdapConformance":["rdap_level_0"]})");
}

TEST(DomainReader, FailedQuestionsCountAsNoRecords) {
    Fixture fixture;
    fixture.client->script(rdapURL("example.com"), {bareRegistration()});
    const auto report = fixture.reader.read("www.example.com");
    EXPECT_TRUE(report.findings.empty());
    EXPECT_EQ(report.spf, std::nullopt);
    EXPECT_EQ(report.dmarcPolicy, std::nullopt);
    EXPECT_EQ(report.problems, Texts{std::string(DomainReader::dnsUnreadable)});
}

TEST(DomainReader, NameThatDoesNotExistIsNoFailure) {
    Fixture fixture;
    for (const auto& [name, type] : std::vector<std::pair<std::string, std::string>>{
             {"www.example.com", "A"}, {"www.example.com", "CNAME"}, {"example.com", "NS"}, {"example.com", "MX"},
             {"example.com", "TXT"}, {"_dmarc.example.com", "TXT"}}) {
        fixture.client->script(dnsURL(name, type), {noSuchName(name)});
    }
    fixture.client->script(rdapURL("example.com"), {bareRegistration()});
    const auto report = fixture.reader.read("www.example.com");
    EXPECT_TRUE(report.findings.empty());
    EXPECT_TRUE(report.problems.empty());
    EXPECT_EQ(report.spf, std::nullopt);
}

TEST(DomainReader, CertificateSeenWithoutAnHTTPAnswerStillSetsIssuerAndExpiry) {
    Fixture fixture(CertificateAnswer{"Expired Intermediate", *civilDate(2021, 3, 1), 0});
    fixture.scriptExample();
    const auto report = fixture.reader.read("www.example.com");
    EXPECT_EQ(report.certificateIssuer, "Expired Intermediate");
    EXPECT_EQ(report.certificateExpires, civilDate(2021, 3, 1));
    EXPECT_EQ(report.httpsStatus, 0);
    EXPECT_TRUE(report.problems.empty());
}

TEST(DomainReader, HostThatIsNotADomainNameGetsOnlyThatProblemAndSendsNothing) {
    for (const std::string host : {"Example.com", "localhost", "example.com\n", "https://example.com", ""}) {
        SCOPED_TRACE(host);
        Fixture fixture;
        const auto report = fixture.reader.read(host);
        EXPECT_EQ(report.host, host);
        EXPECT_EQ(report.problems, Texts{"Not a domain name"});
        EXPECT_TRUE(report.findings.empty());
        DomainReport onlyTheProblem;
        onlyTheProblem.host = host;
        onlyTheProblem.apex = report.apex;
        onlyTheProblem.problems = {"Not a domain name"};
        EXPECT_EQ(report, onlyTheProblem);
        EXPECT_TRUE(fixture.client->requests().empty());
        EXPECT_TRUE(fixture.certificates->asked().empty());
    }
    EXPECT_EQ(Fixture().reader.read("Example.com").apex, "example.com");
}

TEST(DomainReader, RegistrationIsReadForTheApexButNotUnderAPlatformsSharedSuffix) {
    struct Case {
        std::string host;
        std::string apex;
        bool readsRegistration;
    };
    for (const auto& [host, apex, readsRegistration] : std::vector<Case>{{"www.example.co.uk", "example.co.uk", true},
                                                                        {"shop.example.com.br", "example.com.br", true},
                                                                        {"myapp.github.io", "myapp.github.io", false},
                                                                        {"github.io", "github.io", false},
                                                                        {"preview.myapp.vercel.app", "myapp.vercel.app", false}}) {
        SCOPED_TRACE(host);
        Fixture fixture;
        const auto report = fixture.reader.read(host);
        EXPECT_EQ(report.apex, apex);
        Texts asked;
        for (const auto& request : fixture.client->requests()) asked.push_back(request.url);
        EXPECT_TRUE(std::ranges::count(asked, dnsURL(apex, "NS")) == 1);
        EXPECT_EQ(std::ranges::count(asked, rdapURL(apex)), readsRegistration ? 1 : 0);
        // Nothing answers in this case, so a registration that was read is one that failed.
        const bool registrationProblem =
            std::ranges::count(report.problems, std::string(DomainReader::registrationUnreadable)) == 1;
        EXPECT_EQ(registrationProblem, readsRegistration);
    }
}

TEST(DomainReader, AddressThatDoesNotFormIsAFailedPartWithNothingSent) {
    Fixture fixture(certificate, DomainServices{"not a resolver", "not an rdap service", &PublicSuffixes::builtIn()});
    const auto report = fixture.reader.read("www.example.com");
    EXPECT_EQ(report.problems, (Texts{std::string(DomainReader::dnsUnreadable), std::string(DomainReader::registrationUnreadable)}));
    EXPECT_TRUE(fixture.client->requests().empty());
    EXPECT_EQ(fixture.reader.dns("example.com", "A"), std::nullopt);
}

TEST(DomainReader, DNSQuestionJoinsTheResolverNameAndTypeAsPlainText) {
    Fixture fixture;
    fixture.client->script(dnsURL("example.com", "MX"), {dnsAnswer("example.com", {{typeMX, "10 mx.example.com."}})});
    EXPECT_EQ(fixture.reader.dns("example.com", "MX"), Texts{"10 mx.example.com"});
    EXPECT_EQ(fixture.reader.dns("example.com", "NS"), std::nullopt);  // unscripted: 404
    const auto requests = fixture.client->requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].url, "https://dns.test/resolve?name=example.com&type=MX");
}

TEST(DomainReader, HostCheckTakesLowerCaseNamesWithADotOfAtMost253Characters) {
    struct Case {
        std::string host;
        bool valid;
    };
    const std::vector<Case> cases = {
        {"example.com", true},
        {"www.example-site.co.uk", true},
        {"a..b", true},
        {"-.-", true},
        {"Example.com", false},
        {"localhost", false},
        {"", false},
        {"example.com\n", false},
        {"example.com\r\n", false},
        {"\nexample.com", false},
        {"exa mple.com", false},
        {"ex_ample.com", false},
        {"exämple.com", false},
        {"example.com/", false},
        {"example.com:8443", false},
        {std::string(249, 'a') + ".com", true},
        {std::string(250, 'a') + ".com", false},
    };
    for (const auto& [host, valid] : cases) {
        EXPECT_EQ(DomainReader::isValidHost(host), valid) << host.size() << " " << host;
    }
}

TEST(DomainReader, ApexComesFromThePublicSuffixList) {
    // The installed list and the library's own copy agree on long-standing suffixes.
    for (const auto& [host, apex] : std::vector<std::pair<std::string, std::string>>{
             {"www.example.co.uk", "example.co.uk"}, {"myapp.github.io", "myapp.github.io"}, {"co.uk", "co.uk"}}) {
        EXPECT_EQ(DomainReader::apex(host), apex);
    }
}

}  // namespace
}  // namespace quillmere
