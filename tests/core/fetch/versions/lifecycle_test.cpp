#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include <gtest/gtest.h>

#include "core/fetch/versions/lifecycle.hpp"

namespace quillmere {
namespace {

std::vector<Lifecycle> named(std::initializer_list<const char*> names) {
    std::vector<Lifecycle> cycles;
    for (const char* name : names) cycles.push_back(Lifecycle{name, std::nullopt, std::nullopt, std::nullopt});
    return cycles;
}

std::vector<std::string> namesOf(const std::vector<Lifecycle>& cycles) {
    std::vector<std::string> names;
    for (const auto& lifecycle : cycles) names.push_back(lifecycle.cycle);
    return names;
}

TEST(Lifecycles, MatchesAVersionToItsMinorCycleBeforeItsMajorCycle) {
    struct Case {
        const char* version;
        std::vector<Lifecycle> cycles;
        std::optional<std::string> expected;
    };
    const Case cases[] = {
        {"18.17.1", named({"20", "18", "16"}), "18"},
        {"3.11.4", named({"3.12", "3.11"}), "3.11"},
        {"3", named({"3", "3.0"}), "3.0"},
        {"18.17.1", named({"18", "18.17"}), "18.17"},
        {">=20.1 <21", named({"21", "20"}), "20"},
        {"v2.0.0-beta.1", named({"2"}), "2"},
        {"lts", named({"20", "18"}), std::nullopt},
        {"22.1.0", named({"20", "18"}), std::nullopt},
        {"18.0.0", {}, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version);
        const auto found = Lifecycles::cycle(c.version, "nodejs", c.cycles);
        EXPECT_EQ(found ? std::optional<std::string>(found->cycle) : std::nullopt, c.expected);
    }
}

TEST(Lifecycles, MatchReturnsTheFirstOfEqualCyclesWithItsDates) {
    const std::vector<Lifecycle> cycles = {
        Lifecycle{"18", "2022-04-19", "2025-04-30", "2022-10-25"},
        Lifecycle{"18", "later", std::nullopt, std::nullopt},
    };
    EXPECT_EQ(Lifecycles::cycle("^18.2", "nodejs", cycles), cycles[0]);
}

TEST(Lifecycles, ReadsEndOfLifeListsKeepingOnlyTextValues) {
    const auto cycles = Lifecycles::endOfLife(R"([
        {"cycle": "3.12", "releaseDate": "2023-10-02", "eol": "2028-10-31", "lts": false, "latest": "3.12.4"},
        {"cycle": 3.10, "releaseDate": "2021-10-04", "eol": false},
        {"cycle": 18, "releaseDate": null, "eol": "2025-04-30", "lts": "2022-10-25"},
        {"cycle": true, "eol": true},
        {"releaseDate": "2020-01-01"},
        {"cycle": ["2"], "eol": "2020-01-01"},
        {"cycle": null},
        {"cycle": 2.70000, "eol": 2020}
    ])");
    const std::vector<Lifecycle> expected = {
        Lifecycle{"3.12", "2023-10-02", "2028-10-31", std::nullopt},
        Lifecycle{"3.1", "2021-10-04", std::nullopt, std::nullopt},
        Lifecycle{"18", std::nullopt, "2025-04-30", "2022-10-25"},
        Lifecycle{"1", std::nullopt, std::nullopt, std::nullopt},
        Lifecycle{"2.7", std::nullopt, std::nullopt, std::nullopt},
    };
    EXPECT_EQ(cycles, expected);
}

TEST(Lifecycles, EndOfLifeOfAnythingButAListOfObjectsIsEmpty) {
    for (const char* text : {"", "not json", R"({"cycle": "3.12"})", R"([{"cycle": "3.12"}, 4])",
                             R"([{"cycle": "3.12"}, null])", R"([{"cycle": "3.12"}])" " trailing", "[]",
                             "\"3.12\""}) {
        SCOPED_TRACE(text);
        EXPECT_TRUE(Lifecycles::endOfLife(text).empty());
    }
}

TEST(Lifecycles, ReadsNodeSchedulesNewestFirstSkippingOtherKeys) {
    const auto cycles = Lifecycles::nodeSchedule(R"({
        "v0.12": {"start": "2015-02-06", "end": "2016-12-31"},
        "v18": {"start": "2022-04-19", "lts": "2022-10-25", "maintenance": "2023-10-18", "end": "2025-04-30"},
        "v20": {"start": "2023-04-18", "lts": "2023-10-24", "end": "2026-04-30", "codename": "Iron"},
        "v9": {"start": "2017-10-01", "end": 2018},
        "18": {"start": "2022-04-19"},
        "vNext": {"start": "2030-01-01"},
        "v": {}
    })");
    const std::vector<Lifecycle> expected = {
        Lifecycle{"20", "2023-04-18", "2026-04-30", "2023-10-24"},
        Lifecycle{"18", "2022-04-19", "2025-04-30", "2022-10-25"},
        Lifecycle{"9", "2017-10-01", std::nullopt, std::nullopt},
    };
    EXPECT_EQ(cycles, expected);
}

