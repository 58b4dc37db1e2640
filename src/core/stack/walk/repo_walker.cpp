#include "core/stack/walk/repo_walker.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <utility>

#include "core/model/text/ascii.hpp"
#include "core/model/text/unicode.hpp"

namespace quillmere {
namespace {

// Appends one entry name to a path, with a separator unless the path is empty or already ends in one.
void appendName(std::string& path, std::string_view name) {
    if (!path.empty() && path.back() != '/') path += '/';
    path += name;
}

// The attributes of the entry `relative` (a name, or a name and what is inside it) of the folder at the front
// of `path`, `folderLength` bytes long, without following a link. A path too long for the system to take is
// read relative to the folder instead, so an entry just below the deepest folder the system can name by
// path is still known for what it is.
bool attributesBelow(const std::string& path, std::size_t folderLength, std::string_view relative, struct stat& out) {
    if (::lstat(path.c_str(), &out) == 0) return true;
    if (errno != ENAMETOOLONG) return false;
    const int folder = ::open(path.substr(0, folderLength).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0) return false;
    const bool known = ::fstatat(folder, std::string(relative).c_str(), &out, AT_SYMLINK_NOFOLLOW) == 0;
    ::close(folder);
    return known;
}

// A folder that is itself a checkout linked to a repository elsewhere (a submodule or a secondary work
// tree) holds a ".git" that is not a folder. `path` is the folder's path, whose parent is its first
// `parentLength` bytes.
bool holdsCheckoutLink(const std::string& path, std::size_t parentLength, std::string_view name) {
    struct stat attributes {};
    const std::string inside = std::string(name) + "/.git";
    if (!attributesBelow(path + "/.git", parentLength, inside, attributes)) return false;
    return !S_ISDIR(attributes.st_mode);
}

bool isAsciiText(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

}  // namespace

RepoWalker::RepoWalker(std::filesystem::path root, FolderLister lister, SizeLimit limit)
    : root_(std::move(root)), lister_(std::move(lister)), limit_(limit) {}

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
    Place place{root_.native(), ""};
    walkFolder(place, std::move(*names), dir, file);
    return WalkOutcome::completed;
}

void RepoWalker::walkFolder(Place& place, std::vector<std::string> names, const FolderVisitor& dir,
                            const FileVisitor& file) {
    std::sort(names.begin(), names.end());  // byte order: the same on every file system
    const std::size_t folderLength = place.path.size();
    const std::size_t folderRelLength = place.rel.size();

    for (const auto& name : names) {
        // The entry's place, in the same two strings the folder's is in: one walk keeps one path however deep it goes.
        place.path.resize(folderLength);
        place.rel.resize(folderRelLength);
        appendName(place.path, name);
        appendName(place.rel, name);

        struct stat attributes {};
        const bool known = attributesBelow(place.path, folderLength, name, attributes);

        if (known && S_ISDIR(attributes.st_mode)) {
            if (isSkippedDirName(name) || name.ends_with(".xcarchive") || name.ends_with(".app")) continue;
            if (holdsCheckoutLink(place.path, folderLength, name)) {
                skippedCheckouts_.push_back(place.rel);
                continue;
            }
            if (dir) dir(place.rel, name);
            // A folder that cannot be listed (unreadable, or too deep for the system to open) contributes nothing.
            if (auto children = lister_(std::filesystem::path(place.path), place.rel)) {
                walkFolder(place, std::move(*children), dir, file);
            }
            continue;
        }

        ++walked_;
        if (name == ".env") continue;
        if (name.starts_with(".env.") && !isEnvTemplate(name)) continue;
        // Links, FIFOs, sockets and devices are never handed on. An entry whose attributes could not be
        // read is handed on without a size; the bounded reader refuses it unless it is a regular file.
        if (known && !S_ISREG(attributes.st_mode)) continue;
        const std::int64_t size = known ? static_cast<std::int64_t>(attributes.st_size) : 0;
        if (size >= limit_(name)) continue;
        if (file) file(File{std::filesystem::path(place.path), place.rel, name, extension(name), size});
    }
    place.path.resize(folderLength);
    place.rel.resize(folderRelLength);
}

}  // namespace quillmere
