#include "core/stack/walk/repository_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "core/model/text/unicode.hpp"

namespace quillmere {
namespace {

// Closes the descriptor on every path out.
class Descriptor {
public:
    explicit Descriptor(int descriptor) : descriptor_(descriptor) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (descriptor_ >= 0) ::close(descriptor_);
    }
    int get() const { return descriptor_; }

private:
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
    }
    return "read failed";
}

Result<std::string, FileReadError> readRepositoryFile(const std::filesystem::path& path) {
    const Descriptor file(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (file.get() < 0) return Failure{FileReadError::cannotOpen};

    struct stat attributes {};
    if (::fstat(file.get(), &attributes) != 0) return Failure{FileReadError::readFailed};
    if (!S_ISREG(attributes.st_mode)) return Failure{FileReadError::notRegularFile};

    // The reported size is only a hint for the first buffer; the limit counts what actually arrives.
    const auto hinted = attributes.st_size > 0 ? static_cast<std::size_t>(attributes.st_size) + 1 : 4096;
    std::string bytes(std::min(repositoryFileLimit, std::max<std::size_t>(hinted, 4096)), '\0');
    std::size_t total = 0;
    while (total < repositoryFileLimit) {
        if (total == bytes.size()) bytes.resize(std::min(repositoryFileLimit, bytes.size() * 2));
        const ssize_t count = ::read(file.get(), bytes.data() + total, bytes.size() - total);
        if (count < 0) {
            if (errno == EINTR) continue;
            return Failure{FileReadError::readFailed};
        }
        if (count == 0) break;
        total += static_cast<std::size_t>(count);
    }
    if (total >= repositoryFileLimit) return Failure{FileReadError::tooLarge};
    bytes.resize(total);
    return bytes;
}

Result<std::string, FileReadError> readRepositoryText(const std::filesystem::path& path) {
    auto bytes = readRepositoryFile(path);
    if (!bytes) return bytes;
    if (!text::isValidUtf8(*bytes)) return Failure{FileReadError::notUtf8};
    return bytes;
}

}  // namespace quillmere
