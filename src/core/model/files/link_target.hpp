#pragma once

#include <filesystem>

namespace quillmere::files {

// The path a name finally leads to: while the last part of the path is a symbolic link, its target (a relative
// target read from the link's folder). The path itself when it is no link, is missing or cannot be read as one.
// Stops after 40 links, the system's own limit, at the path reached so far.
//   linkTarget("/home/u/.local/share/Quillmere/quillmere.json")   // a link to ../../../Sync/quillmere.json
//     -> "/home/u/.local/share/Quillmere/../../../Sync/quillmere.json"
std::filesystem::path linkTarget(const std::filesystem::path& path);

}  // namespace quillmere::files
