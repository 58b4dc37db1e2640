#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/model/text/regex.hpp"
#include "core/watch/state/watched_app.hpp"

namespace quillmere {
namespace {

UsedService used(ServiceRef service) { return UsedService{std::move(service), {}, std::nullopt, Reliance::degrades, false}; }

WatchedApp sampleApp() {
    AppStack stack;
    stack.services = {used(ServiceRef::vendor("stripe"))};
    stack.models = {"gpt-4o"};
    return WatchedApp{"0F8FAD5B-D9CB-469F-A165-70867728950E", "Shop", stack, {"shop.example.com"},
                      {"https://shop.example.com/"}};
}

TEST(WatchedApp, ShipsToAppStoreOnlyThroughTheExactVendorOrItsProducts) {
    struct Case {
        const char* name;
        std::vector<ServiceRef> services;
        bool ships;
    };
    const Case cases[] = {
        {"no services", {}, false},
        {"a product of apple-developer", {ServiceRef::product("apple-developer", "testflight")}, true},
        {"the vendor itself, after others", {ServiceRef::vendor("stripe"), ServiceRef::vendor("apple-developer")}, true},
        {"a vendor id differing in case", {ServiceRef::vendor("Apple-Developer")}, false},
        {"a longer vendor id", {ServiceRef::vendor("apple-developer-tools")}, false},
        {"a product named like the vendor", {ServiceRef::product("github", "apple-developer")}, false},
        {"a technology never counts", {ServiceRef::technology("apple-developer"), ServiceRef::technology("ios")}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WatchedApp app = sampleApp();
        app.stack.services.clear();
        for (const auto& service : c.services) app.stack.services.push_back(used(service));
        EXPECT_EQ(app.shipsToAppStore(), c.ships);
    }
}

TEST(WatchedApp, RoundTripsWithEveryKeyRequired) {
    EXPECT_EQ(*json::encodeText(sampleApp()),
              R"({"domains":["shop.example.com"],"endpoints":["https://shop.example.com/"],)"
              R"("id":"0F8FAD5B-D9CB-469F-A165-70867728950E","name":"Shop",)"
              R"("stack":{"modelUses":[],"models":["gpt-4o"],"packages":[],"runtimes":[],)"
              R"("services":[{"dnsOnly":false,"regions":[],"reliance":"degrades","service":"stripe"}]}})");
    const auto back = json::decodeText<WatchedApp>(*json::encodeText(sampleApp()));
    ASSERT_TRUE(back.ok()) << back.error().description();
    EXPECT_EQ(*back, sampleApp());

    const json::Json full = *json::encode(sampleApp());
    for (const char* key : {"id", "name", "stack", "domains", "endpoints"}) {
        SCOPED_TRACE(key);
        json::Json missing = full;
        missing.erase(key);
        EXPECT_FALSE(json::decode<WatchedApp>(missing).ok());
        json::Json null = full;
        null[key] = nullptr;
        EXPECT_FALSE(json::decode<WatchedApp>(null).ok());
    }
    json::Json wrong = full;
    wrong["domains"] = "shop.example.com";
    EXPECT_FALSE(json::decode<WatchedApp>(wrong).ok());
}

TEST(WatchedApp, EqualityAndHashingSeeEveryField) {
    std::vector<WatchedApp> variants(5, sampleApp());
    variants[0].id = "0f8fad5b-d9cb-469f-a165-70867728950e";
    variants[1].name = "Shop ";
    variants[2].stack.models.clear();
    variants[3].domains.push_back("example.com");
    variants[4].endpoints.clear();
    for (const auto& variant : variants) {
        EXPECT_NE(variant, sampleApp());
        EXPECT_NE(std::hash<WatchedApp>{}(variant), std::hash<WatchedApp>{}(sampleApp()));
    }
}

TEST(WatchedApp, NewIDsAreFreshUpperCaseVersionFourUUIDs) {
    const auto form = text::Regex::builtIn(R"(^[0-9A-F]{8}-[0-9A-F]{4}-4[0-9A-F]{3}-[89AB][0-9A-F]{3}-[0-9A-F]{12}\z)");
    const std::string first = WatchedApp::newID();
    const std::string second = WatchedApp::newID();
    EXPECT_TRUE(form.search(first)) << first;
    EXPECT_TRUE(form.search(second)) << second;
    EXPECT_NE(first, second);
}

}  // namespace
}  // namespace quillmere
