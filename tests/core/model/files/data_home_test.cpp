/*
 * Checks where the data folder is found: an absolute XDG setting is used as it stands, otherwise
 * .local/share is appended to the home folder.
 */
#include <filesystem>
#include <optional>
#include <string_view>

#include <gtest/gtest.h>

#include "core/model/files/data_home.hpp"

namespace quillmere {
namespace {

TEST(DataHome, PrefersAnAbsoluteXdgSettingThenTheHomeFolder) {
    struct Case {
        std::optional<std::string_view> xdg;
        std::optional<std::string_view> home;
        std::optional<std::filesystem::path> expected;
    };
    // An empty or relative XDG value is ignored, and without a usable one, an empty or relative
    // home gives no folder.
    const Case cases[] = {
        {"/data/ann", "/home/ann", "/data/ann"},
        {std::nullopt, "/home/ann", "/home/ann/.local/share"},
        {"", "/home/ann", "/home/ann/.local/share"},
        {"relative/data", "/home/ann", "/home/ann/.local/share"},
        {"/data/ann", std::nullopt, "/data/ann"},
        {std::nullopt, "", std::nullopt},
        {std::nullopt, "ann", std::nullopt},
        {std::nullopt, std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.xdg.value_or("<unset>")) + " / " + std::string(c.home.value_or("<unset>")));
        EXPECT_EQ(files::dataHome(c.xdg, c.home), c.expected);
    }
}

}  // namespace
}  // namespace quillmere
