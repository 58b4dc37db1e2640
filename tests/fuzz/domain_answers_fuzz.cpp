// The domain reader's answers: DNS over HTTPS (A, CNAME, NS, MX, TXT, the DMARC TXT) and RDAP, and what the
// report takes from them (mail policy, the services the records point at, the registration, the problems that make
// the mail policy unknown), and the public suffixes of a host. The input holds the seven answer bodies in that
// order, then a host name, separated by NUL bytes; a missing body is a 404.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "core/fetch/domain/dns_answer.hpp"
#include "core/fetch/domain/dns_findings.hpp"
#include "core/fetch/domain/domain_reader.hpp"
#include "core/fetch/domain/mail_policy.hpp"
#include "core/fetch/domain/rdap.hpp"
#include "core/fetch/editions/catalogue_readers.hpp"
#include "core/watch/overview/mail_item.hpp"
#include "support/fuzz_checks.hpp"

using namespace quillmere;

namespace {

constexpr std::size_t answerCount = 8;
constexpr std::size_t hostPiece = 7;
const std::string host = "www.example.com";
const std::string apex = "example.com";

// Answers each question with its body from the current input.
class AnsweringClient final : public HTTPClient {
public:
    std::array<std::optional<std::string_view>, answerCount> bodies;

    HTTPResult get(const std::string& url, const HTTPHeaders&) override {
        const auto body = bodies.at(answerIndex(url));
        if (!body) return HTTPResponse(404, {}, {});
        return HTTPResponse(200, {}, Bytes(body->begin(), body->end()));
    }

private:
    static std::size_t answerIndex(std::string_view url) {
        if (url.find("/domain/") != std::string_view::npos) return 6;
        if (url.find("name=_dmarc.") != std::string_view::npos) return 5;
        constexpr std::array<std::string_view, 5> types{"&type=A", "&type=CNAME", "&type=NS", "&type=MX", "&type=TXT"};
        for (std::size_t index = 0; index < types.size(); ++index) {
            if (url.ends_with(types[index])) return index;
        }
        return 6;
    }
};

class NoCertificate final : public CertificateReading {
public:
    std::optional<CertificateAnswer> certificate(const std::string&) override { return std::nullopt; }
};

const auto client = std::make_shared<AnsweringClient>();
std::unique_ptr<DomainReader> reader;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    reader = std::make_unique<DomainReader>(client, std::make_shared<NoCertificate>(), builtInCatalogue());
    (void)DomainReader::apex(host);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto& bodies = client->bodies;
    bodies = {};
    std::optional<std::string_view> rest = fuzz::text(data, size);
    for (auto& body : bodies) {
        if (!rest) break;
        const auto pieces = fuzz::splitAtNul(*rest);
        body = pieces.first;
        rest = pieces.second;
    }
    // The reader asks its six DNS questions on threads of their own, which costs more than the reading; each
    // answer is read here through the same calls, one after another.
    const std::vector<std::string> none;
    const auto a = reader->dns(host, "A");
    const auto cname = reader->dns(host, "CNAME");
    const auto ns = reader->dns(apex, "NS");
    const auto mx = reader->dns(apex, "MX");
    const auto txt = reader->dns(apex, "TXT");
    const auto dmarc = reader->dns("_dmarc." + apex, "TXT");
    for (const auto* records : {&a, &cname, &ns, &mx, &txt, &dmarc}) {
        for (const auto& record : records->value_or(none)) {
            fuzz::check(DNSAnswer::cleaned(record) == record, "a DNS record comes cleaned");
        }
    }
    for (std::size_t piece = 0; piece < hostPiece; ++piece) {
        if (!bodies[piece]) continue;
        const std::string cleaned = DNSAnswer::cleaned(*bodies[piece]);
        fuzz::check(DNSAnswer::cleaned(cleaned) == cleaned, "cleaning a cleaned record changes nothing");
    }

    DomainReport report;
    report.host = host;
    report.apex = apex;
    report.spf = MailPolicy::spfRecord(txt.value_or(none));
    const auto includes = report.spf ? MailPolicy::spfIncludes(*report.spf) : none;
    report.findings = dnsFindings(builtInCatalogue(), DNSRecords{ns.value_or(none), cname.value_or(none),
                                                                 a.value_or(none), mx.value_or(none), includes},
                                  host);
    report.dmarcPolicy = MailPolicy::dmarcPolicy(dmarc.value_or(none));
    if (!a && !ns) {
        report.problems.emplace_back(DomainReader::dnsUnreadable);
    } else if (!txt || !dmarc) {
        report.problems.emplace_back(DomainReader::mailPolicyUnreadable);
    }
    if (DomainReader::mailPolicyUnknown(report)) {
        fuzz::check(!mailItem({report}, PublicSuffixes::builtIn()), "an unknown mail policy never makes a mail item");
    }
    if (bodies[6]) {
        if (const auto registration = RDAP::registration(*bodies[6])) {
            report.registrar = registration->registrar;
            if (report.registrar) fuzz::check(!text::trimWhitespace(*report.registrar).empty(), "a registrar has a name");
            report.registrationExpires = registration->expires;
        }
    }
    fuzz::checkUtf8(report.spf, true, "the SPF record is valid UTF-8");
    fuzz::checkUtf8(report.dmarcPolicy, true, "the DMARC policy is valid UTF-8");
    fuzz::checkUtf8(report.registrar, true, "the registrar is valid UTF-8");
    if (const auto& name = bodies[hostPiece]) {
        const auto& suffixes = PublicSuffixes::installed();
        const std::string apexOfName = suffixes.apex(*name);
        (void)suffixes.isUnderPrivateSuffix(*name);
        const bool plainLabels = !name->starts_with('.') && !name->ends_with('.') &&
                                 name->find("..") == std::string_view::npos;
        if (DomainReader::isValidHost(*name) && plainLabels) {
            fuzz::check(std::string_view(*name).ends_with(apexOfName), "a valid host ends with its apex");
        }
    }
    // The report is kept in the saved state.
    fuzz::checkStableCoding(report, "a domain report encodes and reads back the same");
    return 0;
}
