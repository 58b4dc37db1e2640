#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include <QByteArray>

namespace quillmere {

// The remembered permission to read one repository folder: where the user picked it and which folder it was
// then. Linux asks nothing more of a folder than that it can still be reached, so the bookmark only has to
// notice when the path now leads to another folder (a fresh clone in the same place), which makes it stale.
struct FolderBookmark {
    // The folder's absolute path as picked (it may be a link; the user chose it).
    std::string path;
    std::uint64_t device = 0;
    std::uint64_t inode = 0;

    friend bool operator==(const FolderBookmark&, const FolderBookmark&) = default;
};

// The folder a bookmark leads to now, and whether that is another folder than the one it was made for.
struct ResolvedFolder {
    std::filesystem::path folder;
    bool stale = false;

    friend bool operator==(const ResolvedFolder&, const ResolvedFolder&) = default;
};

// A bookmark of the folder at `path` as it is now; nothing when `path` is not absolute or does not lead to a
// folder.
std::optional<FolderBookmark> bookmarkFolder(const std::filesystem::path& path);

// Where the bookmark leads now; nothing when its path no longer leads to a folder.
std::optional<ResolvedFolder> resolve(const FolderBookmark& bookmark);

// The bytes kept in the settings, and back; bytes that are not a bookmark give nothing. Paths are kept byte for
// byte, whatever their encoding.
QByteArray encodeBookmark(const FolderBookmark& bookmark);
std::optional<FolderBookmark> decodeBookmark(const QByteArray& data);

}  // namespace quillmere
