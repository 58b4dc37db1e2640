#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "core/model/coding/piecewise_text.hpp"

namespace quillmere {
namespace {

// Parses text letting go of every container whose coding path is in `letGo`, and lists the path of every
// container handed over, in the order handed.
std::pair<json::Json, std::vector<std::string>> parseLettingGo(const std::string& text,
                                                               const std::vector<std::string>& letGo) {
    std::vector<std::string> handed;
    auto kept = json::parsePiecewise(text, [&](std::span<const json::PlaceStep> place, json::Json&) {
        handed.push_back(json::codingPath(place));
        return std::find(letGo.begin(), letGo.end(), handed.back()) == letGo.end();
    });
    EXPECT_TRUE(kept.ok()) << kept.error().description();
    return {kept.ok() ? *kept : json::Json(), handed};
}

TEST(PiecewiseParse, HandsEachContainerWithItsPlaceAfterItsParts) {
    const auto [kept, handed] =
        parseLettingGo(R"({"a":[1,{"b":[]},[{"c":2}]],"d.e":{"f":{}},"g":3})", {});
    EXPECT_EQ(handed, (std::vector<std::string>{"a[1].b", "a[1]", "a[2][0]", "a[2]", "a", "d.e.f", "d.e", ""}));
    EXPECT_EQ(kept, json::Json::parse(R"({"a":[1,{"b":[]},[{"c":2}]],"d.e":{"f":{}},"g":3})"));
}

TEST(PiecewiseParse, WhatIsLetGoIsLeftOutWithItsKeyOrSlotAndIndicesStillCountIt) {
    struct Case {
        const char* text;
        std::vector<std::string> letGo;
        const char* kept;
    };
    const std::vector<Case> cases = {
        // Elements of an array, objects and arrays, among values kept: later ones keep their own index.
        {R"({"x":[{"n":0},5,{"n":2},[3],{"n":4}]})", {"x[0]", "x[3]", "x[4]"}, R"({"x":[5,{"n":2}]})"},
        // Members of an object, objects and arrays, the object itself kept.
        {R"({"a":{"p":[1],"q":{"r":1},"s":2,"t":[]}})", {"a.p", "a.q", "a.t"}, R"({"a":{"s":2}})"},
        // Everything of a member let go, one by one.
        {R"({"m":{"k1":{},"k2":{},"k3":{}},"z":1})", {"m.k1", "m.k2", "m.k3"}, R"({"m":{},"z":1})"},
        // The whole document.
        {R"({"a":1})", {""}, "null"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(parseLettingGo(c.text, c.letGo).first, json::Json::parse(c.kept));
    }
}

TEST(PiecewiseParse, AMemberLetGoTakesOutTheValueItsKeyHeldBefore) {
    // A repeated key replaces the value before it: letting the last one go leaves the key out.
    EXPECT_EQ(parseLettingGo(R"({"a":{"k":5,"k":{"n":1},"j":2}})", {"a.k"}).first,
              json::Json::parse(R"({"a":{"j":2}})"));
    // A value after the one let go stands.
    EXPECT_EQ(parseLettingGo(R"({"a":{"k":{"n":1},"k":5}})", {"a.k"}).first, json::Json::parse(R"({"a":{"k":5}})"));
}

TEST(PiecewiseParse, AContainerTheOpenerPassesOverIsHandedOverEmptyWithNothingInsideIt) {
    const std::string text = R"({"a":[1,{"b":[2]},"c"],"d":{"e":{"f":[]},"g":3},"h":[{"i":4}]})";
    std::vector<std::string> opened;
    std::vector<std::string> handed;
    const auto kept = json::parsePiecewise(
        text,
        [&](std::span<const json::PlaceStep> place, json::Json&) {
            handed.push_back(json::codingPath(place));
            return true;
        },
        [&](std::span<const json::PlaceStep> place, bool) {
            opened.push_back(json::codingPath(place));
            return opened.back() != "a" && opened.back() != "d.e";
        });
    ASSERT_TRUE(kept.ok()) << kept.error().description();
    EXPECT_EQ(*kept, json::Json::parse(R"({"a":[],"d":{"e":{},"g":3},"h":[{"i":4}]})"));
    EXPECT_EQ(opened, (std::vector<std::string>{"", "a", "d", "d.e", "h", "h[0]"}));
    EXPECT_EQ(handed, (std::vector<std::string>{"a", "d.e", "d", "h[0]", "h", ""}));

    // Text that is not JSON still fails inside a container passed over.
    const auto broken = json::parsePiecewise(
        R"({"a":[1,tru]})", [](auto, json::Json&) { return true; }, [](auto, bool) { return false; });
    ASSERT_FALSE(broken.ok());
    EXPECT_EQ(broken.error(), json::parse(R"({"a":[1,tru]})").error());
}

TEST(PiecewiseParse, TextThatIsNotJsonFailsWithTheWordsOfAWholeParse) {
    for (const std::string text : {R"({"a":[{"b":1},)", "", R"({"a":1} x)", R"({"a":tru})"}) {
        SCOPED_TRACE(text);
        const auto piecewise = json::parsePiecewise(text, [](auto, json::Json&) { return false; });
        ASSERT_FALSE(piecewise.ok());
        EXPECT_EQ(piecewise.error(), json::parse(text).error());
    }
}

}  // namespace
}  // namespace quillmere
