/*
 * Finds the user's data folder by the XDG rule: an absolute XDG_DATA_HOME wins, else an absolute
 * home folder with ".local/share" added. userDataHome reads both from the environment. Only when
 * HOME is unset, empty or relative does it ask the password database for the entry of the
 * process's real user id. It then hands both values to dataHome, which makes the choice.
 */
#include "core/model/files/data_home.hpp"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace quillmere::files {
namespace {

std::optional<std::string_view> environment(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr) return std::nullopt;
    return std::string_view(value);
}

std::optional<std::string> passwordHome() {
    // sysconf answers -1 when the system sets no limit, and the buffer then starts at 16384 bytes.
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr ||
        found->pw_dir == nullptr) {
        return std::nullopt;
    }
    return std::string(found->pw_dir);
}

// An empty string counts as not absolute, so HOME="" falls through just like an unset HOME.
bool absolute(std::optional<std::string_view> path) { return path && !path->empty() && path->front() == '/'; }

}  // namespace

std::optional<std::filesystem::path> dataHome(std::optional<std::string_view> xdgDataHome,
                                              std::optional<std::string_view> home) {
    if (absolute(xdgDataHome)) return std::filesystem::path(*xdgDataHome);
    if (absolute(home)) return std::filesystem::path(*home) / ".local" / "share";
    return std::nullopt;
}

std::optional<std::filesystem::path> userDataHome() {
    auto home = environment("HOME");
    // Holds the string that `home` views after the fallback, so it has to live until dataHome has
    // returned.
    std::optional<std::string> fromPasswords;
    if (!absolute(home)) {
        fromPasswords = passwordHome();
        home = fromPasswords ? std::optional<std::string_view>(*fromPasswords) : std::nullopt;
    }
    return dataHome(environment("XDG_DATA_HOME"), home);
}

}  // namespace quillmere::files
