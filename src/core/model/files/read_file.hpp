#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace quillmere::files {

// The file's exact bytes, or no value when it cannot be opened or a read fails (missing, a folder of
// that name, an I/O error).
std::optional<std::string> readWholeFile(const std::filesystem::path& path);

}  // namespace quillmere::files
