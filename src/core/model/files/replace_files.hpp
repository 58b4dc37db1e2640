#pragma once

// Replacing a set of files in one folder so that a reader finds either all the old ones or all the
// new ones, never a mix, even when a write fails half-way:
//
//     replaceTogether("/home/u/.local/share/Quillmere",
//                     {{"catalogue.sig", signature}, {"catalogue.json", document}});
//
//   1. every new content goes to a temporary file beside its target (".catalogue.sig.XXXXXX"),
//      flushed to disk; if any write fails, the temporaries are removed and nothing else changed;
//   2. only then is each temporary moved over its target, in the given order, by an atomic
//      exchange, so the temporary keeps the old content;
//   3. if a move fails, the targets already moved get their old content back (or are removed when
//      there was none) and every temporary is removed;
//   4. on success the temporaries, now holding the old contents, are removed.
// Each single file is replaced atomically, so a reader never sees half a file.

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "core/model/result.hpp"

namespace quillmere::files {

struct NewContent {
    std::string name;  // a plain file name inside the folder
    std::string_view bytes;
};

// The file-system steps replaceTogether takes, so that tests can make any one of them fail.
struct FileSteps {
    // Writes the bytes to a new file in the folder whose name starts with the prefix, flushed to disk;
    // its path.
    std::function<Result<std::filesystem::path, std::error_code>(const std::filesystem::path& folder,
                                                                 const std::string& prefix, std::string_view bytes)>
        writeTemporary;
    // Swaps two existing files atomically. Fails with no_such_file_or_directory when `to` is missing
    // and with operation_not_supported when the file system cannot swap.
    std::function<std::error_code(const std::filesystem::path& from, const std::filesystem::path& to)> exchange;
    // Moves `from` over `to` atomically.
    std::function<std::error_code(const std::filesystem::path& from, const std::filesystem::path& to)> rename;
    // Removes a file if it is there; never fails.
    std::function<void(const std::filesystem::path&)> remove;
    // Flushes a folder's entries to disk.
    std::function<std::error_code(const std::filesystem::path& folder)> flushFolder;

    // The real steps (mkstemp, write, fsync; renameat2 with RENAME_EXCHANGE; rename; unlink; fsync of the folder).
    static FileSteps system();
};

// Replaces (or creates) the named files in `folder`, which must exist, as described above. No error
// when every file was replaced; otherwise the first error, with the old files kept.
[[nodiscard]] std::error_code replaceTogether(const std::filesystem::path& folder,
                                              const std::vector<NewContent>& contents,
                                              const FileSteps& steps = FileSteps::system());

// Replaces (or creates) one file so that a reader finds the old bytes or the new ones, and a crash at any
// moment leaves one of the two on disk: the bytes go to a temporary beside the target, flushed to disk, which is
// renamed over the target; then the folder itself is flushed, so the rename lasts too. The folder must exist.
// No error when the file holds the new bytes; otherwise the first error, with the old file kept and the
// temporary removed (a failed flush of the folder is reported although the new bytes are in place).
[[nodiscard]] std::error_code replaceFile(const std::filesystem::path& target, std::string_view bytes,
                                          const FileSteps& steps = FileSteps::system());

}  // namespace quillmere::files
