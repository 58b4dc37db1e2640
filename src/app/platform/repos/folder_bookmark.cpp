/*
 * Bookmarks a folder by its path plus the device and inode numbers `stat` reports. `resolve` stats
 * the path again and marks the bookmark stale when those numbers differ. Bookmarks are stored as a
 * fixed-version `QDataStream` record that begins with a form number.
 */
#include "app/platform/repos/folder_bookmark.hpp"

#include <sys/stat.h>

#include <QDataStream>
#include <QIODevice>

namespace quillmere {
namespace {

// The first field of the stored form, so that a later form can be told apart.
constexpr quint32 storedForm = 1;

std::optional<struct stat> folderAt(const std::filesystem::path& path) {
    struct stat attributes {};
    // `stat` follows links, so a link to a folder counts as a folder, and the numbers are those of
    // the folder it leads to.
    if (::stat(path.c_str(), &attributes) != 0 || !S_ISDIR(attributes.st_mode)) return std::nullopt;
    return attributes;
}

}  // namespace

std::optional<FolderBookmark> bookmarkFolder(const std::filesystem::path& path) {
    // Relative paths are refused, since they would depend on the working folder.
    if (!path.is_absolute()) return std::nullopt;
    const auto folder = folderAt(path);
    if (!folder) return std::nullopt;
    return FolderBookmark{path.string(), static_cast<std::uint64_t>(folder->st_dev),
                          static_cast<std::uint64_t>(folder->st_ino)};
}

std::optional<ResolvedFolder> resolve(const FolderBookmark& bookmark) {
    const std::filesystem::path path(bookmark.path);
    if (!path.is_absolute()) return std::nullopt;
    const auto folder = folderAt(path);
    if (!folder) return std::nullopt;
    const bool same = static_cast<std::uint64_t>(folder->st_dev) == bookmark.device &&
                      static_cast<std::uint64_t>(folder->st_ino) == bookmark.inode;
    // The stored path is kept even when stale, so the caller can bookmark what is there now.
    return ResolvedFolder{path, !same};
}

QByteArray encodeBookmark(const FolderBookmark& bookmark) {
    QByteArray data;
    QDataStream stream(&data, QIODevice::WriteOnly);
    // Fixing the stream version keeps the byte layout the same whichever Qt reads it.
    stream.setVersion(QDataStream::Qt_6_4);
    stream << storedForm << QByteArray::fromStdString(bookmark.path) << quint64{bookmark.device}
           << quint64{bookmark.inode};
    return data;
}

std::optional<FolderBookmark> decodeBookmark(const QByteArray& data) {
    QDataStream stream(data);
    stream.setVersion(QDataStream::Qt_6_4);
    quint32 form = 0;
    QByteArray path;
    quint64 device = 0;
    quint64 inode = 0;
    stream >> form >> path >> device >> inode;
    // Truncated data, extra bytes after the inode, another form number or an empty path all count
    // as not a bookmark.
    if (stream.status() != QDataStream::Ok || !stream.atEnd() || form != storedForm || path.isEmpty()) {
        return std::nullopt;
    }
    return FolderBookmark{path.toStdString(), device, inode};
}

}  // namespace quillmere
