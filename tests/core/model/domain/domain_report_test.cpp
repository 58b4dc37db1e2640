/*
 * Checks the JSON form of a domain report. Present fields are written under their own names in key
 * order, with dates as ISO text, and absent optional fields are left out. Decoding needs only
 * host, apex, findings and problems. One builder fills every field and the other only the required
 * ones, and both reports must round-trip to an equal report.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/model/domain/domain_report.hpp"

namespace quillmere {
namespace {

DomainReport bareReport(std::string host, std::vector<std::string> problems = {}) {
    DomainReport report;
    // host takes a copy before apex takes the moved string, because a moved-from string has
    // unspecified contents.
    report.host = host;
    report.apex = std::move(host);
    report.problems = std::move(problems);
    return report;
}

DomainReport fullReport() {
    DomainReport report;
    report.host = "www.example.com";
    report.apex = "example.com";
    report.findings = {Finding{ServiceRef::product("vercel", "hosting"),
                               {Evidence{SignalKind::hosts, "A 76.76.21.21", "www.example.com", std::nullopt}}}};
    report.certificateIssuer = "R11";
    report.certificateExpires = civilDate(2026, 1, 14, 9, 30);
    report.registrar = "Example Registrar, Inc.";
    report.registrationExpires = civilDate(2027, 8, 13, 4);
    report.spf = "v=spf1 include:_spf.google.com ~all";
    report.dmarcPolicy = "reject";
    // A zero status is present rather than absent, so it must still be written.
    report.httpsStatus = 0;
    report.problems = {"The registration couldn't be read"};
    report.readAt = civilDate(2025, 3, 1, 12);
    report.registrationKeptFrom = civilDate(2025, 2, 28, 12);
    return report;
}

TEST(DomainReport, EncodesEveryPresentFieldUnderItsNameWithISODates) {
    // Keys come out sorted, and the evidence entry's empty fourth value gets no key. The service
    // reference is written as one slash-joined string.
    EXPECT_EQ(*json::encodeText(fullReport()),
              R"({"apex":"example.com","certificateExpires":"2026-01-14T09:30:00Z","certificateIssuer":"R11",)"
              R"("dmarcPolicy":"reject","findings":[{"evidence":[{"detail":"A 76.76.21.21","file":"www.example.com",)"
              R"("kind":"hosts"}],"service":"vercel/hosting"}],"host":"www.example.com","httpsStatus":0,)"
              R"("problems":["The registration couldn't be read"],"readAt":"2025-03-01T12:00:00Z",)"
              R"("registrar":"Example Registrar, Inc.","registrationExpires":"2027-08-13T04:00:00Z",)"
              R"("registrationKeptFrom":"2025-02-28T12:00:00Z","spf":"v=spf1 include:_spf.google.com ~all"})");
    // findings and problems are written even when empty.
    EXPECT_EQ(*json::encodeText(bareReport("a.example", {"Not a domain name"})),
              R"({"apex":"a.example","findings":[],"host":"a.example","problems":["Not a domain name"]})");
}

TEST(DomainReport, RoundTripsThroughJson) {
    for (const auto& report : {fullReport(), bareReport("h.example")}) {
        const auto text = json::encodeText(report);
        ASSERT_TRUE(text.ok());
        const auto back = json::decodeText<DomainReport>(*text);
        ASSERT_TRUE(back.ok()) << back.error().description();
        EXPECT_EQ(*back, report);
    }
}

TEST(DomainReport, DecodingRequiresHostApexFindingsAndProblemsOnly) {
    struct Case {
        const char* text;
        bool decodes;
    };
    // Null optional fields and unknown keys are accepted. Dropping any required key refuses the
    // whole report, as does giving an optional field the wrong type or unreadable date text.
    const Case cases[] = {
        {R"({"host":"a.example","apex":"a.example","findings":[],"problems":[]})", true},
        {R"({"host":"a.example","apex":"a.example","findings":[],"problems":[],"spf":null,"readAt":null,"extra":1})", true},
        {R"({"apex":"a.example","findings":[],"problems":[]})", false},
        {R"({"host":"a.example","findings":[],"problems":[]})", false},
        {R"({"host":"a.example","apex":"a.example","problems":[]})", false},
        {R"({"host":"a.example","apex":"a.example","findings":[]})", false},
        {R"({"host":"a.example","apex":"a.example","findings":[],"problems":[],"httpsStatus":"200"})", false},
        {R"({"host":"a.example","apex":"a.example","findings":[],"problems":[],"readAt":"yesterday"})", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(json::decodeText<DomainReport>(c.text).ok(), c.decodes) << c.text;
    }
}

}  // namespace
}  // namespace quillmere
