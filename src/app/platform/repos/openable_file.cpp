/*
 * Narrows a repository path to files the desktop may open safely. It refuses launchers, anything
 * that is not a regular file once links are ignored, and executables.
 */
#include "app/platform/repos/openable_file.hpp"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <string>

#include "core/stack/walk/repository_file.hpp"

namespace quillmere {

namespace {

bool isLauncher(const std::filesystem::path& path) {
    // Lowercased, so ".Desktop" or ".DESKTOP" is caught too.
    std::string extension = path.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == ".desktop";
}

}  // namespace

std::optional<std::filesystem::path> openableRepositoryFile(const std::filesystem::path& root, std::string_view relative) {
    auto path = repositoryFilePath(root, relative);
    if (!path || isLauncher(*path)) return std::nullopt;
    // Looked at again without following a link: the file may have been swapped since it was checked.
    struct stat attributes {};
    if (::lstat(path->c_str(), &attributes) != 0 || !S_ISREG(attributes.st_mode)) return std::nullopt;
    // Any one execute bit, for owner, group or others, is enough to refuse.
    if ((attributes.st_mode & (S_IXUSR | S_IXGRP | S_IXOTH)) != 0) return std::nullopt;
    return path;
}

}  // namespace quillmere
