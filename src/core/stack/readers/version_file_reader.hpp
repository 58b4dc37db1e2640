#pragma once

#include <string>
#include <string_view>

#include "core/stack/readers/reader_context.hpp"

namespace quillmere {

// .nvmrc, .node-version and .python-version: the whole text, trimmed of white space and line ends, is
// the version of `runtime` ("nodejs" or "python"), on line 1. An empty file declares nothing.
void readVersionFile(std::string_view bytes, const std::string& rel, const std::string& runtime, ReaderContext context);

}  // namespace quillmere
