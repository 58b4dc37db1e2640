#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

#include "core/model/result.hpp"

namespace quillmere::files {

// The file's exact bytes, or why they cannot be had: no_such_file_or_directory when nothing is there,
// is_a_directory for a folder of that name, permission_denied, an I/O error...
Result<std::string, std::error_code> readFile(const std::filesystem::path& path);

// The file's exact bytes, or no value when it cannot be opened or a read fails (missing, a folder of
// that name, an I/O error).
std::optional<std::string> readWholeFile(const std::filesystem::path& path);

}  // namespace quillmere::files
