#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/fetch/domain/dns_answer.hpp"

namespace quillmere {
namespace {

using Records = std::optional<std::vector<std::string>>;

TEST(DNSAnswer, CleansQuotesDotsAndSpacesAtTheEndsAndJoinsQuotedPieces) {
    struct Case {
        std::string data;
        std::string cleaned;
    };
    const std::vector<Case> cases = {
        {"ns-cloud-a1.googledomains.com.", "ns-cloud-a1.googledomains.com"},
        {"10 mx.vendor.example.", "10 mx.vendor.example"},
        {"\"v=spf1 -all\"", "v=spf1 -all"},
        {"\"v=spf1 include:_spf.mail.example include:sendgrid.net\" \" include:servers.mcsv.net ~all\"",
         "v=spf1 include:_spf.mail.example include:sendgrid.net include:servers.mcsv.net ~all"},
        {" 76.76.21.21 ", "76.76.21.21"},
        {"\"a\" \"b\" \"c\"", "abc"},
        {"\". \"", ""},
        {"", ""},
        // Taking out one joint makes another: both go, so a cleaned record cleans to itself.
        {"a\"\" \" \"b", "ab"},
        {"x\"\"\" \" \" \"y", "xy"},
        {"\"v=spf1\" \"\" \" \"-all\"", "v=spf1 \"-all"},
    };
    for (const auto& [data, cleaned] : cases) {
        EXPECT_EQ(DNSAnswer::cleaned(data), cleaned) << data;
        EXPECT_EQ(DNSAnswer::cleaned(cleaned), cleaned) << data;
    }
}

// The default resolver writes names with a final dot, TTLs, and a CNAME chain ahead of the addresses it leads to.
constexpr std::string_view defaultResolverA = R"({"Status":0,"TC":false,"RD":true,"RA":true,"AD":false,"CD":false,
  "Question":[{"name":"www.example.com.","type":1}],
  "Answer":[{"name":"www.example.com.","type":5,"TTL":3600,"data":"cname.vercel-dns.com."},
            {"name":"cname.vercel-dns.com.","type":1,"TTL":300,"data":"76.76.21.93"},
            {"name":"cname.vercel-dns.com.","type":1,"TTL":300,"data":"66.33.60.130"}],
  "Comment":"Response from 198.51.100.53."})";

// Another resolver quotes TXT strings and splits a long record into pieces.
constexpr std::string_view otherResolverTXT = R"({"Status":0,"TC":false,"RD":true,"RA":true,"AD":true,"CD":false,
  "Question":[{"name":"example.com","type":16}],
  "Answer":[{"name":"example.com","type":16,"TTL":3591,"data":"\"google-site-verification=abc123\""},
            {"name":"example.com","type":16,"TTL":3591,"data":"\"v=spf1 include:_spf.google.com include:sendgrid.net\" \" ~all\""}]})";

// A name that does not exist: no "Answer" at all.
constexpr std::string_view nameDoesNotExist = R"({"Status":3,"TC":false,"RD":true,"RA":true,"AD":true,"CD":false,
  "Question":[{"name":"nothing.example.com.","type":1}],
  "Authority":[{"name":"example.com.","type":6,"TTL":1800,"data":"ns.icann.org. noc.dns.icann.org. 2024081431 7200 3600 1209600 3600"}]})";

TEST(DNSAnswer, KeepsOnlyRecordsOfTheAskedTypeInOrder) {
    struct Case {
        std::string_view body;
        std::string type;
        Records records;
    };
    const std::vector<Case> cases = {
        {defaultResolverA, "A", std::vector<std::string>{"76.76.21.93", "66.33.60.130"}},
        {defaultResolverA, "CNAME", std::vector<std::string>{"cname.vercel-dns.com"}},
        {defaultResolverA, "MX", std::vector<std::string>{}},
        // A type without a code keeps every answer.
        {defaultResolverA, "AAAA", std::vector<std::string>{"cname.vercel-dns.com", "76.76.21.93", "66.33.60.130"}},
        {otherResolverTXT, "TXT",
         std::vector<std::string>{"google-site-verification=abc123",
                                  "v=spf1 include:_spf.google.com include:sendgrid.net ~all"}},
        {nameDoesNotExist, "A", std::vector<std::string>{}},
        {R"({"Status":0,"Answer":{"type":1,"data":"192.0.2.1"}})", "A", std::vector<std::string>{}},
    };
    for (const auto& [body, type, records] : cases) {
        EXPECT_EQ(DNSAnswer::records(body, type), records) << type << " of " << body;
    }
}

TEST(DNSAnswer, SkipsAnswersWhoseTypeOrDataIsNotOfTheExpectedKind) {
    const auto records = DNSAnswer::records(R"({"Status":0,"Answer":[
        {"type":"1","data":"192.0.2.1"}, {"type":1.5,"data":"192.0.2.2"}, {"data":"192.0.2.3"},
        {"type":1,"data":3232235521}, {"type":1}, "192.0.2.4", null,
        {"type":1,"data":"192.0.2.5"}]})",
                                            "A");
    EXPECT_EQ(records, (Records{{"192.0.2.5"}}));
}

// A resolver that could not reach the name's servers answers 200 with SERVFAIL and no records.
constexpr std::string_view serverFailure = R"({"Status":2,"TC":false,"RD":true,"RA":true,"AD":false,"CD":false,
  "Question":[{"name":"_dmarc.example.com.","type":16}],
  "Comment":"at delegation example.com. for _dmarc.example.com/txt"})";

TEST(DNSAnswer, AnswerWhoseStatusIsAFailureOrMissingIsNoAnswer) {
    EXPECT_EQ(DNSAnswer::records(serverFailure, "TXT"), std::nullopt);
    for (const std::string_view body : {R"({"Status":5,"Answer":[{"type":16,"data":"\"v=DMARC1; p=reject\""}]})",
                                        R"({"Status":"0","Answer":[]})", R"({"Status":null})",
                                        // A resolver's answer always carries its code: what lacks one is no answer.
                                        R"({})", R"({"error":"Rate limit exceeded","code":429})",
                                        R"({"Answer":[{"type":16,"data":"\"v=DMARC1; p=reject\""}]})"}) {
        EXPECT_EQ(DNSAnswer::records(body, "TXT"), std::nullopt) << body;
    }
    // Success, and a name that does not exist, both answer.
    EXPECT_EQ(DNSAnswer::records(R"({"Status":0,"Answer":[{"type":16,"data":"\"v=DMARC1; p=reject\""}]})", "TXT"),
              (Records{{"v=DMARC1; p=reject"}}));
    EXPECT_EQ(DNSAnswer::records(nameDoesNotExist, "TXT"), Records{std::vector<std::string>{}});
}

TEST(DNSAnswer, BodyThatIsNotAJSONObjectIsNoAnswer) {
    for (const std::string_view body : {"", "[]", "null", "\"Answer\"", "<html><body>Bad gateway</body></html>",
                                        R"({"Answer":[)"}) {
        EXPECT_EQ(DNSAnswer::records(body, "A"), std::nullopt) << body;
    }
}

}  // namespace
}  // namespace quillmere
