#pragma once

#include <filesystem>
#include <optional>

namespace quillmere::files {

// The path a name finally leads to: while the last part of the path is a symbolic link, its target (a relative
// target read from the link's folder). The path itself when it is no link, is missing or cannot be read as one.
// Stops after 40 links, the system's own limit, at the path reached so far.
//   linkTarget("/home/u/.local/share/Quillmere/quillmere.json")   // a link to ../../../Sync/quillmere.json
//     -> "/home/u/.local/share/Quillmere/../../../Sync/quillmere.json"
std::filesystem::path linkTarget(const std::filesystem::path& path);

// A folder on the way to a path that is a symbolic link leading nowhere (to a drive that is not mounted, a folder
// removed): the link, and the place it finally leads to, which is not there.
struct LinkToNothing {
    std::filesystem::path link;
    std::filesystem::path target;

    friend bool operator==(const LinkToNothing&, const LinkToNothing&) = default;
};
// The first such folder from the root down to `path`'s folder; none when every one is there or is no link.
//   linkToNothingOnTheWay("/home/u/.local/share/Quillmere/quillmere.json")  // Quillmere -> /media/backup/Quillmere
//     -> {"/home/u/.local/share/Quillmere", "/media/backup/Quillmere"}     // while the drive is not mounted
std::optional<LinkToNothing> linkToNothingOnTheWay(const std::filesystem::path& path);

}  // namespace quillmere::files
