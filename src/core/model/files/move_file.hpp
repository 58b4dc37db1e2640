#pragma once

#include <filesystem>
#include <system_error>

namespace quillmere::files {

// Moves the file at `from` to `to` in one step, never over something already there: file_exists when `to` is
// taken, with both left as they were. Works on file systems that cannot refuse a rename by themselves (it
// links the new name and then removes the old one there). No error when the file is at `to`.
[[nodiscard]] std::error_code moveWithoutReplacing(const std::filesystem::path& from, const std::filesystem::path& to);

}  // namespace quillmere::files
