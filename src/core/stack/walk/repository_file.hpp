#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/result.hpp"

namespace quillmere {

enum class FileReadError {
    cannotOpen,      // missing, unreadable, or a link (links are never followed)
    notRegularFile,  // a folder, FIFO, socket or device
    tooLarge,        // the limit or more arrived
    readFailed,      // the read itself failed
    notUtf8,         // the bytes are not valid UTF-8 (text reads only)
    outsideRepository,  // the relative path is absolute, has a ".." part or names nothing
};

std::string_view description(FileReadError error);

// Every read of a repository file goes through here: opened read-only without following a link and
// without blocking (so a FIFO cannot stall the reader), only regular files are read, and at most
// `limit - 1` bytes: a file from which the limit arrives counts as too large, whatever size the walk saw.
// Every file is held to `repositoryFileLimit` except the package and runtime files read by name
// (manifests, lockfiles, version files), which `packageFileLimit` allows: an ordinary lockfile of a
// middling app is already over a megabyte.
inline constexpr std::size_t repositoryFileLimit = 1'000'000;
inline constexpr std::size_t packageFileLimit = 16 * 1024 * 1024;

Result<std::string, FileReadError> readRepositoryFile(const std::filesystem::path& path,
                                                      std::size_t limit = repositoryFileLimit);
// The same, and the bytes must be valid UTF-8.
Result<std::string, FileReadError> readRepositoryText(const std::filesystem::path& path);

// The parts of a path taken as relative to a repository's root, or nothing when it could name anything but a
// place inside it: empty, absolute, or with a ".." part. Empty and "." parts are dropped ("./a//b" is a, b).
std::optional<std::vector<std::string>> repositoryParts(std::string_view relative);

// The file `relative` names inside the repository at `root`, as UTF-8 text. Paths that come from stored state
// or a repository's own files go through here: the path must pass `repositoryParts`, and it is followed from the
// root one folder at a time without following any link below the root (the root itself may be one; the user
// chose it), so no link can lead out. The file itself is read as `readRepositoryText` reads.
Result<std::string, FileReadError> readRepositoryText(const std::filesystem::path& root, std::string_view relative);

// The path of the regular file `relative` names inside `root`, checked the same way, for handing to another
// program to open; nothing when the path is refused, leads through a link, or is not a regular file.
std::optional<std::filesystem::path> repositoryFilePath(const std::filesystem::path& root, std::string_view relative);

}  // namespace quillmere
