#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/model/studio/studio_list.hpp"
#include "core/support/scratch_repository.hpp"

namespace quillmere {
namespace {

using Json = nlohmann::json;

Json product(const std::string& id) {
    return {{"id", id},
            {"name", "Name of " + id},
            {"subtitle", "What " + id + " does"},
            {"kicker", "Mac app"},
            {"site", "https://ferncastle.example/" + id},
            {"accent", "#3FB6A8"}};
}

Json listWith(Json products) {
    return {{"studio", {{"name", "ferncastle"}, {"site", "https://ferncastle.example"}}},
            {"products", std::move(products)}};
}

std::vector<std::string> idsOf(const StudioList& list) {
    std::vector<std::string> ids;
    for (const auto& item : list.products) ids.push_back(item.id);
    return ids;
}

struct LoadCase {
    std::string name;
    Json file;
    // The ids listed once "quillmere" is excluded, or none when the file gives no list.
    std::optional<std::vector<std::string>> ids;
};

Json changed(Json value, const Json::json_pointer& at, Json replacement) {
    value[at] = std::move(replacement);
    return value;
}

Json without(Json value, const Json::json_pointer& at, const std::string& key) {
    value[at].erase(key);
    return value;
}

TEST(StudioList, DecodesStrictlyAndIgnoresExtraKeys) {
    const Json two = listWith({product("tidewell"), product("quillmere")});
    const std::vector<LoadCase> cases = {
        {"an empty product list", listWith(Json::array()), std::vector<std::string>{}},
        {"every product excluded", listWith({product("quillmere"), product("quillmere")}), std::vector<std::string>{}},
        {"a whole list", two, std::vector<std::string>{"tidewell"}},
        {"an absent accent", without(two, "/products/0"_json_pointer, "accent"), std::vector<std::string>{"tidewell"}},
        {"a null accent", changed(two, "/products/0/accent"_json_pointer, nullptr), std::vector<std::string>{"tidewell"}},
        {"a malformed accent text", changed(two, "/products/0/accent"_json_pointer, "amber"),
         std::vector<std::string>{"tidewell"}},
        {"an extra key at the top", changed(two, "/colophon"_json_pointer, {1, 2}), std::vector<std::string>{"tidewell"}},
        {"an extra key in studio", changed(two, "/studio/founded"_json_pointer, 2019),
         std::vector<std::string>{"tidewell"}},
        {"an extra key in a product", changed(two, "/products/0/price"_json_pointer, nullptr),
         std::vector<std::string>{"tidewell"}},
        {"the accent 255", changed(two, "/products/0/accent"_json_pointer, 255), std::nullopt},
        {"an accent of the wrong type in the excluded product", changed(two, "/products/1/accent"_json_pointer, true),
         std::nullopt},
        {"no studio", without(two, ""_json_pointer, "studio"), std::nullopt},
        {"no studio name", without(two, "/studio"_json_pointer, "name"), std::nullopt},
        {"a null studio name", changed(two, "/studio/name"_json_pointer, nullptr), std::nullopt},
        {"no kicker", without(two, "/products/0"_json_pointer, "kicker"), std::nullopt},
        {"no products", without(two, ""_json_pointer, "products"), std::nullopt},
        {"products not an array", changed(two, "/products"_json_pointer, Json::object()), std::nullopt},
        {"a numeric name", changed(two, "/products/0/name"_json_pointer, 7), std::nullopt},
        {"a studio site with a space", changed(two, "/studio/site"_json_pointer, "https://ferncastle .example"),
         std::nullopt},
        {"a product site with a space", changed(two, "/products/0/site"_json_pointer, "https://x.example/a b"),
         std::nullopt},
        {"an empty product site", changed(two, "/products/0/site"_json_pointer, ""), std::nullopt},
        {"not an object", Json::array(), std::nullopt},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        const auto list = StudioList::decode(test.file.dump(), "quillmere");
        ASSERT_EQ(list.has_value(), test.ids.has_value());
        if (list) {
            EXPECT_EQ(idsOf(*list), *test.ids);
        }
    }
}

TEST(StudioList, DecodesEveryField) {
    const auto list = StudioList::decode(listWith({product("tidewell")}).dump(), "quillmere");
    ASSERT_TRUE(list);
    EXPECT_EQ(list->studio, (StudioList::Studio{"ferncastle", "https://ferncastle.example"}));
    EXPECT_EQ(list->products.at(0), (StudioList::Product{"tidewell", "Name of tidewell", "What tidewell does", "Mac app",
                                                         "https://ferncastle.example/tidewell", "#3FB6A8"}));
    EXPECT_FALSE(StudioList::decode("{\"studio\":", "quillmere"));
}

TEST(StudioList, RemovesEveryExcludedProductAndKeepsTheOrder) {
    const auto file = listWith({product("c"), product("quillmere"), product("a"), product("quillmere"),
                                product("Quillmere"), product("b")});
    const auto list = StudioList::decode(file.dump(), "quillmere");
    ASSERT_TRUE(list);
    EXPECT_EQ(idsOf(*list), (std::vector<std::string>{"c", "a", "Quillmere", "b"}));
}

TEST(StudioList, LoadsFromAFileAndGivesNoneWithoutOne) {
    const test_support::ScratchRepository folder("quillmere-studio-list");
    folder.write("studio.json", listWith({product("tidewell"), product("quillmere")}).dump());
    folder.write("broken.json", "{\"studio\": {}}");
    const auto list = StudioList::load(folder.path() / "studio.json", "quillmere");
    ASSERT_TRUE(list);
    EXPECT_EQ(idsOf(*list), std::vector<std::string>{"tidewell"});
    EXPECT_FALSE(StudioList::load(folder.path() / "broken.json", "quillmere"));
    EXPECT_FALSE(StudioList::load(folder.path() / "missing.json", "quillmere"));
    EXPECT_FALSE(StudioList::load(folder.path(), "quillmere"));
}

TEST(StudioList, ReadsAccentsAsHashAndSixHexDigits) {
    const struct {
        std::string accent;
        std::optional<std::uint32_t> value;
    } cases[] = {
        {"#1A2b3C", 0x1A2B3C},
        {"#FFB547", 0xFFB547},
        {"#000000", 0},
        {"#ffffff", 0xFFFFFF},
        {"FFB547", std::nullopt},
        {"#FFB5", std::nullopt},
        {"#FFB5470", std::nullopt},
        {"#GGGGGG", std::nullopt},
        {"", std::nullopt},
        {"#", std::nullopt},
        {"#+FFB54", 0xFFB54},
        {"#-00000", 0},
        {"#-00001", std::nullopt},
        {"#++FFB5", std::nullopt},
        {"#+-0000", std::nullopt},
        {"#FFB5+4", std::nullopt},
        {"# FFB54", std::nullopt},
        {"#FFB54 ", std::nullopt},
        {"#0x1234", std::nullopt},
        {"#FFB54\xC3\xA9", std::nullopt},         // é: seven characters, but not a digit
        {"#FFB54A\xCC\x81", std::nullopt},        // A and a combining acute: seven characters of eight code points
        {"#FFB5\xCC\x81" "47", std::nullopt},     // the mark inside the digits
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.accent);
        EXPECT_EQ(accentValue(test.accent), test.value);
        StudioList::Product withAccent;
        withAccent.accent = test.accent;
        EXPECT_EQ(withAccent.accentHex(), test.value);
    }
    EXPECT_EQ(StudioList::Product{}.accentHex(), std::nullopt);
}

}  // namespace
}  // namespace quillmere
