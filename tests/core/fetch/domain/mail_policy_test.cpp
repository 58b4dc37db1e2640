#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/fetch/domain/mail_policy.hpp"

namespace quillmere {
namespace {

using Texts = std::vector<std::string>;

TEST(MailPolicy, SPFIsTheFirstRecordBeginningWithTheVersionTagCaseSensitively) {
    struct Case {
        Texts txt;
        std::optional<std::string> spf;
    };
    const std::vector<Case> cases = {
        {{"google-site-verification=abc", "v=spf1 include:a.example -all", "v=spf1 -all"},
         "v=spf1 include:a.example -all"},
        {{"V=SPF1 include:a.example -all"}, std::nullopt},
        {{" v=spf1 -all"}, std::nullopt},
        {{}, std::nullopt},
    };
    for (const auto& [txt, spf] : cases) {
        EXPECT_EQ(MailPolicy::spfRecord(txt), spf);
    }
}

TEST(MailPolicy, SPFIncludesAreTheIncludePiecesInRecordOrder) {
    EXPECT_EQ(MailPolicy::spfIncludes("v=spf1 include:_spf.google.com  ip4:192.0.2.0/24 include:sendgrid.net "
                                      "redirect=_spf.example Include:upper.example ~all include:"),
              (Texts{"_spf.google.com", "sendgrid.net", ""}));
    EXPECT_EQ(MailPolicy::spfIncludes("v=spf1 -all"), Texts{});
}

TEST(MailPolicy, DMARCPolicyIsThePTagOfTheFirstDMARCRecord) {
    struct Case {
        Texts txt;
        std::optional<std::string> policy;
    };
    const std::vector<Case> cases = {
        {{"v=DMARC1; p=reject; pct=100"}, "reject"},
        {{"v=DMARC1; sp=none"}, std::nullopt},
        {{"v=DMARC1;p=quarantine;rua=mailto:dmarc@example.com"}, "quarantine"},
        {{"v=DMARC1; sp=none; p=none"}, "none"},
        {{"v=DMARC1;;\t p=reject ;"}, "reject"},
        {{"some-verification=1", "v=DMARC1; p=none"}, "none"},
        // Only the first DMARC record counts.
        {{"v=DMARC1; sp=none", "v=DMARC1; p=reject"}, std::nullopt},
        {{"v=dmarc1; p=reject"}, std::nullopt},
        {{}, std::nullopt},
    };
    for (const auto& [txt, policy] : cases) {
        EXPECT_EQ(MailPolicy::dmarcPolicy(txt), policy) << (txt.empty() ? "" : txt.back());
    }
}

}  // namespace
}  // namespace quillmere
