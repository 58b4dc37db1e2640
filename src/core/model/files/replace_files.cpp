/*
 * Carries out the steps of replaceTogether and replaceFile against the system and keeps their undo
 * logic. replaceTogether writes every temporary first. It then moves each one over its target
 * through steps.exchange, falling back to steps.rename, and records a Move per file that tells how
 * to undo it. On a failure it walks the recorded moves backwards. Every step goes through the
 * FileSteps it is given, so a test's steps see the same calls in the same order.
 */
#include "core/model/files/replace_files.hpp"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

namespace quillmere::files {
namespace {

std::error_code lastError() { return {errno, std::generic_category()}; }

Result<std::filesystem::path, std::error_code> writeTemporaryFile(const std::filesystem::path& folder,
                                                                  const std::string& prefix, std::string_view bytes) {
    // mkostemp replaces the six X's in place and creates the file, so `name` must be a writable
    // buffer and ends up holding the real path.
    std::string name = (folder / (prefix + "XXXXXX")).string();
    const int descriptor = ::mkostemp(name.data(), O_CLOEXEC);
    if (descriptor < 0) return Failure{lastError()};
    std::error_code error;
    std::size_t written = 0;
    // write may take fewer bytes than asked; the loop carries on from where it stopped until all
    // bytes are written or an error other than EINTR stops it.
    while (!error && written < bytes.size()) {
        const auto count = ::write(descriptor, bytes.data() + written, bytes.size() - written);
        if (count >= 0) {
            written += static_cast<std::size_t>(count);
        } else if (errno != EINTR) {
            error = lastError();
        }
    }
    if (!error && ::fsync(descriptor) != 0) error = lastError();
    // close is always called, but its error is kept only when no earlier error was.
    if (::close(descriptor) != 0 && !error) error = lastError();
    if (error) {
        ::unlink(name.c_str());
        return Failure{error};
    }
    return std::filesystem::path(name);
}

std::error_code exchangeFiles(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_EXCHANGE) == 0) return {};
    // These errnos mean the kernel or file system has no RENAME_EXCHANGE; folding them into
    // operation_not_supported gives replaceTogether the one code it checks before it falls back.
    if (errno == EINVAL || errno == ENOSYS || errno == EOPNOTSUPP) {
        return std::make_error_code(std::errc::operation_not_supported);
    }
    return lastError();
}

std::error_code renameFile(const std::filesystem::path& from, const std::filesystem::path& to) {
    return ::rename(from.c_str(), to.c_str()) == 0 ? std::error_code() : lastError();
}

std::error_code flushFolderEntries(const std::filesystem::path& folder) {
    const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) return lastError();
    std::error_code error;
    // Some file systems cannot flush a folder and say so with EINVAL; their renames are as durable as they get.
    if (::fsync(descriptor) != 0 && errno != EINVAL) error = lastError();
    ::close(descriptor);
    return error;
}

// How a temporary reached its target, which decides how to take the move back.
enum class Move {
    swapped,      // the temporary now holds the old content: swap again
    created,      // there was no old content: move the new file away again
    overwritten,  // the file system could not swap and the old content is gone: nothing to take back
};

}  // namespace

FileSteps FileSteps::system() {
    return {writeTemporaryFile, exchangeFiles, renameFile,
            [](const std::filesystem::path& path) { ::unlink(path.c_str()); }, flushFolderEntries};
}

std::error_code replaceTogether(const std::filesystem::path& folder, const std::vector<NewContent>& contents,
                                const FileSteps& steps) {
    std::vector<std::filesystem::path> temporaries;
    const auto removeTemporaries = [&] {
        for (const auto& temporary : temporaries) steps.remove(temporary);
    };
    for (const auto& content : contents) {
        auto written = steps.writeTemporary(folder, "." + content.name + ".", content.bytes);
        if (!written) {
            removeTemporaries();
            return written.error();
        }
        temporaries.push_back(std::move(written).value());
    }

    std::vector<Move> moves;
    for (std::size_t index = 0; index < contents.size(); ++index) {
        const auto target = folder / contents[index].name;
        auto error = steps.exchange(temporaries[index], target);
        if (!error) {
            moves.push_back(Move::swapped);
            continue;
        }
        // With no target yet there is nothing to swap with, so a plain rename creates it; a file
        // system without exchange also gets a rename, which overwrites.
        const bool missing = error == std::errc::no_such_file_or_directory;
        if (missing || error == std::errc::operation_not_supported) {
            error = steps.rename(temporaries[index], target);
            if (!error) {
                moves.push_back(missing ? Move::created : Move::overwritten);
                continue;
            }
        }
        // Undoes the moves from the last to the first; `back-- > 0` runs from moves.size() - 1
        // down to 0 without wrapping below zero. Overwritten files keep the new content, and
        // errors while undoing are ignored so that the first error is the one returned.
        for (std::size_t back = moves.size(); back-- > 0;) {
            const auto moved = folder / contents[back].name;
            if (moves[back] == Move::swapped) (void)steps.exchange(temporaries[back], moved);
            if (moves[back] == Move::created) (void)steps.rename(moved, temporaries[back]);
        }
        removeTemporaries();
        return error;
    }
    // Swapped temporaries now hold the old contents; the others were renamed onto their targets,
    // so removing their names finds nothing.
    removeTemporaries();
    return {};
}

std::error_code replaceFile(const std::filesystem::path& target, std::string_view bytes, const FileSteps& steps) {
    // A bare file name has an empty parent, and "." puts the temporary and the folder flush in the
    // current folder.
    const auto folder = target.parent_path().empty() ? std::filesystem::path(".") : target.parent_path();
    auto written = steps.writeTemporary(folder, "." + target.filename().string() + ".", bytes);
    if (!written) return written.error();
    if (const auto error = steps.rename(*written, target)) {
        steps.remove(*written);
        return error;
    }
    return steps.flushFolder(folder);
}

}  // namespace quillmere::files
