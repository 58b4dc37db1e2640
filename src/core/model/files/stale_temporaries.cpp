#include "core/model/files/stale_temporaries.hpp"

#include <string>
#include <system_error>

namespace quillmere::files {
namespace {

// mkostemp's six random characters.
constexpr std::size_t uniqueLength = 6;

}  // namespace

bool isTemporaryOf(const std::filesystem::path& target, const std::string& name) {
    const std::string prefix = "." + target.filename().string() + ".";
    return name.size() == prefix.size() + uniqueLength && name.compare(0, prefix.size(), prefix) == 0;
}

std::vector<std::filesystem::path> removeStaleTemporaries(const std::filesystem::path& target,
                                                          std::chrono::seconds quiet) {
    std::vector<std::filesystem::path> removed;
    const auto folder = target.parent_path().empty() ? std::filesystem::path(".") : target.parent_path();
    const auto settled = std::filesystem::file_time_type::clock::now() - quiet;
    std::error_code walking;
    for (std::filesystem::directory_iterator next(folder, walking), end; !walking && next != end;
         next.increment(walking)) {
        const auto& entry = *next;
        if (!isTemporaryOf(target, entry.path().filename().string())) continue;
        std::error_code error;
        if (!entry.is_regular_file(error) || error) continue;
        const auto modified = entry.last_write_time(error);
        if (error || modified > settled) continue;
        if (std::filesystem::remove(entry.path(), error) && !error) removed.push_back(entry.path());
    }
    return removed;
}

}  // namespace quillmere::files
