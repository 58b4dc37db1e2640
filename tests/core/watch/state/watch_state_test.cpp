#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/watch/state/watch_state.hpp"

namespace quillmere {
namespace {

const Date noon = *civilDate(2025, 3, 1, 12);

const char* const emptyStateText =
    R"({"changes":{},"checks":{},"domains":{},"failing":{},"incidents":{},"lifecycles":{},"notified":[],"offline":false,)"
    R"("readerEntries":{},"retirements":{},"statuses":{},"whileAsleep":[]})";

WatchState filledState() {
    WatchState state;
    Incident incident{"gh-1", "github", "Actions delayed", Impact::minor, noon, noon + std::chrono::hours(1), noon,
                      {"Actions"}, {}, {IncidentUpdate{noon, "investigating", "Looking into it."}}, std::nullopt, false,
                      std::nullopt};
    state.statuses["github"] = VendorStatus{"github", Impact::minor, "Minor outage",
                                            {ComponentState{"Actions", ComponentHealth::degraded}}, {incident}, true, true};
    state.incidents["gh-1"] = incident;
    state.whileAsleep = {"gh-1"};
    state.changes["https://github.com/stripe/stripe-node/releases.atom"] = {
        ChangeEntry{"v15.0.0", ServiceRef::vendor("stripe"), "npm:stripe", "15.0.0", "v15.0.0", noon, std::nullopt,
                    "<p>Breaking</p>"}};
    state.readerEntries["apple-upcoming-requirements"] = {ReaderEntry{"2025-04-24", "SDK minimums", {}, std::nullopt, true}};
    state.retirements["openai-deprecations"] = {
        RetirementRow{"gpt-4o", "2026-03-31", "exact", "gpt-4.1", std::nullopt, "openai"}};
    state.lifecycles["nodejs"] = {Lifecycle{"20", "2023-04-18", "2026-04-30", "2023-10-24"}};
    DomainReport report;
    report.host = "shop.example.com";
    report.apex = "example.com";
    report.dmarcPolicy = "reject";
    report.readAt = noon;
    state.domains["shop.example.com"] = report;
    state.checks["https://shop.example.com/"] = {CheckResult{noon, true, 200, 84, std::nullopt, std::nullopt}};
    state.failing["https://status.example.com/feed"] = "HTTP 503";
    state.lastTick = noon;
    state.lastGood = noon - std::chrono::minutes(5);
    state.offline = true;
    state.notified = {"incident:Shop:gh-1", "change:Shop:v15.0.0"};
    return state;
}

TEST(WatchState, TheEmptyStateWritesEveryRequiredKeyAndNoDates) {
    EXPECT_EQ(*json::encodeText(WatchState{}), emptyStateText);
    const auto back = json::decodeText<WatchState>(emptyStateText);
    ASSERT_TRUE(back.ok()) << back.error().description();
    EXPECT_EQ(*json::encodeText(*back), emptyStateText);
    EXPECT_FALSE(back->lastTick);
    EXPECT_FALSE(back->lastGood);
    EXPECT_FALSE(back->offline);
}

TEST(WatchState, AFilledStateRoundTripsWithDatesAndSortedSets) {
    const std::string text = *json::encodeText(filledState());
    const json::Json encoded = *json::parse(text);
    EXPECT_EQ(encoded.at("lastTick"), "2025-03-01T12:00:00Z");
    EXPECT_EQ(encoded.at("lastGood"), "2025-03-01T11:55:00Z");
    EXPECT_EQ(encoded.at("notified").dump(), R"(["change:Shop:v15.0.0","incident:Shop:gh-1"])");
    EXPECT_EQ(encoded.at("failing").dump(), R"({"https://status.example.com/feed":"HTTP 503"})");

    const auto back = json::decodeText<WatchState>(text);
    ASSERT_TRUE(back.ok()) << back.error().description();
    EXPECT_EQ(*json::encodeText(*back), text);
    EXPECT_EQ(back->incidents.at("gh-1"), filledState().incidents.at("gh-1"));
    EXPECT_EQ(back->checks, filledState().checks);
    EXPECT_EQ(back->domains, filledState().domains);
    EXPECT_EQ(back->lastGood, filledState().lastGood);
    EXPECT_TRUE(back->offline);
}

TEST(WatchState, DecodingRequiresEveryKeyButTheTwoDates) {
    const json::Json full = *json::encode(filledState());
    for (const char* key : {"statuses", "incidents", "whileAsleep", "changes", "readerEntries", "retirements",
                            "lifecycles", "domains", "checks", "failing", "offline", "notified"}) {
        SCOPED_TRACE(key);
        json::Json missing = full;
        missing.erase(key);
        const auto decoded = json::decode<WatchState>(missing);
        ASSERT_FALSE(decoded.ok());
        EXPECT_EQ(decoded.error().description(), "No value associated with key \"" + std::string(key) + "\".");
    }
    json::Json withoutDates = full;
    withoutDates.erase("lastTick");
    withoutDates["lastGood"] = nullptr;
    const auto decoded = json::decode<WatchState>(withoutDates);
    ASSERT_TRUE(decoded.ok()) << decoded.error().description();
    EXPECT_FALSE(decoded->lastTick);
    EXPECT_FALSE(decoded->lastGood);
    EXPECT_EQ(decoded->notified, filledState().notified);
}

TEST(WatchState, AWrongValueAnywhereFailsTheWholeState) {
    const std::pair<const char*, json::Json> replaced[] = {
        {"offline", "false"},
        {"notified", json::Json::object()},
        {"whileAsleep", json::Json::array({1})},
        {"failing", json::Json{{"https://a.example/", 503}}},
        {"checks", json::Json{{"https://a.example/", json::Json::array({json::Json{{"ok", true}}})}}},
        {"lastTick", "yesterday"},
        {"statuses", json::Json::array()},
        {"domains", json::Json{{"shop.example.com", json::Json{{"host", "shop.example.com"}}}}},
    };
    for (const auto& [key, value] : replaced) {
        SCOPED_TRACE(key);
        json::Json changed = *json::encode(filledState());
        changed[key] = value;
        EXPECT_FALSE(json::decode<WatchState>(changed).ok());
    }
}

}  // namespace
}  // namespace quillmere
