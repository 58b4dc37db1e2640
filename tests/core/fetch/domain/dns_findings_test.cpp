#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/fetch/domain/dns_catalogue.hpp"
#include "core/fetch/domain/dns_findings.hpp"

namespace quillmere {
namespace {

using test_support::dnsCatalogue;
using test_support::dnsPatterns;
using test_support::dnsProduct;
using test_support::dnsVendor;

const std::string host = "www.example.com";

Evidence seen(const std::string& detail) { return Evidence{SignalKind::hosts, detail, host, std::nullopt}; }

TEST(DNSFindings, EachRecordTypeMatchesItsOwnWay) {
    const auto catalogue = dnsCatalogue({dnsVendor("edge", dnsPatterns({{"ns", "ns.edge"}, {"cname", ".edge-dns."}, {"a", "76.76.21."}, {"mx", "vendor.example"}, {"spf", "_spf.edge"}}))});
    DNSRecords records;
    records.ns = {"kim.ns.edge.net", "ns1.other.net"};
    records.cname = {"cname.edge-dns.com", "edge-dns.com"};
    records.a = {"176.76.21.21", "76.76.21.21", "76.76.210.1"};
    records.mx = {"10 mx.vendor.example", "20 mx.other.example"};
    records.spfIncludes = {"_spf.edge.io", "sendgrid.net"};
    const auto findings = dnsFindings(catalogue, records, host);
    ASSERT_EQ(findings.size(), 1u);
    EXPECT_EQ(findings[0].service, ServiceRef::vendor("edge"));
    // The cap of three keeps the first three, in the order the record types are tried.
    EXPECT_EQ(findings[0].evidence, (std::vector<Evidence>{seen("NS kim.ns.edge.net"), seen("CNAME cname.edge-dns.com"),
                                                            seen("A 76.76.21.21")}));

    const auto mailOnly = dnsCatalogue({dnsVendor("mail", dnsPatterns({{"mx", "vendor.example"}, {"spf", "_spf.edge"}}))});
    EXPECT_EQ(dnsFindings(mailOnly, records, host),
              (std::vector<Finding>{{ServiceRef::vendor("mail"), {seen("MX mx.vendor.example"), seen("SPF include:_spf.edge.io")}}}));
}

TEST(DNSFindings, AddressPatternIsAPrefixAndOtherPatternsMatchAnywhereCaseSensitively) {
    struct Case {
        DNSDetect patterns;
        DNSRecords records;
        bool found;
    };
    const std::vector<Case> cases = {
        {dnsPatterns({{"a", "76.76.21."}}), {.a = {"76.76.21.21"}}, true},
        {dnsPatterns({{"a", "76.76.21."}}), {.a = {"176.76.21.21"}}, false},
        {dnsPatterns({{"ns", "awsdns"}}), {.ns = {"ns-1234.awsdns-12.org"}}, true},
        {dnsPatterns({{"ns", "AWSDNS"}}), {.ns = {"ns-1234.awsdns-12.org"}}, false},
        {dnsPatterns({{"cname", "herokudns"}}), {.cname = {"sushi.herokudns.com"}}, true},
        {dnsPatterns({{"mx", "google.com"}}), {.mx = {"1 aspmx.l.google.com"}}, true},
        {dnsPatterns({{"spf", "mailgun"}}), {.spfIncludes = {"mailgun.org"}}, true},
        // Patterns only look at their own record type.
        {dnsPatterns({{"ns", "awsdns"}}), {.cname = {"ns-1.awsdns-1.org"}}, false},
        {dnsPatterns({{"a", "76.76.21."}}), {.ns = {"76.76.21.21"}}, false},
        {{}, {.ns = {"anything"}, .a = {"192.0.2.1"}}, false},
    };
    for (std::size_t index = 0; index < cases.size(); ++index) {
        const auto& [patterns, records, found] = cases[index];
        EXPECT_EQ(dnsFindings(dnsCatalogue({dnsVendor("v", patterns)}), records, host).size(), found ? 1u : 0u) << index;
    }
}

TEST(DNSFindings, ARecordNotesOncePerServiceButForEveryServiceItMatches) {
    const auto catalogue = dnsCatalogue({
        dnsVendor("first", dnsPatterns({{"ns", "cloud"}, {"ns", "dns"}})),
        dnsVendor("second", dnsPatterns({{"ns", "dns"}})),
    });
    const auto findings = dnsFindings(catalogue, {.ns = {"ns1.clouddns.net"}}, host);
    EXPECT_EQ(findings, (std::vector<Finding>{{ServiceRef::vendor("first"), {seen("NS ns1.clouddns.net")}},
                                              {ServiceRef::vendor("second"), {seen("NS ns1.clouddns.net")}}}));
}

TEST(DNSFindings, FourMatchingRecordsGiveThreePiecesOfEvidence) {
    const auto catalogue = dnsCatalogue({dnsVendor("dns", dnsPatterns({{"ns", "awsdns"}}))});
    const DNSRecords records{.ns = {"ns-1.awsdns-01.com", "ns-2.awsdns-02.net", "ns-3.awsdns-03.org", "ns-4.awsdns-04.co.uk"}};
    const auto findings = dnsFindings(catalogue, records, host);
    ASSERT_EQ(findings.size(), 1u);
    EXPECT_EQ(findings[0].evidence, (std::vector<Evidence>{seen("NS ns-1.awsdns-01.com"), seen("NS ns-2.awsdns-02.net"),
                                                            seen("NS ns-3.awsdns-03.org")}));
}

TEST(DNSFindings, VendorFindingGivesWayToItsProductsAndOrderIsFirstNoted) {
    const auto catalogue = dnsCatalogue({
        dnsVendor("cloud", dnsPatterns({{"ns", "cloudns"}}),
               {dnsProduct("hosting", dnsPatterns({{"a", "198.51.100."}})), dnsProduct("mail", std::nullopt)}),
        dnsVendor("mailer", dnsPatterns({{"mx", "mailer"}})),
        dnsVendor("registry", dnsPatterns({{"ns", "registry"}}),
               {dnsProduct("parking", dnsPatterns({{"a", "203.0.113."}}))}),
    });
    const DNSRecords records{.ns = {"a.cloudns.net", "b.registry.example"},
                             .a = {"198.51.100.7"},
                             .mx = {"5 in.mailer.example"}};
    // "cloud" matched on its own and through a product: only the product is reported. "registry" has no product
    // finding, so it stays. Mail is noted after the vendor entries before it.
    EXPECT_EQ(dnsFindings(catalogue, records, host),
              (std::vector<Finding>{{ServiceRef::product("cloud", "hosting"), {seen("A 198.51.100.7")}},
                                    {ServiceRef::vendor("mailer"), {seen("MX in.mailer.example")}},
                                    {ServiceRef::vendor("registry"), {seen("NS b.registry.example")}}}));
}

}  // namespace
}  // namespace quillmere
