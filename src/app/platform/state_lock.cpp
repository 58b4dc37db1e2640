#include "app/platform/state_lock.hpp"

#include <cerrno>
#include <cstring>
#include <system_error>
#include <utility>

#include "core/model/files/link_target.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace quillmere {

std::filesystem::path lockFileOf(const std::filesystem::path& stateFile) {
    // Two names of one file (a link in each of two data folders, say) share the lock beside the file itself.
    std::filesystem::path lock = files::linkTarget(stateFile);
    // A link to something that is no regular file (a device, a pipe, a folder) leads to no state a save could
    // replace, and the lock must not land beside it (in /dev, say): it stays beside the link.
    std::error_code error;
    const auto status = std::filesystem::status(lock, error);
    if (!error && std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) lock = stateFile;
    lock.replace_extension(".lock");
    return lock;
}

StateLock::Outcome StateLock::take(const std::filesystem::path& stateFile) {
    const std::filesystem::path path = lockFileOf(stateFile);
    std::error_code error;
    std::filesystem::create_directories(path.parent_path(), error);
    if (error) return Unavailable{"the folder " + path.parent_path().string() + " could not be made: " + error.message()};
    // Non-blocking and never following a link, so a FIFO or a planted link can neither hang nor redirect the open.
    const int descriptor = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
    if (descriptor < 0) return Unavailable{path.string() + " could not be opened: " + std::strerror(errno)};
    if (::flock(descriptor, LOCK_EX | LOCK_NB) == 0) return StateLock(descriptor);
    const int failure = errno;
    ::close(descriptor);
    if (failure == EWOULDBLOCK) return HeldElsewhere{};
    return Unavailable{path.string() + " could not be locked: " + std::strerror(failure)};
}

StateLock::StateLock(StateLock&& other) noexcept : descriptor_(std::exchange(other.descriptor_, -1)) {}

StateLock& StateLock::operator=(StateLock&& other) noexcept {
    if (this != &other) {
        if (descriptor_ >= 0) ::close(descriptor_);
        descriptor_ = std::exchange(other.descriptor_, -1);
    }
    return *this;
}

StateLock::~StateLock() {
    if (descriptor_ >= 0) ::close(descriptor_);
}

}  // namespace quillmere
