#pragma once

#include <optional>
#include <string_view>

namespace quillmere::resources {

// The bytes of a file that was embedded from src/core/resources at build time,
// looked up by its file name ("Vendors.json"); no value when no such file was embedded.
std::optional<std::string_view> embedded(std::string_view name);

}  // namespace quillmere::resources
