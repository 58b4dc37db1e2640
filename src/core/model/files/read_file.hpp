#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

#include "core/model/result.hpp"

namespace quillmere::files {

// The file's exact bytes, or why they cannot be had: no_such_file_or_directory when nothing is there,
// is_a_directory for a folder of that name, permission_denied, an I/O error...
Result<std::string, std::error_code> readFile(const std::filesystem::path& path);

// Why readRegularFile refused a file it could open.
enum class ReadRefusal {
    notRegularFile = 1,  // a pipe, a device, a socket...
    tooLarge,            // more bytes than the limit
};
const std::error_category& readRefusalCategory();
std::error_code make_error_code(ReadRefusal refusal);

// The bytes of a regular file of at most `limit` bytes, or why they cannot be had: the errors of readFile, and
// ReadRefusal::notRegularFile or ReadRefusal::tooLarge. Never waits on a writer (a pipe is opened without
// blocking and refused) and never reads more than `limit` + 1 bytes, however the file grows meanwhile.
Result<std::string, std::error_code> readRegularFile(const std::filesystem::path& path, std::uintmax_t limit);

// The file's exact bytes, or no value when it cannot be opened or a read fails (missing, a folder of
// that name, an I/O error).
std::optional<std::string> readWholeFile(const std::filesystem::path& path);

}  // namespace quillmere::files

template <>
struct std::is_error_code_enum<quillmere::files::ReadRefusal> : std::true_type {};
