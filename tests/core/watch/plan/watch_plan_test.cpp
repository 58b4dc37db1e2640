#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/watch/plan/watch_plan.hpp"

namespace quillmere {
namespace {

// A small catalogue with one of each kind of source the plan knows.
FeedSource feed(std::string kind, std::string url, std::optional<std::string> reader = std::nullopt,
                std::optional<std::int64_t> poll = std::nullopt) {
    return FeedSource{std::move(kind), std::move(url), std::move(reader), poll};
}

Vendor vendor(std::string id, StatusSource status) {
    Vendor made;
    made.id = std::move(id);
    made.name = made.id;
    made.category = "payments";
    made.status = std::move(status);
    return made;
}

StatusSource status(std::string kind, std::string url, std::int64_t poll,
                    std::optional<std::string> history = std::nullopt) {
    StatusSource source;
    source.kind = std::move(kind);
    source.url = std::move(url);
    source.history = std::move(history);
    source.poll = poll;
    return source;
}

Product product(std::string id, std::optional<FeedSource> changelog, std::vector<SDK> sdks = {}) {
    Product made;
    made.id = std::move(id);
    made.name = made.id;
    made.changelog = std::move(changelog);
    if (!sdks.empty()) made.sdks = std::move(sdks);
    return made;
}

Catalogue testCatalogue() {
    Vendor acme = vendor("acme", status("statuspage", "https://status.acme.test/api/v2/summary.json", 300,
                                        "https://status.acme.test/history.atom"));
    acme.changelog = feed("rss", "https://acme.test/changelog.rss");
    acme.deprecations = feed("page", "https://acme.test/deprecations", "acme-deprecations");
    acme.sdks = std::vector<SDK>{{"npm", "acme", "acme/acme-node"}, {"pypi", "Acme-Python", "acme/acme-python"}};
    acme.products = std::vector<Product>{
        product("pay", feed("atom", "https://acme.test/pay/releases.atom", std::nullopt, 1800),
                {{"npm", "@acme/pay", "acme/pay-node"}}),
        product("mail", std::nullopt),
    };

    Vendor apple = vendor("apple-developer", status("apple-js", "https://apple.test/status.js", 300));
    apple.products = std::vector<Product>{product("storekit", std::nullopt)};

    Vendor beacon = vendor("beacon", status("atom", "https://beacon.test/status.atom", 600));
    beacon.changelog = feed("page", "https://beacon.test/notes", "beacon-notes");  // a reader the catalogue lacks

    // Its status page sits where acme's changelog is.
    Vendor zed = vendor("zed", status("rss", "https://acme.test/changelog.rss", 900));
    zed.changelog = feed("rss", "https://zed.test/changes.rss", std::nullopt, 7200);

    Catalogue catalogue;
    catalogue.vendors = {acme, apple, beacon, zed};
    catalogue.modelFamilies = {
        ModelFamily{"claude-", "acme", "model-retirements", std::nullopt},
        ModelFamily{"gpt-", "acme", "missing-reader", std::nullopt},
        ModelFamily{"gpt-4", "acme", "model-retirements", std::nullopt},
    };
    catalogue.runtimes = {
        Runtime{"nodejs", "Node.js", {"json", "https://nodejs.test/schedule.json", std::nullopt, "node-notes"},
                Runtime::Source{"json", "https://fallback.test/node.json", std::nullopt, std::nullopt}},
        Runtime{"python", "Python", {"json", "https://eol.test/python.json", std::nullopt, std::nullopt}, std::nullopt},
    };
    catalogue.readers = {
        ReaderSpec{"acme-deprecations", "https://readers.test/acme", 43200, "entries"},
        ReaderSpec{"model-retirements", "https://readers.test/retirements", 86400, "retirements"},
        ReaderSpec{"node-notes", "https://readers.test/node", 21600, "entries"},
        ReaderSpec{"apple-upcoming-requirements", "https://readers.test/upcoming", 43200, "entries"},
    };
    return catalogue;
}

UsedService uses(ServiceRef ref, bool dnsOnly = false) {
    UsedService used;
    used.service = std::move(ref);
    used.dnsOnly = dnsOnly;
    return used;
}

PackageUse package(std::string ecosystem, std::string name) {
    return PackageUse{std::move(ecosystem), std::move(name), "1.0.0", std::nullopt, "package.json"};
}

RuntimeUse runtime(std::string id) { return RuntimeUse{std::move(id), "20", ".nvmrc", std::nullopt}; }

WatchedApp app(std::vector<UsedService> services, std::vector<PackageUse> packages = {},
               std::vector<std::string> models = {}, std::vector<RuntimeUse> runtimes = {}) {
    WatchedApp made;
    made.id = "APP";
    made.name = "Shop";
    made.stack.services = std::move(services);
    made.stack.packages = std::move(packages);
    made.stack.models = std::move(models);
    made.stack.runtimes = std::move(runtimes);
    return made;
}

const ServiceRef acme = ServiceRef::vendor("acme");
const ServiceRef acmePay = ServiceRef::product("acme", "pay");
const ServiceRef acmeMail = ServiceRef::product("acme", "mail");

const WatchedSource acmeStatus{"https://status.acme.test/api/v2/summary.json", SourceRole::status("acme"), 300};
const WatchedSource acmeHistory{"https://status.acme.test/history.atom", SourceRole::history("acme"), 300};
const WatchedSource acmeChangelog{"https://acme.test/changelog.rss", SourceRole::changelog(acme), 3600};
const WatchedSource acmeDeprecations{"https://acme.test/deprecations", SourceRole::reader("acme-deprecations"), 43200};
const WatchedSource payChangelog{"https://acme.test/pay/releases.atom", SourceRole::changelog(acmePay), 1800};
const WatchedSource acmeNodeSDK{"https://github.com/acme/acme-node/releases.atom", SourceRole::sdk("acme", "npm:acme"),
                                3600};
const WatchedSource acmePythonSDK{"https://github.com/acme/acme-python/releases.atom",
                                  SourceRole::sdk("acme", "pypi:Acme-Python"), 3600};
const WatchedSource paySDK{"https://github.com/acme/pay-node/releases.atom", SourceRole::sdk("acme", "npm:@acme/pay"),
                           3600};
const WatchedSource appleStatus{"https://apple.test/status.js", SourceRole::status("apple-developer"), 300};
const WatchedSource beaconStatus{"https://beacon.test/status.atom", SourceRole::status("beacon"), 600};
const WatchedSource beaconNotes{"https://beacon.test/notes", SourceRole::reader("beacon-notes"), 86400};
const WatchedSource zedChangelog{"https://zed.test/changes.rss", SourceRole::changelog(ServiceRef::vendor("zed")),
                                 7200};
const WatchedSource retirements{"https://readers.test/retirements", SourceRole::reader("model-retirements"), 86400};
const WatchedSource nodeLifecycle{"https://nodejs.test/schedule.json", SourceRole::lifecycle("nodejs"), 86400};
const WatchedSource nodeNotes{"https://readers.test/node", SourceRole::reader("node-notes"), 21600};
const WatchedSource pythonLifecycle{"https://eol.test/python.json", SourceRole::lifecycle("python"), 86400};
const WatchedSource upcoming{"https://readers.test/upcoming", SourceRole::reader("apple-upcoming-requirements"), 43200};

TEST(WatchPlan, PlansEachSourceOnceInOrderWithItsRoleAndPoll) {
    struct Case {
        const char* name;
        std::vector<WatchedApp> apps;
        std::vector<WatchedSource> expected;
    };
    const Case cases[] = {
        {"no apps", {}, {}},
        {"a vendor and a product the catalogue lacks", {app({uses(ServiceRef::vendor("nobody")),
                                                              uses(ServiceRef::product("nobody", "thing")),
                                                              uses(ServiceRef::technology("redis"))})},
         {}},
        {"a whole vendor: status, history, changelog, deprecations page, the SDKs the app has",
         {app({uses(acme)}, {package("npm", "ACME"), package("pypi", "acme-python"), package("npm", "@acme/pay")})},
         {acmeStatus, acmeHistory, acmeChangelog, acmeDeprecations, acmeNodeSDK, acmePythonSDK, paySDK}},
        {"only a product with its own changelog: no vendor changelog, deprecations still",
         {app({uses(acmePay)})}, {acmeStatus, acmeHistory, acmeDeprecations, payChangelog}},
        {"the vendor used as well brings its changelog back, before the product's",
         {app({uses(acmePay), uses(acme)})}, {acmeStatus, acmeHistory, acmeChangelog, acmeDeprecations, payChangelog}},
        {"only a product without a changelog reads the vendor's", {app({uses(acmeMail)})},
         {acmeStatus, acmeHistory, acmeChangelog, acmeDeprecations}},
        {"seen only in DNS records: status sources alone", {app({uses(acme, true), uses(acmePay, true)})},
         {acmeStatus, acmeHistory}},
        {"one use outside DNS is enough", {app({uses(acme, true), uses(acmePay)})},
         {acmeStatus, acmeHistory, acmeChangelog, acmeDeprecations, payChangelog}},
        {"vendors in id order, a missing page reader polled daily",
         {app({uses(ServiceRef::vendor("beacon")), uses(ServiceRef::product("apple-developer", "storekit"))})},
         {appleStatus, beaconStatus, beaconNotes, upcoming}},
        {"an SDK needs the same ecosystem exactly", {app({uses(acme)}, {package("NPM", "acme"), package("pip", "Acme-Python")})},
         {acmeStatus, acmeHistory, acmeChangelog, acmeDeprecations}},
        {"a later source at a planned address is dropped, whatever its role",
         {app({uses(ServiceRef::vendor("zed")), uses(acme)})},
         {acmeStatus, acmeHistory, acmeChangelog, acmeDeprecations, zedChangelog}},
        {"a second app adds only what the first did not plan",
         {app({uses(acme)}), app({uses(acmePay), uses(acme), uses(ServiceRef::vendor("beacon"))})},
         {acmeStatus, acmeHistory, acmeChangelog, acmeDeprecations, payChangelog, beaconStatus, beaconNotes}},
        {"models: the first family whose prefix matches decides, even when its reader is missing",
         {app({}, {}, {"claude-3-5-sonnet", "gpt-4o", "mistral-large", "claude-2"})}, {retirements}},
        {"runtimes once each in id order, lifecycle then reader, never the fallback",
         {app({}, {}, {}, {runtime("python"), runtime("nodejs"), runtime("ruby")}),
          app({}, {}, {}, {runtime("nodejs")})},
         {nodeLifecycle, nodeNotes, pythonLifecycle}},
    };
    const Catalogue catalogue = testCatalogue();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(WatchPlan::sources(c.apps, catalogue), c.expected);
    }
}

TEST(WatchPlan, SDKFeedsLiveOnTheCodeHostSetting) {
    const auto plan = WatchPlan::sources({app({uses(acmeMail)}, {package("npm", "acme")})}, testCatalogue(),
                                         "code.example.org");
    ASSERT_FALSE(plan.empty());
    EXPECT_EQ(plan.back(), (WatchedSource{"https://code.example.org/acme/acme-node/releases.atom",
                                          SourceRole::sdk("acme", "npm:acme"), 3600}));
}

TEST(WatchPlan, VendorChangelogConcernsAppsUsingTheVendorOrOnlyProductsWithoutTheirOwn) {
    struct Case {
        const char* name;
        std::vector<ServiceRef> used;
        bool expected;
    };
    const Case cases[] = {
        {"nothing of the vendor", {}, true},
        {"the vendor", {acme}, true},
        {"a product with its own changelog", {acmePay}, false},
        {"a product without one", {acmeMail}, true},
        {"both kinds of product", {acmeMail, acmePay}, false},
        {"such a product and the vendor", {acmePay, acme}, true},
        {"another vendor's product of the same id", {ServiceRef::product("zed", "pay")}, true},
    };
    const Catalogue catalogue = testCatalogue();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(WatchPlan::vendorChangelogApplies(catalogue.vendors.front(), c.used), c.expected);
    }
}

}  // namespace
}  // namespace quillmere
