#pragma once

#include <string>

namespace quillmere::Studio {

// The application's short version from the build ("0.1.0"), or "0" when the build names none.
std::string version();

}  // namespace quillmere::Studio
