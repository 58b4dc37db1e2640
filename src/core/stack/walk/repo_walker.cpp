#include "core/stack/walk/repo_walker.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <utility>

#include "core/model/text/ascii.hpp"
#include "core/model/text/unicode.hpp"

namespace quillmere {
namespace {

// A folder that is itself a checkout linked to a repository elsewhere (a submodule or a secondary work
// tree) holds a ".git" that is not a folder.
bool holdsCheckoutLink(const std::filesystem::path& folder) {
    struct stat attributes {};
    if (::lstat((folder / ".git").c_str(), &attributes) != 0) return false;
    return !S_ISDIR(attributes.st_mode);
}

bool isAsciiText(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

}  // namespace

RepoWalker::RepoWalker(std::filesystem::path root, FolderLister lister)
    : root_(std::move(root)), lister_(std::move(lister)) {}

bool RepoWalker::isSkippedDirName(std::string_view name) {
    return std::find(skipDirs.begin(), skipDirs.end(), name) != skipDirs.end();
}

bool RepoWalker::isEnvTemplate(std::string_view name) {
    return name.starts_with(".env.") &&
           (name.ends_with("example") || name.ends_with("sample") || name.ends_with("template"));
}

std::string RepoWalker::extension(std::string_view name) {
    const auto dot = name.rfind('.');
    if (dot == std::string_view::npos || dot == 0 || dot + 1 == name.size()) return {};
    const std::string_view ext = name.substr(dot + 1);
    if (!isAsciiText(ext)) return text::lowercase(ext);
    return text::asciiLowercase(ext);
}

std::optional<std::vector<std::string>> RepoWalker::listFolder(const std::filesystem::path& folder,
                                                              std::string_view rel) {
    // The root is the folder the user chose and may be reached through a link; nothing below it is.
    const int flags = O_RDONLY | O_DIRECTORY | O_CLOEXEC | (rel.empty() ? 0 : O_NOFOLLOW);
    const int descriptor = ::open(folder.c_str(), flags);
    if (descriptor < 0) return std::nullopt;
    DIR* stream = ::fdopendir(descriptor);
    if (stream == nullptr) {
        ::close(descriptor);
        return std::nullopt;
    }
    std::vector<std::string> names;
    while (const dirent* entry = ::readdir(stream)) {
        const std::string_view name = entry->d_name;
        if (name == "." || name == "..") continue;
        names.emplace_back(name);
    }
    ::closedir(stream);
    return names;
}

WalkOutcome RepoWalker::walk(const FolderVisitor& dir, const FileVisitor& file) {
    auto names = lister_(root_, "");
    if (!names) return WalkOutcome::rootUnreadable;
    walkFolder(root_, "", std::move(*names), dir, file);
    return WalkOutcome::completed;
}

void RepoWalker::walkFolder(const std::filesystem::path& folder, const std::string& rel,
                            std::vector<std::string> names, const FolderVisitor& dir, const FileVisitor& file) {
    std::sort(names.begin(), names.end());  // byte order: the same on every file system

    for (const auto& name : names) {
        const std::filesystem::path path = folder / name;
        const std::string entryRel = rel.empty() ? name : rel + "/" + name;

        struct stat attributes {};
        const bool known = ::lstat(path.c_str(), &attributes) == 0;

        if (known && S_ISDIR(attributes.st_mode)) {
            if (isSkippedDirName(name) || name.ends_with(".xcarchive") || name.ends_with(".app")) continue;
            if (holdsCheckoutLink(path)) {
                skippedCheckouts_.push_back(entryRel);
                continue;
            }
            if (dir) dir(entryRel, name);
            // A folder that cannot be listed contributes nothing.
            if (auto children = lister_(path, entryRel)) walkFolder(path, entryRel, std::move(*children), dir, file);
            continue;
        }

        ++walked_;
        if (name == ".env") continue;
        if (name.starts_with(".env.") && !isEnvTemplate(name)) continue;
        // Links, FIFOs, sockets and devices are never handed on. An entry whose attributes could not be
        // read is handed on without a size; the bounded reader refuses it unless it is a regular file.
        if (known && !S_ISREG(attributes.st_mode)) continue;
        const std::int64_t size = known ? static_cast<std::int64_t>(attributes.st_size) : 0;
        if (size >= sizeLimit) continue;
        if (file) file(File{path, entryRel, name, extension(name), size});
    }
}

}  // namespace quillmere
