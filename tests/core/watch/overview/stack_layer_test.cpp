/*
 * Tests how stackLayerOf places a used service in one of four layers. The catalogue here has
 * vendors that differ only by category, and the case table shows which rule wins when several
 * could apply. It also checks how the StackLayer enum is listed, titled and coded as integers in
 * JSON.
 */
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/watch/overview/stack_layer.hpp"

namespace quillmere {
namespace {

// The name copies the id; only the category drives the layering.
Vendor vendor(std::string id, std::string category) {
    Vendor made;
    made.id = id;
    made.name = id;
    made.category = std::move(category);
    return made;
}

// Besides one vendor per category that the rules tell apart, "DNS" in upper case and an empty
// category are included. Both end in calls, so the category match is exact and an empty one falls
// through to the default.
Catalogue catalogue() {
    Catalogue made;
    made.vendors = {vendor("cloudflare", "dns"),      vendor("aws", "cloud"),         vendor("fly", "hosting"),
                    vendor("supabase", "data"),       vendor("github", "code"),       vendor("sentry", "tools"),
                    vendor("circleci", "workflows"),  vendor("stripe", "payments"),   vendor("openai", "ai"),
                    vendor("apple-developer", "apple"), vendor("hosted-dns", "DNS"), vendor("uncategorised", "")};
    return made;
}

// Every case shares the default reliance and no components, so only the service and the DNS-only
// flag can change the layer.
UsedService used(ServiceRef service, bool dnsOnly = false) {
    return UsedService{std::move(service), {}, std::nullopt, Reliance::degrades, dnsOnly};
}

// The rules run in order. DNS-only puts any service in reachedThrough, and otherwise a technology
// runs on. Seven named build products of the apple-developer vendor are built with, while its
// other products and the vendor itself are calls; the same product name under another vendor goes
// by category. Then the category decides: dns is reachedThrough; cloud, hosting and data run on;
// code, tools and workflows are built with. Anything else, including unknown vendors, is calls.
TEST(StackLayer, PlacesAServiceByTheFirstRuleThatApplies) {
    using L = StackLayer;
    const struct {
        UsedService service;
        StackLayer layer;
    } cases[] = {
        {used(ServiceRef::vendor("stripe"), true), L::reachedThrough},
        {used(ServiceRef::technology("postgres"), true), L::reachedThrough},
        {used(ServiceRef::technology("postgres")), L::runsOn},
        {used(ServiceRef::product("apple-developer", "certificates")), L::builtWith},
        {used(ServiceRef::product("apple-developer", "membership")), L::builtWith},
        {used(ServiceRef::product("apple-developer", "app-upload")), L::builtWith},
        {used(ServiceRef::product("apple-developer", "notary")), L::builtWith},
        {used(ServiceRef::product("apple-developer", "xcode-cloud")), L::builtWith},
        {used(ServiceRef::product("apple-developer", "testflight")), L::builtWith},
        {used(ServiceRef::product("apple-developer", "storekit-sandbox")), L::builtWith},
        {used(ServiceRef::product("apple-developer", "app-store-connect")), L::calls},
        {used(ServiceRef::vendor("apple-developer")), L::calls},
        {used(ServiceRef::product("aws", "testflight")), L::runsOn},
        {used(ServiceRef::vendor("cloudflare")), L::reachedThrough},
        {used(ServiceRef::product("cloudflare", "workers")), L::reachedThrough},
        {used(ServiceRef::vendor("aws")), L::runsOn},
        {used(ServiceRef::vendor("fly")), L::runsOn},
        {used(ServiceRef::product("supabase", "storage")), L::runsOn},
        {used(ServiceRef::vendor("github")), L::builtWith},
        {used(ServiceRef::vendor("sentry")), L::builtWith},
        {used(ServiceRef::vendor("circleci")), L::builtWith},
        {used(ServiceRef::vendor("stripe")), L::calls},
        {used(ServiceRef::vendor("openai")), L::calls},
        {used(ServiceRef::vendor("hosted-dns")), L::calls},
        {used(ServiceRef::vendor("uncategorised")), L::calls},
        {used(ServiceRef::vendor("nobody")), L::calls},
        {used(ServiceRef::product("nobody", "thing")), L::calls},
    };
    // The service's description names the failing case in the trace.
    for (const auto& [service, layer] : cases) {
        SCOPED_TRACE(service.service.description());
        EXPECT_EQ(stackLayerOf(service, catalogue()), layer);
    }
}

// allStackLayers is in display order, and each case's raw value is its index. So the JSON form of
// a layer is a bare integer, unlike DayState's string.
TEST(StackLayer, ListsFourTitledLayersStoredAsTheirIntegers) {
    const std::vector<std::pair<StackLayer, const char*>> expected{
        {StackLayer::reachedThrough, "Reached through"},
        {StackLayer::runsOn, "Runs on and stores in"},
        {StackLayer::calls, "Calls"},
        {StackLayer::builtWith, "Built with"},
    };
    ASSERT_EQ(allStackLayers.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(allStackLayers[i], expected[i].first);
        EXPECT_EQ(title(allStackLayers[i]), expected[i].second);
        EXPECT_EQ(rawValue(allStackLayers[i]), static_cast<int>(i));
        EXPECT_EQ(caseOfRawValue<StackLayer>(static_cast<std::int64_t>(i)), allStackLayers[i]);
        EXPECT_EQ(*json::encodeText(allStackLayers[i]), std::to_string(i));
        EXPECT_EQ(*json::decodeText<StackLayer>(std::to_string(i)), allStackLayers[i]);
    }
    // Raw values outside 0 to 3 map to no case, and decoding the text "4" fails.
    EXPECT_EQ(caseOfRawValue<StackLayer>(4), std::nullopt);
    EXPECT_EQ(caseOfRawValue<StackLayer>(-1), std::nullopt);
    EXPECT_FALSE(json::decodeText<StackLayer>("4").ok());
    // The enum compares by its raw values, with reachedThrough lowest.
    EXPECT_LT(StackLayer::reachedThrough, StackLayer::builtWith);
}

}  // namespace
}  // namespace quillmere
