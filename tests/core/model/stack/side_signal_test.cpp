#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "core/model/stack/side_signal.hpp"

namespace quillmere {
namespace {

SideSignal sampleSignal() {
    return SideSignal{"Shop", ServiceRef::product("github", "actions"), SideSignal::Outcome::failed,
                      *civilDate(2024, 5, 1, 10), *civilDate(2024, 5, 1, 12),
                      "3 of 4 workflow runs failed between 10:00 and 12:00."};
}

TEST(SideSignal, OutcomeRawValuesAreTheExactCaseNames) {
    const std::pair<const char*, std::optional<SideSignal::Outcome>> cases[] = {
        {"failed", SideSignal::Outcome::failed},
        {"passed", SideSignal::Outcome::passed},
        {"noActivity", SideSignal::Outcome::noActivity},
        {"Failed", std::nullopt},
        {"no_activity", std::nullopt},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(caseOfRawValue<SideSignal::Outcome>(text), expected);
        EXPECT_EQ(json::decode<SideSignal::Outcome>(json::Json(text)).ok(), expected.has_value());
        if (expected) {
            EXPECT_EQ(rawValue(*expected), text);
        }
    }
}

TEST(SideSignal, RoundTripsAndLeavesOutAnAbsentService) {
    SideSignal noService = sampleSignal();
    noService.service.reset();
    noService.outcome = SideSignal::Outcome::noActivity;
    EXPECT_EQ(*json::encodeText(noService),
              R"({"app":"Shop","detail":"3 of 4 workflow runs failed between 10:00 and 12:00.",)"
              R"("from":"2024-05-01T10:00:00Z","outcome":"noActivity","to":"2024-05-01T12:00:00Z"})");
    SideSignal ofARead = sampleSignal();
    ofARead.window = ReadWindow{*civilDate(2024, 4, 22, 12), *civilDate(2024, 5, 1, 12)};
    EXPECT_EQ(json::encode(ofARead)->at("window"),
              json::Json::parse(R"({"from":"2024-04-22T12:00:00Z","to":"2024-05-01T12:00:00Z"})"));
    for (const auto& signal : {sampleSignal(), noService, ofARead}) {
        const auto back = json::decodeText<SideSignal>(*json::encodeText(signal));
        ASSERT_TRUE(back.ok()) << back.error().description();
        EXPECT_EQ(*back, signal);
    }
    EXPECT_EQ(json::encode(sampleSignal())->at("service"), "github/actions");
}

TEST(SideSignal, DecodingRequiresEveryKeyButService) {
    const auto full = encodeValue(sampleSignal());
    for (const char* key : {"app", "outcome", "from", "to", "detail"}) {
        SCOPED_TRACE(key);
        auto missing = full;
        missing.erase(key);
        EXPECT_FALSE(json::decode<SideSignal>(missing).ok());
    }
    auto nullService = full;
    nullService["service"] = nullptr;
    EXPECT_FALSE(json::decode<SideSignal>(nullService)->service);
    auto badService = full;
    badService["service"] = "";
    EXPECT_FALSE(json::decode<SideSignal>(badService).ok());
    auto badOutcome = full;
    badOutcome["outcome"] = "Passed";
    EXPECT_FALSE(json::decode<SideSignal>(badOutcome).ok());
    auto badDate = full;
    badDate["from"] = "1 May 2024";
    EXPECT_FALSE(json::decode<SideSignal>(badDate).ok());
}

TEST(SideSignal, EqualityAndHashingSeeEveryField) {
    const SideSignal signal = sampleSignal();
    SideSignal laterEnd = signal;
    laterEnd.to += std::chrono::seconds(1);
    EXPECT_NE(laterEnd, signal);
    EXPECT_NE(std::hash<SideSignal>{}(laterEnd), std::hash<SideSignal>{}(signal));

    SideSignal noService = signal;
    noService.service.reset();
    EXPECT_NE(noService, signal);
    SideSignal otherService = signal;
    otherService.service = ServiceRef::vendor("github");
    EXPECT_NE(otherService, signal);
    EXPECT_NE(noService, otherService);
    SideSignal ofARead = signal;
    ofARead.window = ReadWindow{signal.from, signal.to};
    EXPECT_NE(ofARead, signal);
    EXPECT_NE(std::hash<SideSignal>{}(ofARead), std::hash<SideSignal>{}(signal));
    SideSignal ofALaterRead = ofARead;
    ofALaterRead.window->to += std::chrono::seconds(1);
    EXPECT_NE(ofALaterRead, ofARead);
    EXPECT_NE(std::hash<SideSignal>{}(ofALaterRead), std::hash<SideSignal>{}(ofARead));
    EXPECT_EQ(std::hash<SideSignal>{}(sampleSignal()), std::hash<SideSignal>{}(signal));
}

}  // namespace
}  // namespace quillmere
