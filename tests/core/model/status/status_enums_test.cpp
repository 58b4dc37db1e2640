#include <optional>
#include <string>
#include <unordered_set>

#include <gtest/gtest.h>

#include "core/model/status/component_health.hpp"
#include "core/model/status/impact.hpp"
#include "core/model/status/status_parse_error.hpp"

namespace quillmere {
namespace {

TEST(Impact, RawValuesZeroToThreeAreTheOnlyCases) {
    const std::pair<std::int64_t, std::optional<Impact>> cases[] = {
        {0, Impact::none}, {1, Impact::maintenance}, {2, Impact::minor}, {3, Impact::major},
        {-1, std::nullopt}, {4, std::nullopt}, {100, std::nullopt},
    };
    for (const auto& [raw, expected] : cases) {
        SCOPED_TRACE(raw);
        EXPECT_EQ(caseOfRawValue<Impact>(raw), expected);
        if (expected) {
            EXPECT_EQ(rawValue(*expected), raw);
        }
    }
}

TEST(Impact, OrdersByRawValue) {
    EXPECT_LT(Impact::none, Impact::maintenance);
    EXPECT_LT(Impact::maintenance, Impact::minor);
    EXPECT_LT(Impact::minor, Impact::major);
    EXPECT_GE(Impact::major, Impact::major);
    EXPECT_GT(Impact::major, Impact::none);
}

TEST(Impact, CodesAsTheBareIntegerAndRefusesOthers) {
    EXPECT_EQ(*json::encodeText(Impact::major), "3");
    EXPECT_EQ(*json::encodeText(Impact::none), "0");
    for (const auto impact : {Impact::none, Impact::maintenance, Impact::minor, Impact::major}) {
        const auto back = json::decode<Impact>(encodeValue(impact));
        ASSERT_TRUE(back.ok());
        EXPECT_EQ(*back, impact);
    }
    for (const char* text : {"4", "-1", R"("major")", "2.5", "null", "true"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(json::decodeText<Impact>(text).ok());
    }
    EXPECT_EQ(json::decodeText<Impact>("4").error().message, "Cannot initialize Impact from invalid Int value 4");
}

TEST(ComponentHealth, RawValuesAreTheExactCaseNames) {
    const std::pair<const char*, std::optional<ComponentHealth>> cases[] = {
        {"operational", ComponentHealth::operational},
        {"degraded", ComponentHealth::degraded},
        {"partialOutage", ComponentHealth::partialOutage},
        {"majorOutage", ComponentHealth::majorOutage},
        {"maintenance", ComponentHealth::maintenance},
        {"unknown", ComponentHealth::unknown},
        {"partial_outage", std::nullopt},
        {"Operational", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(caseOfRawValue<ComponentHealth>(text), expected);
        const auto decoded = json::decode<ComponentHealth>(json::Json(text));
        EXPECT_EQ(decoded.ok(), expected.has_value());
        if (expected) {
            EXPECT_EQ(*decoded, *expected);
            EXPECT_EQ(rawValue(*expected), text);
            EXPECT_EQ(encodeValue(*expected), json::Json(text));
        }
    }
}

TEST(ComponentHealth, OnlyOperationalIsNormal) {
    EXPECT_TRUE(isNormal(ComponentHealth::operational));
    for (const auto health : {ComponentHealth::degraded, ComponentHealth::partialOutage, ComponentHealth::majorOutage,
                              ComponentHealth::maintenance, ComponentHealth::unknown}) {
        EXPECT_FALSE(isNormal(health)) << rawValue(health);
    }
}

TEST(StatusParseError, DescribesItselfAsExactlyItsText) {
    EXPECT_EQ(StatusParseError::notUnderstood("no status object").description(), "no status object");
    EXPECT_EQ(StatusParseError::notUnderstood("").description(), "");
}

}  // namespace
}  // namespace quillmere
