#include <chrono>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/fetch/domain/domain_reader.hpp"
#include "core/watch/checks/domain_keep.hpp"
#include "core/watch/engine/watcher.hpp"

namespace quillmere {
namespace {

const Date yesterday = *civilDate(2025, 5, 31, 9);
const Date today = *civilDate(2025, 6, 1, 9);

Finding finding(std::string vendor) {
    return Finding{ServiceRef::vendor(vendor), {Evidence{SignalKind::hosts, "CNAME " + vendor + ".example", "shop.example.com", std::nullopt}}};
}

DomainReport storedReport() {
    DomainReport report;
    report.host = "shop.example.com";
    report.apex = "example.com";
    report.findings = {finding("vercel")};
    report.certificateIssuer = "R11";
    report.certificateExpires = *civilDate(2025, 8, 1);
    report.registrar = "Example Registrar, Inc.";
    report.registrationExpires = *civilDate(2026, 2, 1);
    report.spf = "v=spf1 include:_spf.google.com ~all";
    report.dmarcPolicy = "reject";
    report.httpsStatus = 200;
    report.readAt = yesterday;
    return report;
}

// A reading where every part failed: nothing but the host, the apex, the problems and the time.
DomainReport failedReport(std::vector<std::string> problems) {
    DomainReport report;
    report.host = "shop.example.com";
    report.apex = "example.com";
    report.httpsStatus = 0;
    report.problems = std::move(problems);
    report.readAt = today;
    return report;
}

const std::string dnsFailed(DomainReader::dnsUnreadable);
const std::string certificateFailed(DomainReader::certificateUnreadable);

TEST(DomainKeep, AFailedPartKeepsWhatWasStoredForItAndNothingElse) {
    struct Case {
        const char* name;
        DomainReport fresh;
        DomainReport expected;
    };
    const DomainReport stored = storedReport();

    DomainReport dnsDown = failedReport({dnsFailed, certificateFailed});
    DomainReport dnsDownKept = stored;
    dnsDownKept.httpsStatus = 0;
    dnsDownKept.problems = {dnsFailed, certificateFailed};
    dnsDownKept.readAt = today;
    dnsDownKept.certificateKeptFrom = yesterday;
    dnsDownKept.registrationKeptFrom = yesterday;

    // DNS answered without SPF or DMARC this time: the new absence stands.
    DomainReport newCertificate = failedReport({certificateFailed});
    newCertificate.certificateIssuer = "E6";
    newCertificate.certificateExpires = *civilDate(2025, 9, 1);
    DomainReport newCertificateKept = newCertificate;
    newCertificateKept.findings = stored.findings;
    newCertificateKept.registrar = stored.registrar;
    newCertificateKept.registrationExpires = stored.registrationExpires;
    newCertificateKept.registrationKeptFrom = yesterday;

    // With DNS down the stored mail policy comes back even where the stored one is absent.
    DomainReport storedWithoutMail = stored;
    storedWithoutMail.spf.reset();
    DomainReport freshWithMail = failedReport({dnsFailed});
    freshWithMail.spf = "v=spf1 -all";
    freshWithMail.dmarcPolicy = "none";
    freshWithMail.findings = {finding("netlify")};

    const Case cases[] = {
        {"DNS down: findings, certificate, registration and mail policy kept", dnsDown, dnsDownKept},
        {"only the certificate failed: the fresh certificate data and the absent mail policy stand", newCertificate,
         newCertificateKept},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(keepDomainReport(c.fresh, stored), c.expected);
        EXPECT_EQ(Watcher::keep(c.fresh, stored), c.expected);
    }

    const DomainReport kept = keepDomainReport(freshWithMail, storedWithoutMail);
    EXPECT_EQ(kept.spf, std::nullopt);
    EXPECT_EQ(kept.dmarcPolicy, "reject");
    EXPECT_EQ(kept.findings, freshWithMail.findings);
}

TEST(DomainKeep, AnExpiryKeptAgainStillSaysWhenItWasRead) {
    // Failing on two days running: the dates are still the ones read the day before the first failure.
    const DomainReport first = keepDomainReport(failedReport({certificateFailed}), storedReport());
    DomainReport again = failedReport({certificateFailed});
    again.readAt = movedBy(today, std::chrono::days{1});
    const DomainReport second = keepDomainReport(again, first);
    EXPECT_EQ(second.certificateExpires, storedReport().certificateExpires);
    EXPECT_EQ(second.certificateKeptFrom, yesterday);
    EXPECT_EQ(second.registrationKeptFrom, yesterday);
    // Read again at last: nothing is kept, so nothing says it was.
    DomainReport read = storedReport();
    read.readAt = again.readAt;
    const DomainReport fresh = keepDomainReport(read, second);
    EXPECT_EQ(fresh.certificateKeptFrom, std::nullopt);
    EXPECT_EQ(fresh.registrationKeptFrom, std::nullopt);
}

TEST(DomainKeep, UnreadMailPolicyKeepsTheStoredOne) {
    // DNS answered, but the DMARC question failed: the policy is unknown, so the stored one stays.
    DomainReport fresh = storedReport();
    fresh.spf.reset();
    fresh.dmarcPolicy.reset();
    fresh.problems = {std::string(DomainReader::mailPolicyUnreadable)};
    fresh.readAt = today;
    const DomainReport kept = keepDomainReport(fresh, storedReport());
    EXPECT_EQ(kept.spf, storedReport().spf);
    EXPECT_EQ(kept.dmarcPolicy, "reject");
    EXPECT_EQ(kept.problems, fresh.problems);
    EXPECT_EQ(kept.readAt, today);
}

}  // namespace
}  // namespace quillmere
