#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace quillmere::files {

// The folder where the user's application data lives: `xdgDataHome` when it is given and absolute, else
// `home` + "/.local/share" when the home folder is given and absolute; no value otherwise.
//   dataHome("/data", "/home/ann")  -> "/data"
//   dataHome("data", "/home/ann")   -> "/home/ann/.local/share"   (a relative setting is ignored)
std::optional<std::filesystem::path> dataHome(std::optional<std::string_view> xdgDataHome,
                                              std::optional<std::string_view> home);

// The same for this process: XDG_DATA_HOME and HOME from the environment, and the user's entry in the
// password database when HOME is not set or not absolute.
std::optional<std::filesystem::path> userDataHome();

}  // namespace quillmere::files
