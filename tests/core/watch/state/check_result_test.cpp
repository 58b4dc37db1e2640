/*
 * Checks CheckResult's JSON form, its start(), its equality and its hash. A result is either one
 * check, with only at, ok and milliseconds, or a run that also carries status, from and count.
 * Decoding requires the three keys, treats null optional keys as absent, ignores unknown keys, and
 * refuses a run counting fewer than two checks. Encoding writes keys in sorted order and leaves
 * out absent optional ones.
 */
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "core/watch/state/check_result.hpp"

namespace quillmere {
namespace {

using std::chrono::seconds;

// A fixed moment shared by every case; civilDate yields an optional, dereferenced here.
const Date noon = *civilDate(2025, 3, 1, 12);

// A run in field order at, ok, status, milliseconds, from, count. Its from is 900 s before noon,
// which encodes as 11:45:00Z.
CheckResult run() { return CheckResult{noon, true, 204, 87, noon - seconds(900), 4}; }

TEST(CheckResult, ASingleCheckDecodesFromItsThreeRequiredKeysAndWritesNoOptionalKeys) {
    const auto single = json::decodeText<CheckResult>(R"({"at":"2025-03-01T12:00:00Z","ok":false,"milliseconds":20001})");
    ASSERT_TRUE(single.ok()) << single.error().description();
    EXPECT_EQ(*single, (CheckResult{noon, false, std::nullopt, 20001, std::nullopt, std::nullopt}));
    // A single check, having no from, starts at its at.
    EXPECT_EQ(single->start(), noon);
    // Keys come out sorted and the absent status, from and count are not written.
    EXPECT_EQ(*json::encodeText(*single), R"({"at":"2025-03-01T12:00:00Z","milliseconds":20001,"ok":false})");

    const auto nulls = json::decodeText<CheckResult>(
        R"({"at":"2025-03-01T12:00:00Z","ok":true,"milliseconds":5,"status":null,"from":null,"count":null,"x":1})");
    ASSERT_TRUE(nulls.ok()) << nulls.error().description();
    EXPECT_EQ(*nulls, (CheckResult{noon, true, std::nullopt, 5, std::nullopt, std::nullopt}));
}

TEST(CheckResult, ARunStartsAtItsFromAndRoundTripsWithEveryKey) {
    // A run starts at its from rather than at its at.
    EXPECT_EQ(run().start(), noon - seconds(900));
    EXPECT_EQ(*json::encodeText(run()), R"({"at":"2025-03-01T12:00:00Z","count":4,"from":"2025-03-01T11:45:00Z",)"
                                        R"("milliseconds":87,"ok":true,"status":204})");
    const auto back = json::decodeText<CheckResult>(*json::encodeText(run()));
    ASSERT_TRUE(back.ok()) << back.error().description();
    EXPECT_EQ(*back, run());
}

TEST(CheckResult, DecodingFailsForAMissingRequiredKeyOrAWrongType) {
    const json::Json full = *json::encode(run());
    // Each pair swaps one key for a value of the wrong type or form: time text in another format,
    // a quoted number, a fraction where an integer is needed, or a number where time text is
    // needed.
    const std::pair<const char*, json::Json> replaced[] = {
        {"at", "2025-03-01 12:00"}, {"at", nullptr},        {"ok", "true"},        {"ok", 1},
        {"status", "204"},          {"status", 20.5},       {"milliseconds", 1.5}, {"milliseconds", nullptr},
        {"from", 1740830400},       {"count", "4"},
    };
    for (const auto& [key, value] : replaced) {
        SCOPED_TRACE(std::string(key) + " = " + value.dump());
        json::Json changed = full;
        changed[key] = value;
        EXPECT_FALSE(json::decode<CheckResult>(changed).ok());
    }
    for (const char* key : {"at", "ok", "milliseconds"}) {
        SCOPED_TRACE(key);
        json::Json missing = full;
        missing.erase(key);
        const auto decoded = json::decode<CheckResult>(missing);
        ASSERT_FALSE(decoded.ok());
        // The message names the missing key.
        EXPECT_EQ(decoded.error().message, "No value associated with key \"" + std::string(key) + "\".");
    }
}

TEST(CheckResult, DecodingRefusesARunOfFewerThanTwoChecks) {
    const json::Json full = *json::encode(run());
    // Every count below two is refused, down to INT64_MIN, and the error's path points at "count".
    for (const std::int64_t count : {std::int64_t{1}, std::int64_t{0}, std::int64_t{-1}, INT64_MIN}) {
        SCOPED_TRACE(count);
        json::Json changed = full;
        changed["count"] = count;
        const auto decoded = json::decode<CheckResult>(changed);
        ASSERT_FALSE(decoded.ok());
        EXPECT_EQ(decoded.error().path, "count");
    }
    // Two is the smallest count accepted, and INT64_MAX decodes unchanged.
    json::Json two = full;
    two["count"] = 2;
    EXPECT_TRUE(json::decode<CheckResult>(two).ok());
    json::Json most = full;
    most["count"] = INT64_MAX;
    EXPECT_EQ(json::decode<CheckResult>(most)->count, INT64_MAX);
}

TEST(CheckResult, EqualityAndHashingSeeEveryField) {
    // Each variant differs from run() in exactly one field, and both its equality and its hash
    // must tell it apart.
    CheckResult variants[6] = {run(), run(), run(), run(), run(), run()};
    variants[0].at += seconds(1);
    variants[1].ok = false;
    variants[2].status.reset();
    variants[3].milliseconds = 88;
    variants[4].from.reset();
    variants[5].count = 5;
    for (const auto& variant : variants) {
        EXPECT_NE(variant, run());
        EXPECT_NE(std::hash<CheckResult>{}(variant), std::hash<CheckResult>{}(run()));
    }
    EXPECT_EQ(std::hash<CheckResult>{}(run()), std::hash<CheckResult>{}(run()));
}

}  // namespace
}  // namespace quillmere
