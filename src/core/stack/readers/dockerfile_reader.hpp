#pragma once

#include <string>
#include <string_view>

#include "core/stack/readers/reader_context.hpp"

namespace quillmere {

// Dockerfile: every FROM of a node or python image with a tag that begins with a digit declares that
// runtime, the tag taken whole ("20.11-alpine"). Other images are ignored.
void readDockerfile(std::string_view bytes, const std::string& rel, ReaderContext context);

}  // namespace quillmere