TEST(Lifecycles, NodeScheduleSortsByNumberNotText) {
    const auto cycles = Lifecycles::nodeSchedule(R"({"v8": {}, "v10": {}, "v9": {}, "v100": {}})");
    EXPECT_EQ(namesOf(cycles), (std::vector<std::string>{"100", "10", "9", "8"}));
}

TEST(Lifecycles, NodeScheduleOfAnythingButAnObjectOfObjectsIsEmpty) {
    for (const char* text : {"", "{", R"([{"v18": {}}])", R"({"v18": {}, "v20": "soon"})", R"({"v18": {}, "v20": null})", "{}"}) {
        SCOPED_TRACE(text);
        EXPECT_TRUE(Lifecycles::nodeSchedule(text).empty());
    }
}

TEST(Lifecycles, DataOfTheSourcesShapeIsUnderstoodEvenWithoutCyclesAndNothingElseIs) {
    const char* challenge = "<!DOCTYPE html><html><head><title>Just a moment...</title></head><body></body></html>";
    for (const char* text : {"[]", R"([{"releaseDate": "2023-10-02"}])", R"([{"cycle": "3.12", "eol": "2028-10-31"}])"}) {
        SCOPED_TRACE(text);
        EXPECT_TRUE(Lifecycles::readEndOfLife(text).understood);
    }
    for (const char* text : {"", challenge, R"({"cycle": "3.12"})", R"([{"cycle": "3.12"}, 4])", "\"3.12\""}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(Lifecycles::readEndOfLife(text).understood);
    }
    for (const char* text : {"{}", R"({"v0.12": {}})", R"({"v20": {"start": "2023-04-18"}})"}) {
        SCOPED_TRACE(text);
        EXPECT_TRUE(Lifecycles::readNodeSchedule(text).understood);
    }
    for (const char* text : {"", challenge, "[]", R"({"v18": {}, "v20": "soon"})"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(Lifecycles::readNodeSchedule(text).understood);
    }
}

TEST(Lifecycle, RoundTripsThroughItsCodingLeavingOutMissingValues) {
    const std::vector<Lifecycle> cycles = {
        Lifecycle{"3.12", "2023-10-02", "2028-10-31", "2024-01-01"},
        Lifecycle{"18", std::nullopt, "2025-04-30", std::nullopt},
        Lifecycle{"", std::nullopt, std::nullopt, std::nullopt},
    };
    const auto text = json::encodeText(cycles);
    ASSERT_TRUE(text.ok());
    EXPECT_EQ(*text, R"([{"cycle":"3.12","end":"2028-10-31","lts":"2024-01-01","released":"2023-10-02"},)"
                     R"({"cycle":"18","end":"2025-04-30"},{"cycle":""}])");
    const auto back = json::decodeText<std::vector<Lifecycle>>(*text);
    ASSERT_TRUE(back.ok());
    EXPECT_EQ(*back, cycles);

    const auto withNulls = json::decodeText<Lifecycle>(R"({"cycle":"20","released":null,"end":null})");
    ASSERT_TRUE(withNulls.ok());
    EXPECT_EQ(*withNulls, (Lifecycle{"20", std::nullopt, std::nullopt, std::nullopt}));
    EXPECT_FALSE(json::decodeText<Lifecycle>(R"({"released":"2020-01-01"})").ok());
    EXPECT_FALSE(json::decodeText<Lifecycle>(R"({"cycle":18})").ok());
}

TEST(Lifecycle, HashesEqualValuesAlikeAndTellsAbsentFromEmpty) {
    const std::unordered_set<Lifecycle> set = {
        Lifecycle{"18", "a", std::nullopt, std::nullopt},
        Lifecycle{"18", "a", std::nullopt, std::nullopt},
        Lifecycle{"18", std::nullopt, "a", std::nullopt},
        Lifecycle{"18", "", std::nullopt, std::nullopt},
        Lifecycle{"18", std::nullopt, std::nullopt, std::nullopt},
    };
    EXPECT_EQ(set.size(), 4u);
}

}  // namespace
}  // namespace quillmere
