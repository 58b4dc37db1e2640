#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include <gtest/gtest.h>

#include "core/model/stack/app_stack.hpp"

namespace quillmere {
namespace {

UsedService used(ServiceRef service, std::optional<std::string> feature = std::nullopt) {
    return UsedService{std::move(service), {"eu-west-1"}, std::move(feature), Reliance::stopsApp, false};
}

AppStack sampleStack() {
    return AppStack{
        {used(ServiceRef::vendor("v"), "payments"), used(ServiceRef::product("v", "p")), used(ServiceRef::product("w", "p")),
         used(ServiceRef::technology("v"))},
        {"gpt-4o"},
        {ModelUse{"gpt-4o", {CodeLocation{"src/ai.ts", 3}}}},
        {PackageUse{"npm", "stripe", "^14.1.0", std::nullopt, "package.json"}},
        {RuntimeUse{"nodejs", "20", ".nvmrc", std::nullopt}},
    };
}

TEST(AppStack, UsesKeepsTheVendorAndItsProductsInStackOrder) {
    const AppStack stack = sampleStack();
    EXPECT_EQ(stack.uses("v"), (std::vector<UsedService>{stack.services[0], stack.services[1]}));
    EXPECT_EQ(stack.uses("w"), std::vector<UsedService>{stack.services[2]});
    EXPECT_TRUE(stack.uses("V").empty());
    EXPECT_TRUE(stack.uses("").empty());
    EXPECT_TRUE(stack.uses("p").empty());

    AppStack duplicates;
    duplicates.services = {used(ServiceRef::vendor("v")), used(ServiceRef::technology("x")), used(ServiceRef::vendor("v"))};
    EXPECT_EQ(duplicates.uses("v").size(), 2u);
}

TEST(Reliance, RawValuesAreTheExactCaseNames) {
    const std::pair<const char*, std::optional<Reliance>> cases[] = {
        {"stopsApp", Reliance::stopsApp},
        {"degrades", Reliance::degrades},
        {"internalOnly", Reliance::internalOnly},
        {"StopsApp", std::nullopt},
        {"stopsapp", std::nullopt},
        {"internal_only", std::nullopt},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(caseOfRawValue<Reliance>(text), expected);
        const auto decoded = json::decode<UsedService>(
            json::Json{{"service", "v"}, {"regions", json::Json::array()}, {"reliance", text}, {"dnsOnly", false}});
        EXPECT_EQ(decoded.ok(), expected.has_value());
        if (expected) {
            EXPECT_EQ(rawValue(*expected), text);
            EXPECT_EQ(decoded->reliance, *expected);
        }
    }
}

TEST(UsedService, DecodingFollowsTheKeyRules) {
    struct Case {
        const char* label;
        const char* text;
        bool decodes;
    };
    const Case cases[] = {
        {"no feature", R"({"service":"v/p","regions":[],"reliance":"degrades","dnsOnly":true})", true},
        {"null feature", R"({"service":"v/p","regions":[],"feature":null,"reliance":"degrades","dnsOnly":true})", true},
        {"unknown key", R"({"service":"v/p","regions":[],"reliance":"degrades","dnsOnly":true,"note":"x"})", true},
        {"no regions", R"({"service":"v/p","reliance":"degrades","dnsOnly":true})", false},
        {"no service", R"({"regions":[],"reliance":"degrades","dnsOnly":true})", false},
        {"no reliance", R"({"service":"v/p","regions":[],"dnsOnly":true})", false},
        {"no dnsOnly", R"({"service":"v/p","regions":[],"reliance":"degrades"})", false},
        {"unparsable service", R"({"service":"a/b/c","regions":[],"reliance":"degrades","dnsOnly":true})", false},
        {"dnsOnly as text", R"({"service":"v","regions":[],"reliance":"degrades","dnsOnly":"true"})", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const auto decoded = json::decodeText<UsedService>(c.text);
        EXPECT_EQ(decoded.ok(), c.decodes);
        if (decoded.ok()) {
            EXPECT_FALSE(decoded->feature);
        }
    }
}

TEST(AppStack, RoundTripsThroughJsonWithTheWrittenForm) {
    const AppStack stack = sampleStack();
    const auto text = json::encodeText(stack);
    ASSERT_TRUE(text.ok());
    const auto back = json::decodeText<AppStack>(*text);
    ASSERT_TRUE(back.ok()) << back.error().description();
    EXPECT_EQ(*back, stack);
    EXPECT_EQ(std::hash<AppStack>{}(*back), std::hash<AppStack>{}(stack));

    EXPECT_EQ(*json::encodeText(used(ServiceRef::product("v", "p"), "payments")),
              R"({"dnsOnly":false,"feature":"payments","regions":["eu-west-1"],"reliance":"stopsApp","service":"v/p"})");
    EXPECT_EQ(*json::encodeText(AppStack{}), R"({"modelUses":[],"models":[],"packages":[],"runtimes":[],"services":[]})");
}

TEST(AppStack, DecodingRequiresEveryList) {
    const auto full = encodeValue(sampleStack());
    for (const char* key : {"services", "models", "modelUses", "packages", "runtimes"}) {
        SCOPED_TRACE(key);
        auto missing = full;
        missing.erase(key);
        EXPECT_FALSE(json::decode<AppStack>(missing).ok());
    }
    EXPECT_FALSE(json::decodeText<AppStack>(R"({"services":[],"models":[],"packages":[],"runtimes":[]})").ok());
}

TEST(AppStack, EqualityFollowsOrderAndEveryField) {
    const AppStack stack = sampleStack();
    AppStack reordered = stack;
    std::swap(reordered.services[0], reordered.services[1]);
    EXPECT_NE(reordered, stack);
    AppStack noFeature = stack;
    noFeature.services[0].feature.reset();
    EXPECT_NE(noFeature, stack);
    AppStack dnsOnly = stack;
    dnsOnly.services[0].dnsOnly = true;
    EXPECT_NE(dnsOnly, stack);
    EXPECT_NE(std::hash<AppStack>{}(dnsOnly), std::hash<AppStack>{}(stack));
}

}  // namespace
}  // namespace quillmere
