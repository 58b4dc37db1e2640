/*
 * Follows symbolic links by hand through std::filesystem. It also walks a path's folders from the
 * root down to find the first one that is a link whose target is missing. linkToNothingOnTheWay
 * uses linkTarget to report where such a dangling link ends.
 */
#include "core/model/files/link_target.hpp"

#include <system_error>

namespace quillmere::files {

std::filesystem::path linkTarget(const std::filesystem::path& path) {
    constexpr int mostLinks = 40;
    std::filesystem::path current = path;
    for (int followed = 0; followed < mostLinks; ++followed) {
        std::error_code error;
        if (!std::filesystem::is_symlink(current, error) || error) return current;
        const auto target = std::filesystem::read_symlink(current, error);
        if (error) return current;
        // A relative target is joined to the link's folder without normalising, so ".." parts stay
        // in the result.
        current = target.is_absolute() ? target : current.parent_path() / target;
    }
    return current;
}

std::optional<LinkToNothing> linkToNothingOnTheWay(const std::filesystem::path& path) {
    std::filesystem::path folder;
    for (const auto& part : path.parent_path()) {
        folder /= part;
        std::error_code error;
        // symlink_status looks at the folder entry itself, while status below follows the link,
        // and not_found there means the link leads nowhere.
        if (!std::filesystem::is_symlink(std::filesystem::symlink_status(folder, error)) || error) continue;
        if (std::filesystem::status(folder, error).type() != std::filesystem::file_type::not_found) continue;
        return LinkToNothing{folder, linkTarget(folder).lexically_normal()};
    }
    return std::nullopt;
}

}  // namespace quillmere::files
