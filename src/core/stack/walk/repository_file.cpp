/*
 * Reads files from a repository through POSIX descriptors, capping how much is read and, for text
 * reads, checking for UTF-8. Descriptor owns one descriptor and closes it when dropped or
 * replaced. readOpened checks that the open descriptor is a regular file, then reads it in a
 * growing buffer. Reads relative to a root go through four steps in order: repositoryParts splits
 * the path, openBeneath walks it one folder at a time with openat, readOpened reads the file, and
 * textOf checks the bytes. repositoryFilePath makes the same walk only to check the file, then
 * rebuilds its path.
 */
#include "core/stack/walk/repository_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <utility>

#include "core/model/text/unicode.hpp"

namespace quillmere {
namespace {

// Closes the descriptor on every path out.
class Descriptor {
public:
    explicit Descriptor(int descriptor) : descriptor_(descriptor) {}
    // Leaving -1 in the source means its destructor closes nothing, so each descriptor is closed
    // exactly once.
    Descriptor(Descriptor&& other) noexcept : descriptor_(std::exchange(other.descriptor_, -1)) {}
    Descriptor& operator=(Descriptor&& other) noexcept {
        if (this != &other) {
            // The held descriptor is closed before the new one is taken, so reassigning in
            // openBeneath's loop releases each parent folder as the walk moves down.
            close();
            descriptor_ = std::exchange(other.descriptor_, -1);
        }
        return *this;
    }
    ~Descriptor() { close(); }
    int get() const { return descriptor_; }

private:
    void close() {
        // Skips -1, which is what a failed open or a moved-from object holds.
        if (descriptor_ >= 0) ::close(descriptor_);
    }

