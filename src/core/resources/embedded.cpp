#include "core/resources/embedded.hpp"

#include <cstddef>
#include <utility>

namespace quillmere::resources {
namespace generated {
extern const std::pair<std::string_view, std::string_view> files[];
extern const std::size_t fileCount;
}  // namespace generated

std::optional<std::string_view> embedded(std::string_view name) {
    for (std::size_t i = 0; i < generated::fileCount; ++i) {
        if (generated::files[i].first == name) return generated::files[i].second;
    }
    return std::nullopt;
}

}  // namespace quillmere::resources
