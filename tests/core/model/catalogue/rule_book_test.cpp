/*
 * Tests the pattern test of each SignalKind and the RuleBook built from a Catalogue. RuleBook
 * gathers every vendor, product and technology pattern into per-kind rule lists, ordered longest
 * pattern first by user-perceived characters. At equal length products come first, then catalogue
 * order, and the sort is stable even for many rules. match returns the service of the first rule
 * that matches, and matchAll every matching service, each once. DNS patterns are never compiled,
 * and kinds without patterns have no entry.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/model/catalogue/rule_book.hpp"

namespace quillmere {
namespace {

TEST(RuleMatching, FollowsEachKindsTest) {
    struct Case {
        SignalKind kind;
        const char* pattern;
        const char* value;
        bool matches;
    };
    // packages need the value to equal the pattern or continue it with '-' or '/', unless the
    // pattern already ends in one; pypi accepts '-' but not '_'. hosts match the name itself or a
    // subdomain, and dirs need the trailing '/'. files and ext need an exact value. swift and
    // commands find the pattern inside the value. env, terraform, actions and models match a plain
    // prefix. Every kind is case-sensitive.
    const Case cases[] = {
        {SignalKind::packages, "paykit", "paykit", true},
        {SignalKind::packages, "paykit", "paykit-node", true},
        {SignalKind::packages, "paykit", "paykit/sub", true},
        {SignalKind::packages, "paykit", "paykitjs", false},
        {SignalKind::packages, "paykit", "other/paykit", false},
        {SignalKind::packages, "paykit", "PayKit", false},
        {SignalKind::packages, "scope/", "scope/anything", true},
        {SignalKind::packages, "scope/", "scope", false},
        {SignalKind::packages, "paykit-", "paykit-admin", true},
        {SignalKind::packages, "paykit-", "paykit", false},
        {SignalKind::pypi, "paykit", "paykit-django", true},
        {SignalKind::pypi, "paykit", "paykit_django", false},
        {SignalKind::swift, "paykit/paykit-ios", "https://github.com/paykit/paykit-ios.git", true},
        {SignalKind::swift, "paykit/paykit-ios", "https://github.com/PayKit/paykit-ios.git", false},
        {SignalKind::commands, "tool deploy", "  npx tool deploy --prod", true},
        {SignalKind::commands, "tool deploy", "Tool deploy", false},
        {SignalKind::hosts, "svc.test", "svc.test", true},
        {SignalKind::hosts, "svc.test", "api.svc.test", true},
        {SignalKind::hosts, "svc.test", "notsvc.test", false},
        {SignalKind::hosts, "svc.test", "svc.test.other", false},
        {SignalKind::hosts, "svc.test", "vc.test", false},
        {SignalKind::env, "PAYKIT_", "PAYKIT_REGION", true},
        {SignalKind::env, "PAYKIT_", "PAYKIT", false},
        {SignalKind::env, "PAYKIT", "PAYKIT", true},
        {SignalKind::env, "PAYKIT", "PAYKIT_MODE", true},
        {SignalKind::env, "PAYKIT", "PAYKITMODE", true},
        {SignalKind::env, "PAYKIT", "paykit_mode", false},
        {SignalKind::terraform, "paykit_", "paykit_webhook", true},
        {SignalKind::terraform, "paykit_", "other_paykit_webhook", false},
        {SignalKind::actions, "paykit/", "paykit/setup", true},
        {SignalKind::models, "pk-", "pk-large-2", true},
        {SignalKind::models, "pk-", "my-pk-large", false},
        {SignalKind::dirs, "infra/", "infra/", true},
        {SignalKind::dirs, "infra/", "infra", false},
        {SignalKind::files, "app.json", "app.json", true},
        {SignalKind::files, "app.json", "app.json.bak", false},
        {SignalKind::files, "app.json", "my-app.json", false},
        {SignalKind::ext, "tf", "tf", true},
        {SignalKind::ext, "tf", "tfvars", false},
    };
    // The message names the kind and both strings so a failing row can be found.
    for (const auto& c : cases) {
        EXPECT_EQ(patternMatches(c.kind, c.pattern, c.value), c.matches)
            << rawValue(c.kind) << " pattern " << c.pattern << " value " << c.value;
    }
}

// Uses the id as the name, and leaves products at their default unless some are given.
Vendor vendorWith(std::string id, Detect detect, std::vector<Product> products = {}) {
    Vendor vendor;
    vendor.id = std::move(id);
    vendor.name = vendor.id;
    vendor.detect = std::move(detect);
    if (!products.empty()) vendor.products = std::move(products);
    return vendor;
}

Product productWith(std::string id, Detect detect) {
    Product product;
    product.id = std::move(id);
    product.name = product.id;
    product.detect = std::move(detect);
    return product;
}

using Patterns = std::vector<std::string>;

// A Detect with only packages filled; every other kind stays at its default.
Detect packages(Patterns patterns) {
    Detect detect;
    detect.packages = std::move(patterns);
    return detect;
}

// A Detect with only hosts filled.
Detect hosts(Patterns patterns) {
    Detect detect;
    detect.hosts = std::move(patterns);
    return detect;
}

TEST(RuleBook, ProductWithTheLongerPatternComesFirst) {
    Catalogue catalogue;
    catalogue.vendors = {vendorWith("v", packages({"sdk"}), {productWith("p", packages({"sdk-pro"}))})};
    const RuleBook book(catalogue);
    // "sdk-pro" (7 characters) and "sdk" (3) both match "sdk-pro-x"; the longer product rule is
    // first, so match returns the product.
    EXPECT_EQ(book.match(SignalKind::packages, "sdk-pro-x"), ServiceRef::product("v", "p"));
    EXPECT_EQ(book.match(SignalKind::packages, "sdk-lite"), ServiceRef::vendor("v"));
    // matchAll keeps the rule order: the product, then the vendor.
    EXPECT_EQ(book.matchAll(SignalKind::packages, "sdk-pro-x"),
              (std::vector<ServiceRef>{ServiceRef::product("v", "p"), ServiceRef::vendor("v")}));
    EXPECT_EQ(book.match(SignalKind::packages, "other"), std::nullopt);
}

TEST(RuleBook, EqualPatternsPutProductsFirstThenKeepCatalogueOrder) {
    Catalogue catalogue;
    catalogue.vendors = {vendorWith("a", hosts({"svc.test"})),
                         vendorWith("b", hosts({"svc.test"}), {productWith("p", hosts({"svc.test"}))})};
    // Technology is built field by field: id, name, an empty third field, and its detect patterns.
    catalogue.technologies = {Technology{"queue", "Queue", {}, hosts({"svc.test"})}};
    const RuleBook book(catalogue);
    // Three patterns of equal length; the product comes ahead of vendors a and b even though b is
    // listed later.
    EXPECT_EQ(book.match(SignalKind::hosts, "svc.test"), ServiceRef::product("b", "p"));
    // "api.svc.test" is a subdomain of all four patterns. After the product come the vendors in
    // catalogue order, then the technology.
    EXPECT_EQ(book.matchAll(SignalKind::hosts, "api.svc.test"),
              (std::vector<ServiceRef>{ServiceRef::product("b", "p"), ServiceRef::vendor("a"), ServiceRef::vendor("b"),
                                       ServiceRef::technology("queue")}));
}

// Sorting more than sixteen rules takes a different path than sorting a few: equal lengths must keep the
// catalogue's order there too.
TEST(RuleBook, ManyEqualLengthPatternsKeepCatalogueOrder) {
    Catalogue catalogue;
    std::vector<Rule> expected;
    // Forty vendors, each with one host pattern of the same length, in catalogue order.
    for (int index = 0; index < 40; ++index) {
        // Pads ids below 10 with a zero so every pattern has the same length.
        const std::string id = "v" + std::string(index < 10 ? "0" : "") + std::to_string(index);
        const std::string pattern = id + ".test";  // all eight characters long
        catalogue.vendors.push_back(vendorWith(id, hosts({pattern})));
        expected.push_back(Rule{pattern, ServiceRef::vendor(id)});
    }
    // Added last to the catalogue but expected first, because its pattern is longer than all the
    // others.
    catalogue.vendors.push_back(vendorWith("long", hosts({"longer-than-the-rest.test"})));
    expected.insert(expected.begin(), Rule{"longer-than-the-rest.test", ServiceRef::vendor("long")});
    const RuleBook book(catalogue);
    // Comparing the whole list checks that the forty equal-length rules keep their relative order
    // after sorting.
    EXPECT_EQ(book.rules(SignalKind::hosts), expected);
}

TEST(RuleBook, SortsByPatternLengthInUserPerceivedCharacters) {
    // "e" + combining acute, three times: 3 characters in 9 bytes, shorter than "abcd" (4 in 4).
    const std::string accented = "e\u0301e\u0301e\u0301";
    Detect first;
    first.commands = Patterns{accented, "ab"};
    Detect second;
    second.commands = Patterns{"abcd"};
    Catalogue catalogue;
    catalogue.vendors = {vendorWith("first", first), vendorWith("second", second)};
    const RuleBook book(catalogue);
    const auto& rules = book.rules(SignalKind::commands);
    ASSERT_EQ(rules.size(), 3u);
    // "abcd" (4 characters) ranks above the accented pattern (3 characters in 9 bytes), which
    // ranks above "ab".
    EXPECT_EQ(rules[0], (Rule{"abcd", ServiceRef::vendor("second")}));
    EXPECT_EQ(rules[1], (Rule{accented, ServiceRef::vendor("first")}));
    EXPECT_EQ(rules[2], (Rule{"ab", ServiceRef::vendor("first")}));
    // Both the accented pattern and "abcd" occur in the command; the longer-ranked rule decides
    // the match.
    EXPECT_EQ(book.match(SignalKind::commands, "run " + accented + " abcd"), ServiceRef::vendor("second"));
}

TEST(RuleBook, CompilesEveryKindInOrderAndSkipsDNS) {
    Detect detect;
    // Fills every kind with two patterns named after its raw value, e.g. "hosts-one" and
    // "hosts-two".
    for (const auto kind : allSignalKinds) {
        const auto name = std::string(rawValue(kind));
        Patterns patterns{name + "-one", name + "-two"};
        switch (kind) {
            case SignalKind::packages: detect.packages = patterns; break;
            case SignalKind::swift: detect.swift = patterns; break;
            case SignalKind::pypi: detect.pypi = patterns; break;
            case SignalKind::hosts: detect.hosts = patterns; break;
            case SignalKind::env: detect.env = patterns; break;
            case SignalKind::terraform: detect.terraform = patterns; break;
            case SignalKind::commands: detect.commands = patterns; break;
            case SignalKind::actions: detect.actions = patterns; break;
            case SignalKind::models: detect.models = patterns; break;
            case SignalKind::files: detect.files = patterns; break;
            case SignalKind::dirs: detect.dirs = patterns; break;
            case SignalKind::ext: detect.ext = patterns; break;
        }
    }
    // DNS patterns are set too. Since dns is not a SignalKind, they must not show up under any
    // kind.
    detect.dns = DNSDetect{Patterns{"ns.svc.test"}, Patterns{"cname.svc.test"}, std::nullopt, std::nullopt, std::nullopt};
    Catalogue catalogue;
    catalogue.vendors = {vendorWith("v", detect)};
    const RuleBook book(catalogue);
    // Exactly one entry per SignalKind; nothing from the DNS patterns is added.
    ASSERT_EQ(book.rules().size(), 12u);
    for (const auto kind : allSignalKinds) {
        const auto name = std::string(rawValue(kind));
        EXPECT_EQ(book.rules(kind), (std::vector<Rule>{{name + "-one", ServiceRef::vendor("v")},
                                                       {name + "-two", ServiceRef::vendor("v")}}))
            << name;
    }
    // The DNS name pattern did not become a hosts rule.
    EXPECT_EQ(book.match(SignalKind::hosts, "ns.svc.test"), std::nullopt);
}

TEST(RuleBook, ListsAServiceOnceEvenWhenSeveralOfItsPatternsMatch) {
    Catalogue catalogue;
    // All three patterns match the value "paykit-node": the first by a '-' boundary, the second as
    // a prefix ending in '-', the third exactly.
    catalogue.vendors = {vendorWith("v", packages({"paykit", "paykit-", "paykit-node"}))};
    const RuleBook book(catalogue);
    EXPECT_EQ(book.matchAll(SignalKind::packages, "paykit-node"), std::vector<ServiceRef>{ServiceRef::vendor("v")});
}

TEST(RuleBook, KindsWithoutPatternsMatchNothing) {
    // env is present but empty, unlike files and hosts, which stay unset.
    Detect detect = packages({"paykit"});
    detect.env = Patterns{};
    Catalogue catalogue;
    catalogue.vendors = {vendorWith("v", detect)};
    const RuleBook book(catalogue);
    // An empty pattern list creates no entry for its kind in the map.
    EXPECT_EQ(book.rules().count(SignalKind::env), 0u);
    for (const auto kind : {SignalKind::env, SignalKind::files, SignalKind::hosts}) {
        // Even the empty value matches nothing when a kind has no rules.
        for (const char* value : {"", "paykit", "PAYKIT_KEY"}) {
            EXPECT_EQ(book.match(kind, value), std::nullopt);
            EXPECT_TRUE(book.matchAll(kind, value).empty());
            EXPECT_TRUE(book.rules(kind).empty());
        }
    }
    // A catalogue with no services gives a book with no kinds at all.
    const RuleBook empty{Catalogue{}};
    EXPECT_TRUE(empty.rules().empty());
}

}  // namespace
}  // namespace quillmere
