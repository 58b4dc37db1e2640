#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace quillmere {

// The path of the repository file `relative` names, for the desktop to open with its default application: only a
// regular file inside the repository reached without a link (the code index's rule), with no execute bit and not a
// launcher (".desktop", in any case), because the desktop would run either of those instead of showing it. Nothing
// otherwise.
std::optional<std::filesystem::path> openableRepositoryFile(const std::filesystem::path& root, std::string_view relative);

}  // namespace quillmere