    int descriptor_;
};

}  // namespace

std::string_view description(FileReadError error) {
    switch (error) {
        case FileReadError::cannotOpen: return "cannot open";
        case FileReadError::notRegularFile: return "not a regular file";
        case FileReadError::tooLarge: return "too large";
        case FileReadError::readFailed: return "read failed";
        case FileReadError::notUtf8: return "not UTF-8";
        case FileReadError::outsideRepository: return "outside the repository";
    }
    // Reached only for a value that matches none of the enumerators, such as an integer cast to
    // the enum.
    return "read failed";
}

namespace {

// Reads an open file descriptor under the size limit; only regular files are read.
Result<std::string, FileReadError> readOpened(const Descriptor& file, std::size_t limit = repositoryFileLimit) {
    // A failed open arrives here as -1, and the errno detail is not kept.
    if (file.get() < 0) return Failure{FileReadError::cannotOpen};

    struct stat attributes {};
    if (::fstat(file.get(), &attributes) != 0) return Failure{FileReadError::readFailed};
    // The type is checked on the opened descriptor, so it is the type of the file actually read.
    if (!S_ISREG(attributes.st_mode)) return Failure{FileReadError::notRegularFile};

    // The reported size is only a hint for the first buffer; the limit counts what actually arrives.
    const auto hinted = attributes.st_size > 0 ? static_cast<std::size_t>(attributes.st_size) + 1 : 4096;
    // Example: st_size 10000 with limit 1,000,000 gives 10001 bytes, so the read that reports end
    // of file needs no growth. st_size 0 gives 4096, and the buffer never exceeds the limit.
    std::string bytes(std::min(limit, std::max<std::size_t>(hinted, 4096)), '\0');
    std::size_t total = 0;
    while (total < limit) {
        // The buffer doubles only when full and is capped at the limit. Once total reaches the
        // limit, the loop ends.
        if (total == bytes.size()) bytes.resize(std::min(limit, bytes.size() * 2));
        const ssize_t count = ::read(file.get(), bytes.data() + total, bytes.size() - total);
        if (count < 0) {
            // A read interrupted by a signal is retried.
            if (errno == EINTR) continue;
            return Failure{FileReadError::readFailed};
        }
        if (count == 0) break;
        total += static_cast<std::size_t>(count);
    }
    // Example with limit 1,000,000: a 999,999-byte file ends with a zero read and is returned,
    // while a 1,000,000-byte file fills the buffer and counts as too large.
    if (total >= limit) return Failure{FileReadError::tooLarge};
    bytes.resize(total);
    return bytes;
}

// O_NONBLOCK lets opening a FIFO return without waiting for a writer. O_NOFOLLOW makes a final
// link fail to open. O_CLOEXEC keeps the descriptor out of child programs.
constexpr int fileFlags = O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;

// Opens the last of `parts` below `root`, each folder on the way opened without following a link.
Descriptor openBeneath(const std::filesystem::path& root, const std::vector<std::string>& parts) {
    // The root is opened without O_NOFOLLOW, so a root that is a link is followed.
    Descriptor folder(::open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    // Every part but the last must be a folder. `parts` must not be empty, which repositoryParts
    // guarantees.
    for (std::size_t i = 0; i + 1 < parts.size(); ++i) {
        if (folder.get() < 0) return Descriptor(-1);
        // With O_NOFOLLOW, a part that is a link fails, and the assignment closes the parent
        // folder.
        folder = Descriptor(::openat(folder.get(), parts[i].c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    }
    if (folder.get() < 0) return Descriptor(-1);
    return Descriptor(::openat(folder.get(), parts.back().c_str(), fileFlags));
}

Result<std::string, FileReadError> textOf(Result<std::string, FileReadError> bytes) {
    // A failure passes through unchanged.
    if (!bytes) return bytes;
    if (!text::isValidUtf8(*bytes)) return Failure{FileReadError::notUtf8};
    return bytes;
}

}  // namespace

Result<std::string, FileReadError> readRepositoryFile(const std::filesystem::path& path, std::size_t limit) {
    return readOpened(Descriptor(::open(path.c_str(), fileFlags)), limit);
}

Result<std::string, FileReadError> readRepositoryText(const std::filesystem::path& path) {
    return textOf(readRepositoryFile(path));
}

std::optional<std::vector<std::string>> repositoryParts(std::string_view relative) {
    if (relative.empty() || relative.front() == '/') return std::nullopt;
    std::vector<std::string> parts;
    std::size_t start = 0;
    // Using `<=` visits the piece after the last '/'; once that piece is taken, start is size + 1
    // and the loop ends. Example: "./a//b" yields ".", "a", "", "b" and keeps a, b.
    while (start <= relative.size()) {
        const auto end = std::min(relative.find('/', start), relative.size());
        const auto part = relative.substr(start, end - start);
        // One ".." anywhere refuses the whole path, even "a/../a".
        if (part == "..") return std::nullopt;
        if (!part.empty() && part != ".") parts.emplace_back(part);
        start = end + 1;
    }
    // Example: "." or "./" names only the root and is refused.
    if (parts.empty()) return std::nullopt;
    return parts;
}

Result<std::string, FileReadError> readRepositoryText(const std::filesystem::path& root, std::string_view relative) {
    const auto parts = repositoryParts(relative);
    if (!parts) return Failure{FileReadError::outsideRepository};
    // Reads with the default repositoryFileLimit.
    return textOf(readOpened(openBeneath(root, *parts)));
}

std::optional<std::filesystem::path> repositoryFilePath(const std::filesystem::path& root, std::string_view relative) {
    const auto parts = repositoryParts(relative);
    if (!parts) return std::nullopt;
    // The file is opened only for the check and is closed on return.
    const Descriptor file = openBeneath(root, *parts);
    struct stat attributes {};
    if (file.get() < 0 || ::fstat(file.get(), &attributes) != 0 || !S_ISREG(attributes.st_mode)) return std::nullopt;
    // The path is built from the cleaned parts, not the raw text. Example: root /r with "./a//b"
    // gives /r/a/b.
    auto path = root;
    for (const auto& part : *parts) path /= part;
    return path;
}

}  // namespace quillmere
