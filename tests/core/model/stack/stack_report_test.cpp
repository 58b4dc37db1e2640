#include <optional>
#include <set>
#include <string>
#include <unordered_set>
#include <vector>

#include <gtest/gtest.h>

#include "core/model/stack/stack_report.hpp"

namespace quillmere {
namespace {

Evidence seen(SignalKind kind, std::optional<int> line = std::nullopt) {
    return Evidence{kind, "stripe", "package.json", line};
}

StackReport sampleReport() {
    StackReport report;
    report.root = "shop";
    report.findings = {
        Finding{ServiceRef::vendor("stripe"), {seen(SignalKind::packages, 12), seen(SignalKind::env)}},
        Finding{ServiceRef::product("google", "firebase"), {seen(SignalKind::hosts)}},
        Finding{ServiceRef::technology("redis"), {}},
    };
    report.packages = {PackageUse{"npm", "stripe", "^14.1.0", "14.2.0", "package.json"},
                       PackageUse{"npm", "left-pad", std::nullopt, std::nullopt, "package.json"}};
    report.runtimes = {RuntimeUse{"nodejs", "20", ".nvmrc", std::nullopt}, RuntimeUse{"python", "3.12", "pyproject.toml", 4}};
    report.models = {ModelUse{"gpt-4o", {CodeLocation{"src/ai.ts", 3}, CodeLocation{"src/chat.ts", 40}}}};
    report.skippedCheckouts = {"vendor/lib"};
    report.skippedFiles = {SkippedFile{"web/package.json", SkippedFile::Why::tooLarge},
                           SkippedFile{"package-lock.json", SkippedFile::Why::doesntParse}};
    report.filesWalked = 120;
    report.codeFilesRead = 48;
    report.bytesRead = 5'000'000'000;
    report.seconds = 1.25;
    return report;
}

TEST(CodeLocation, DescribesItselfAsFileColonLine) {
    EXPECT_EQ((CodeLocation{"a/b.ts", 7}).description(), "a/b.ts:7");
    EXPECT_EQ((CodeLocation{"", 1}).description(), ":1");
}

TEST(Evidence, DescribesDetailFileAndOnlyAKnownLine) {
    EXPECT_EQ((Evidence{SignalKind::env, "STRIPE_KEY", ".env", std::nullopt}).description(), "STRIPE_KEY in .env");
    EXPECT_EQ((Evidence{SignalKind::hosts, "api.stripe.com", "src/pay.ts", 9}).description(), "api.stripe.com in src/pay.ts:9");
}

TEST(Finding, IsStrongWithAnyEvidenceBeyondEnvironmentNames) {
    struct Case {
        const char* label;
        std::vector<Evidence> evidence;
        bool strong;
    };
    const Case cases[] = {
        {"no evidence", {}, false},
        {"only env", {seen(SignalKind::env)}, false},
        {"env twice", {seen(SignalKind::env), seen(SignalKind::env, 2)}, false},
        {"env then hosts", {seen(SignalKind::env), seen(SignalKind::hosts)}, true},
        {"ext alone", {seen(SignalKind::ext)}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ((Finding{ServiceRef::vendor("stripe"), c.evidence}).isStrong(), c.strong);
    }
    for (const auto kind : allSignalKinds) {
        EXPECT_EQ((Finding{ServiceRef::vendor("x"), {seen(SignalKind::env), seen(kind)}}).isStrong(), kind != SignalKind::env)
            << rawValue(kind);
    }
}

TEST(PackageUse, VersionPrefersAnyResolvedVersionThenTheStrippedDeclaredOne) {
    struct Case {
        std::optional<std::string> declared;
        std::optional<std::string> resolved;
        std::optional<std::string> version;
    };
    const Case cases[] = {
        {std::nullopt, std::nullopt, std::nullopt},
        {"^14.1.0", "14.2.0", "14.2.0"},
        {"^14.1.0", "", ""},
        {std::nullopt, "", ""},
        {"^14.1.0", std::nullopt, "14.1.0"},
        {"~> 2.1", std::nullopt, "2.1"},
        {">=1.0.0 || 2.x", std::nullopt, "1.0.0"},
        {"latest", std::nullopt, "latest"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.declared.value_or("(none)") + " / " + c.resolved.value_or("(none)"));
        EXPECT_EQ((PackageUse{"npm", "stripe", c.declared, c.resolved, "package.json"}).version(), c.version);
    }
    EXPECT_FALSE((PackageUse{.ecosystem = "npm", .name = "x", .declared = std::nullopt, .file = "package.json"}).resolved);
}

TEST(StackReport, FindingMatchesTheExactReference) {
    StackReport report = sampleReport();
    report.findings.push_back(Finding{ServiceRef::vendor("stripe"), {}});  // a later duplicate is never returned

    const auto stripe = report.finding(ServiceRef::vendor("stripe"));
    ASSERT_TRUE(stripe);
    EXPECT_EQ(stripe->evidence.size(), 2u);
    EXPECT_TRUE(report.finding(ServiceRef::product("google", "firebase")));
    EXPECT_FALSE(report.finding(ServiceRef::vendor("google"))) << "a vendor does not match its product's finding";
    EXPECT_FALSE(report.finding(ServiceRef::product("stripe", "checkout"))) << "a product does not match its vendor's finding";
    EXPECT_FALSE(report.finding(ServiceRef::vendor("redis"))) << "a vendor does not match a technology";
    EXPECT_FALSE(report.finding(ServiceRef::vendor("Stripe")));
    EXPECT_TRUE(report.finding(ServiceRef::technology("redis")));
}

TEST(StackReport, VendorIDsCountVendorsAndProductsButNotTechnologies) {
    StackReport report;
    report.findings = {Finding{ServiceRef::vendor("v"), {}}, Finding{ServiceRef::product("v", "p"), {}}};
    EXPECT_EQ(report.vendorIDs(), std::set<std::string>{"v"});
    EXPECT_EQ(sampleReport().vendorIDs(), (std::set<std::string>{"google", "stripe"}));
    report.findings = {Finding{ServiceRef::technology("v"), {}}};
    EXPECT_TRUE(report.vendorIDs().empty());
}

TEST(StackReport, DefaultsCountNothing) {
    const StackReport report{"shop", {}, {}, {}, {}, {}};
    EXPECT_EQ(report.filesWalked, 0);
    EXPECT_EQ(report.codeFilesRead, 0);
    EXPECT_EQ(report.bytesRead, 0);
    EXPECT_EQ(report.seconds, 0.0);
}

TEST(StackReport, RoundTripsThroughJson) {
    for (const auto& report : {sampleReport(), StackReport{"empty", {}, {}, {}, {}, {}}}) {
        const auto text = json::encodeText(report);
        ASSERT_TRUE(text.ok());
        const auto back = json::decodeText<StackReport>(*text);
        ASSERT_TRUE(back.ok()) << back.error().description();
        EXPECT_EQ(*json::encodeText(*back), *text);
        EXPECT_EQ(back->packages, report.packages);
        EXPECT_EQ(back->runtimes, report.runtimes);
        EXPECT_EQ(back->models, report.models);
        EXPECT_EQ(back->skippedFiles, report.skippedFiles);
    }
}

TEST(StackReport, EncodesReferencesAsStringsAndKindsAsNames) {
    StackReport report{"shop", {Finding{ServiceRef::product("google", "firebase"), {seen(SignalKind::env)}}}, {}, {}, {}, {}};
    EXPECT_EQ(*json::encodeText(report),
              R"({"bytesRead":0,"codeFilesRead":0,"filesWalked":0,"findings":[{"evidence":[{"detail":"stripe",)"
              R"("file":"package.json","kind":"env"}],"service":"google/firebase"}],"models":[],"packages":[],)"
              R"("root":"shop","runtimes":[],"seconds":0.0,"skippedCheckouts":[],"skippedFiles":[]})");
}

TEST(StackReport, DecodingRequiresAllElevenKeys) {
    const auto full = encodeValue(sampleReport());
    for (const char* key : {"root", "findings", "packages", "runtimes", "models", "skippedCheckouts", "skippedFiles",
                            "filesWalked", "codeFilesRead", "bytesRead", "seconds"}) {
        SCOPED_TRACE(key);
        auto missing = full;
        missing.erase(key);
        const auto decoded = json::decode<StackReport>(missing);
        ASSERT_FALSE(decoded.ok());
        EXPECT_EQ(decoded.error().message, std::string("No value associated with key \"") + key + "\".");
    }
    auto extra = full;
    extra["walkedAt"] = "yesterday";
    EXPECT_TRUE(json::decode<StackReport>(extra).ok());
    auto badService = full;
    badService["findings"][0]["service"] = "a/b/c";
    EXPECT_FALSE(json::decode<StackReport>(badService).ok());
    auto badKind = full;
    badKind["findings"][0]["evidence"][0]["kind"] = "Env";
    EXPECT_FALSE(json::decode<StackReport>(badKind).ok());
}

TEST(StackRecords, NestedRecordsRequireTheirKeys) {
    struct Case {
        const char* label;
        const char* text;
        bool decodes;
    };
    // Each decoded as the record named in the label.
    const Case evidence[] = {
        {"evidence without line", R"({"kind":"env","detail":"K","file":".env"})", true},
        {"evidence with null line", R"({"kind":"env","detail":"K","file":".env","line":null})", true},
        {"evidence without file", R"({"kind":"env","detail":"K"})", false},
        {"evidence without kind", R"({"detail":"K","file":".env"})", false},
        {"evidence with text line", R"({"kind":"env","detail":"K","file":".env","line":"3"})", false},
    };
    for (const auto& c : evidence) {
        SCOPED_TRACE(c.label);
        const auto decoded = json::decodeText<Evidence>(c.text);
        EXPECT_EQ(decoded.ok(), c.decodes);
        if (decoded.ok()) {
            EXPECT_FALSE(decoded->line);
        }
    }
    const Case others[] = {
        {"package without declared", R"({"ecosystem":"npm","name":"x","file":"package.json"})", true},
        {"package without file", R"({"ecosystem":"npm","name":"x"})", false},
        {"package without ecosystem", R"({"name":"x","file":"package.json"})", false},
    };
    for (const auto& c : others) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(json::decodeText<PackageUse>(c.text).ok(), c.decodes);
    }
    EXPECT_TRUE(json::decodeText<RuntimeUse>(R"({"runtime":"nodejs","version":"20","file":".nvmrc"})").ok());
    EXPECT_FALSE(json::decodeText<RuntimeUse>(R"({"runtime":"nodejs","file":".nvmrc"})").ok());
    EXPECT_FALSE(json::decodeText<ModelUse>(R"({"name":"gpt-4o"})").ok());
    EXPECT_FALSE(json::decodeText<ModelUse>(R"({"name":"gpt-4o","locations":[{"file":"a.ts"}]})").ok());
    EXPECT_FALSE(json::decodeText<CodeLocation>(R"({"line":3})").ok());
    EXPECT_FALSE(json::decodeText<Finding>(R"({"service":"stripe"})").ok());
}

TEST(StackRecords, EqualityAndHashingCompareEveryField) {
    const PackageUse package{"npm", "stripe", "^14.1.0", std::nullopt, "package.json"};
    const PackageUse packageVariants[] = {
        {"pypi", "stripe", "^14.1.0", std::nullopt, "package.json"},
        {"npm", "Stripe", "^14.1.0", std::nullopt, "package.json"},
        {"npm", "stripe", std::nullopt, std::nullopt, "package.json"},
        {"npm", "stripe", "^14.1.0", "", "package.json"},
        {"npm", "stripe", "^14.1.0", std::nullopt, "lib/package.json"},
    };
    std::unordered_set<std::size_t> hashes{std::hash<PackageUse>{}(package)};
    for (const auto& variant : packageVariants) {
        EXPECT_NE(variant, package);
        hashes.insert(std::hash<PackageUse>{}(variant));
    }
    EXPECT_EQ(hashes.size(), std::size(packageVariants) + 1);

    const ModelUse model{"gpt-4o", {CodeLocation{"a.ts", 1}, CodeLocation{"b.ts", 2}}};
    const ModelUse reordered{"gpt-4o", {CodeLocation{"b.ts", 2}, CodeLocation{"a.ts", 1}}};
    EXPECT_NE(model, reordered);
    EXPECT_NE(std::hash<ModelUse>{}(model), std::hash<ModelUse>{}(reordered));
    EXPECT_EQ(std::hash<ModelUse>{}(model), std::hash<ModelUse>{}(ModelUse{model}));

    EXPECT_NE((RuntimeUse{"nodejs", "20", ".nvmrc", std::nullopt}), (RuntimeUse{"nodejs", "20", ".nvmrc", 0}));
    EXPECT_NE(seen(SignalKind::env), seen(SignalKind::env, 1));
    EXPECT_NE(std::hash<Evidence>{}(seen(SignalKind::env)), std::hash<Evidence>{}(seen(SignalKind::hosts)));
}

}  // namespace
}  // namespace quillmere
