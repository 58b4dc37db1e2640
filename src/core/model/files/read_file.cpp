#include "core/model/files/read_file.hpp"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace quillmere::files {
namespace {

std::error_code lastError() { return {errno, std::generic_category()}; }

// Closes the descriptor when the read is over, however it ends.
struct Descriptor {
    int value;
    ~Descriptor() {
        if (value >= 0) ::close(value);
    }
};

}  // namespace

Result<std::string, std::error_code> readFile(const std::filesystem::path& path) {
    const Descriptor file{::open(path.c_str(), O_RDONLY | O_CLOEXEC)};
    if (file.value < 0) return Failure{lastError()};
    std::string bytes;
    char buffer[65536];
    for (;;) {
        const auto count = ::read(file.value, buffer, sizeof buffer);
        if (count > 0) {
            bytes.append(buffer, static_cast<std::size_t>(count));
        } else if (count == 0) {
            return bytes;
        } else if (errno != EINTR) {
            return Failure{lastError()};  // a folder fails here with is_a_directory
        }
    }
}

std::optional<std::string> readWholeFile(const std::filesystem::path& path) {
    auto bytes = readFile(path);
    if (!bytes) return std::nullopt;
    return std::move(bytes).value();
}

}  // namespace quillmere::files
