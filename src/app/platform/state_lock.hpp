#pragma once

// One process at a time uses a state file. The D-Bus name keeps a second launch away on a desktop, but without a
// session bus two copies would both write the same file; this lock, beside the file, holds there too. It is an
// advisory lock (flock) that the system drops with the process, so a crash never leaves it behind.

#include <filesystem>
#include <string>
#include <variant>

namespace quillmere {

// The lock file of a state file: "quillmere.json" -> "quillmere.lock" in the same folder. When the state file is
// a symbolic link, the lock lies beside the file the link leads to, since that is the file saves replace; beside
// the link itself when it leads to something that is no regular file.
std::filesystem::path lockFileOf(const std::filesystem::path& stateFile);

class StateLock {
public:
    // Another process holds the lock: this one must not touch the state.
    struct HeldElsewhere {};
    // The lock file could not be made or locked (a read-only or missing home, say); `reason` says why. There is
    // nobody to keep away from, so the caller may run.
    struct Unavailable {
        std::string reason;
    };
    using Outcome = std::variant<StateLock, HeldElsewhere, Unavailable>;

    // Makes the folder and the lock file when missing and takes the lock without waiting.
    static Outcome take(const std::filesystem::path& stateFile);

    StateLock(StateLock&& other) noexcept;
    StateLock& operator=(StateLock&& other) noexcept;
    StateLock(const StateLock&) = delete;
    StateLock& operator=(const StateLock&) = delete;
    ~StateLock();

private:
    explicit StateLock(int descriptor) : descriptor_(descriptor) {}
    int descriptor_ = -1;
};

}  // namespace quillmere
