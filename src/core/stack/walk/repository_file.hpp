#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include "core/model/result.hpp"

namespace quillmere {

enum class FileReadError {
    cannotOpen,      // missing, unreadable, or a link (links are never followed)
    notRegularFile,  // a folder, FIFO, socket or device
    tooLarge,        // a megabyte or more arrived
    readFailed,      // the read itself failed
    notUtf8,         // the bytes are not valid UTF-8 (text reads only)
};

std::string_view description(FileReadError error);

// Every read of a repository file goes through here: opened read-only without following a link and
// without blocking (so a FIFO cannot stall the reader), only regular files are read, and at most
// `repositoryFileLimit - 1` bytes: a file from which the limit arrives counts as too large, whatever
// size the walk saw.
inline constexpr std::size_t repositoryFileLimit = 1'000'000;

Result<std::string, FileReadError> readRepositoryFile(const std::filesystem::path& path);
// The same, and the bytes must be valid UTF-8.
Result<std::string, FileReadError> readRepositoryText(const std::filesystem::path& path);

}  // namespace quillmere
