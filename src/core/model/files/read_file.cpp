/*
 * Reads files through POSIX descriptors into strings. readFile takes everything the descriptor
 * yields. readRegularFile runs fstat on the very descriptor it reads from, so the file it checks
 * is the file it reads, and it reads at most limit + 1 bytes. Its refusals are error codes in
 * their own category, so callers compare them as they compare errno codes. readWholeFile drops the
 * reason.
 */
#include "core/model/files/read_file.hpp"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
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

class ReadRefusalCategory final : public std::error_category {
public:
    const char* name() const noexcept override { return "quillmere.read"; }
    std::string message(int value) const override {
        switch (static_cast<ReadRefusal>(value)) {
            case ReadRefusal::notRegularFile: return "not a regular file";
            case ReadRefusal::tooLarge: return "too large";
        }
        return "refused";
    }
};

}  // namespace

const std::error_category& readRefusalCategory() {
    // A function-local static gives one category object for the whole program, and error codes
    // compare categories by address.
    static const ReadRefusalCategory category;
    return category;
}

std::error_code make_error_code(ReadRefusal refusal) { return {static_cast<int>(refusal), readRefusalCategory()}; }

Result<std::string, std::error_code> readRegularFile(const std::filesystem::path& path, std::uintmax_t limit) {
    // Without O_NONBLOCK, opening a pipe waits for a writer that may never come.
    const Descriptor file{::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)};
    if (file.value < 0) return Failure{lastError()};
    struct stat status {};
    if (::fstat(file.value, &status) != 0) return Failure{lastError()};
    if (S_ISDIR(status.st_mode)) return Failure{std::make_error_code(std::errc::is_a_directory)};
    if (!S_ISREG(status.st_mode)) return Failure{make_error_code(ReadRefusal::notRegularFile)};
    // This is only an early refusal from the size at open; the loop below still enforces the
    // limit, since the file may grow while it is read.
    if (static_cast<std::uintmax_t>(status.st_size) > limit) return Failure{make_error_code(ReadRefusal::tooLarge)};
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(status.st_size));
    char buffer[65536];
    for (;;) {
        // One byte past the limit is enough to know the file grew over it.
        const std::uintmax_t room = limit - bytes.size();
        // With a limit of 100 and nothing read yet, room is 100 and 101 bytes are asked for; a
        // 101st byte makes the size 101 and the read is refused.
        const std::uintmax_t wanted = room >= sizeof buffer ? sizeof buffer : room + 1;
        const auto count = ::read(file.value, buffer, static_cast<std::size_t>(wanted));
        if (count > 0) {
            bytes.append(buffer, static_cast<std::size_t>(count));
            if (bytes.size() > limit) return Failure{make_error_code(ReadRefusal::tooLarge)};
        } else if (count == 0) {
            return bytes;
        } else if (errno != EINTR) {
            return Failure{lastError()};
        }
    }
}

Result<std::string, std::error_code> readFile(const std::filesystem::path& path) {
    // Opened without O_NONBLOCK, so a pipe named here waits for a writer and is then read until
    // that writer closes it.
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
