#include <string>

#include <gtest/gtest.h>

#include "core/model/status/vendor_status.hpp"

namespace quillmere {
namespace {

VendorStatus sampleStatus() {
    const Date at = *civilDate(2024, 5, 1, 10);
    Incident incident{"openai-1", "openai", "Errors", Impact::major, at, std::nullopt, at, {"API"}, {}, {},
                      std::nullopt, false, std::nullopt};
    return VendorStatus{"openai",
                        Impact::major,
                        "Partial System Outage",
                        {ComponentState{"API", ComponentHealth::partialOutage}, ComponentState{"Chat", ComponentHealth::operational}},
                        {incident},
                        true};
}

TEST(VendorStatus, ListsIncidentsByDefaultAndMayBeTurnedOff) {
    VendorStatus status{"heroku", Impact::none, std::nullopt, {}, {}, true};
    EXPECT_TRUE(status.listsIncidents);
    status.listsIncidents = false;
    EXPECT_FALSE(status.listsIncidents);
}

TEST(VendorStatus, RoundTripsThroughJson) {
    VendorStatus headlineOnly{"heroku", Impact::none, std::nullopt, {}, {}, false};
    headlineOnly.listsIncidents = false;
    for (const auto& status : {sampleStatus(), headlineOnly}) {
        const auto text = json::encodeText(status);
        ASSERT_TRUE(text.ok());
        const auto back = json::decodeText<VendorStatus>(*text);
        ASSERT_TRUE(back.ok()) << back.error().description();
        EXPECT_EQ(*json::encodeText(*back), *text);
    }
    EXPECT_EQ(*json::encodeText(headlineOnly),
              R"({"components":[],"incidents":[],"indicator":0,"listsIncidents":false,"understood":false,"vendor":"heroku"})");
}

TEST(VendorStatus, DecodingRequiresListsIncidentsDespiteItsDefault) {
    const auto full = encodeValue(sampleStatus());
    for (const char* key : {"vendor", "indicator", "components", "incidents", "understood", "listsIncidents"}) {
        SCOPED_TRACE(key);
        auto missing = full;
        missing.erase(key);
        const auto decoded = json::decode<VendorStatus>(missing);
        ASSERT_FALSE(decoded.ok());
        EXPECT_EQ(decoded.error().message, std::string("No value associated with key \"") + key + "\".");
    }
    auto noDescription = full;
    noDescription.erase("description");
    EXPECT_TRUE(json::decode<VendorStatus>(noDescription).ok());

    auto badHealth = full;
    badHealth["components"][0]["health"] = "partial_outage";
    const auto decoded = json::decode<VendorStatus>(badHealth);
    ASSERT_FALSE(decoded.ok());
    EXPECT_EQ(decoded.error().path, "components[0].health");
}

TEST(ComponentState, RoundTripsAndComparesBothFields) {
    const ComponentState state{"API", ComponentHealth::degraded};
    EXPECT_EQ(*json::encodeText(state), R"({"health":"degraded","name":"API"})");
    EXPECT_EQ(*json::decodeText<ComponentState>(R"({"health":"degraded","name":"API","extra":1})"), state);
    EXPECT_FALSE(json::decodeText<ComponentState>(R"({"name":"API"})").ok());
    EXPECT_NE(state, (ComponentState{"API", ComponentHealth::operational}));
    EXPECT_NE(state, (ComponentState{"Api", ComponentHealth::degraded}));
    EXPECT_EQ(std::hash<ComponentState>{}(state), std::hash<ComponentState>{}(ComponentState{"API", ComponentHealth::degraded}));
}

}  // namespace
}  // namespace quillmere
