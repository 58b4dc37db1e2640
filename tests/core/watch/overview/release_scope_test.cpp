/*
 * Tests three release-scope rules against one fixed app stack and the shared test catalogue. The
 * first is which change entries releaseToJudge picks for an app, and against which version. The
 * second is how AppVendors::of collects an app's vendors, and the third is which anchor terms
 * releaseAnchors gives for an entry. Each test walks a table of cases under a window that opens
 * exactly fourteen days before a fixed now.
 */
#include <chrono>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/watch/overview/overview_catalogue.hpp"
#include "core/watch/overview/release_scope.hpp"

namespace quillmere {
namespace {

// windowStart is exactly 14 days before now. So daysAgo(14) lands on the window's first moment and
// daysAgo(15) falls just outside it, which the "exactly 14 days" and "older than 14 days" cases
// rely on.
const Date now = *civilDate(2026, 3, 2, 12);
const Date windowStart = *civilDate(2026, 2, 16, 12);

// Moves by whole days from the fixed now and keeps its hour, so results compare exactly with
// windowStart.
Date daysAgo(int days) { return movedBy(now, -std::chrono::days{days}); }

// Only the service and the DNS-only flag are set; every other field of UsedService keeps its
// default.
UsedService uses(ServiceRef service, bool dnsOnly = false) {
    UsedService used;
    used.service = std::move(service);
    used.dnsOnly = dnsOnly;
    return used;
}

// Shop takes payments through the SDK, reads Edge Config and only points its DNS at Cloudflare.
AppStack shopStack() {
    // Besides the SDK vendor and a product with its own changelog, the stack holds a vendor id the
    // catalogue lacks ("shopify") and a vendor used only through DNS.
    AppStack stack;
    stack.services = {uses(ServiceRef::vendor("stripe")), uses(ServiceRef::product("vercel", "edge")),
                      uses(ServiceRef::vendor("shopify")), uses(ServiceRef::vendor("cloudflare"), true)};
    // The second package has no version range, so no release of it can be judged, however recent.
    stack.packages = {PackageUse{"npm", "stripe", "^17.2.0", std::nullopt, "package.json"},
                      PackageUse{"npm", "left-pad", std::nullopt, std::nullopt, "package.json"}};
    return stack;
}

// Fixed id, title and empty notes; only the service, package key, version and date vary between
// cases.
ChangeEntry entry(ServiceRef service, std::optional<std::string> package, std::optional<std::string> version,
                  std::optional<Date> date) {
    return ChangeEntry{"id", std::move(service), std::move(package), std::move(version), "title", date,
                       std::nullopt, ""};
}

// A package release expects the app's declared version without its caret ("^17.2.0" gives
// "17.2.0"). A service change with no package expects an empty ReleaseToJudge, and nullopt means
// the entry is out of scope. Newer releases are judged at any age, older or unreadable ones only
// inside the window, and the package key matches in any letter case.
TEST(ReleaseScope, JudgesOnlyReleasesOfWhatTheAppUsesWhenNewerOrRecent) {
    const auto stripe = ServiceRef::vendor("stripe");
    struct Case {
        const char* what;
        ChangeEntry entry;
        std::optional<ReleaseToJudge> expected;
    };
    const Case cases[] = {
        {"a newer release of a declared package, however old", entry(stripe, "npm:stripe", "18.0.0", daysAgo(20)),
         ReleaseToJudge{"17.2.0"}},
        {"the version the app is on, old", entry(stripe, "npm:stripe", "17.2.0", daysAgo(20)), std::nullopt},
        {"an older release of the last 14 days", entry(stripe, "npm:stripe", "17.0.0", daysAgo(2)),
         ReleaseToJudge{"17.2.0"}},
        {"exactly 14 days old", entry(stripe, "npm:stripe", "17.0.0", daysAgo(14)), ReleaseToJudge{"17.2.0"}},
        {"a version that does not read, old", entry(stripe, "npm:stripe", "next", daysAgo(20)), std::nullopt},
        {"the package key in other letter case", entry(stripe, "NPM:Stripe", "18.0.0", daysAgo(20)),
         ReleaseToJudge{"17.2.0"}},
        {"a package the app does not declare", entry(stripe, "npm:stripe-extra", "1.0.0", daysAgo(1)), std::nullopt},
        {"a package declared without a version", entry(stripe, "npm:left-pad", "2.0.0", daysAgo(1)), std::nullopt},
        {"an undated service change counts as today", entry(stripe, std::nullopt, std::nullopt, std::nullopt),
         ReleaseToJudge{}},
        {"a technology", entry(ServiceRef::technology("redis"), std::nullopt, std::nullopt, daysAgo(1)),
         std::nullopt},
        {"a vendor the app does not use", entry(ServiceRef::vendor("twilio"), std::nullopt, std::nullopt, daysAgo(1)),
         std::nullopt},
        {"a product the app uses", entry(ServiceRef::product("vercel", "edge"), std::nullopt, std::nullopt,
                                         daysAgo(1)),
         ReleaseToJudge{}},
        {"another product of a used vendor",
         entry(ServiceRef::product("vercel", "cron"), std::nullopt, std::nullopt, daysAgo(1)), std::nullopt},
        {"the vendor's changelog when the used product has its own",
         entry(ServiceRef::vendor("vercel"), std::nullopt, std::nullopt, daysAgo(1)), std::nullopt},
        {"a used vendor the catalogue lacks", entry(ServiceRef::vendor("shopify"), std::nullopt, std::nullopt,
                                                    daysAgo(1)),
         ReleaseToJudge{}},
        {"a vendor seen only in DNS", entry(ServiceRef::vendor("cloudflare"), std::nullopt, std::nullopt, daysAgo(1)),
         std::nullopt},
        {"a service change older than 14 days", entry(stripe, std::nullopt, "2.0.0", daysAgo(15)), std::nullopt},
    };
    // The vendors are derived once from the stack and passed alongside it, since releaseToJudge
    // takes both.
    const auto stack = shopStack();
    const auto vendors = AppVendors::of(stack);
    const auto catalogue = test_support::overviewCatalogue();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(releaseToJudge(c.entry, stack, vendors, catalogue, windowStart, now), c.expected);
    }
}

// Vendor ids come in order of first appearance with duplicates dropped. A product adds its vendor
// and a technology adds nothing. dnsOnly keeps only vendors never used other than through DNS, so
// a vendor first used directly stays out even when it is added again as DNS-only.
TEST(ReleaseScope, AppVendorsAreDistinctInStackOrderWithThoseSeenOnlyInDNS) {
    auto stack = shopStack();
    stack.services.push_back(uses(ServiceRef::product("stripe", "checkout")));
    stack.services.push_back(uses(ServiceRef::technology("redis")));
    stack.services.push_back(uses(ServiceRef::product("fastly", "cdn"), true));
    stack.services.push_back(uses(ServiceRef::vendor("shopify"), true));
    const auto vendors = AppVendors::of(stack);
    // Trace: the stack gives stripe, vercel (from its edge product), shopify and cloudflare. The
    // checkout product repeats stripe, redis is a technology, and the DNS-only cdn product appends
    // fastly.
    EXPECT_EQ(vendors.ids, (std::vector<std::string>{"stripe", "vercel", "shopify", "cloudflare", "fastly"}));
    EXPECT_EQ(vendors.dnsOnly, (std::set<std::string>{"cloudflare", "fastly"}));
}

// With a package key the anchor is the text after its last colon, so a group:artifact key gives
// the artifact. A key with no colon is taken whole, and "npm:" gives one empty anchor. Without a
// package, the anchors are the vendor's detect hosts and then its packages. A vendor missing from
// the catalogue gives none.
TEST(ReleaseScope, AnchorsAreThePackageNameElseTheServiceTerms) {
    const auto catalogue = test_support::overviewCatalogue();
    const auto stripe = ServiceRef::vendor("stripe");
    struct Case {
        ChangeEntry entry;
        std::vector<std::string> anchors;
    };
    const Case cases[] = {
        {entry(stripe, "npm:stripe", "1.0.0", now), {"stripe"}},
        {entry(stripe, "maven:com.stripe:stripe-java", "1.0.0", now), {"stripe-java"}},
        {entry(stripe, "stripe", "1.0.0", now), {"stripe"}},
        {entry(stripe, "npm:", "1.0.0", now), {""}},
        {entry(stripe, std::nullopt, std::nullopt, now), {"api.stripe.com", "stripe"}},
        {entry(ServiceRef::vendor("shopify"), std::nullopt, std::nullopt, now), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry.package.value_or("no package"));
        EXPECT_EQ(releaseAnchors(c.entry, catalogue), c.anchors);
    }
}

}  // namespace
}  // namespace quillmere
