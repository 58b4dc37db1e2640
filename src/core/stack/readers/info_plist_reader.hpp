#pragma once

#include <string>
#include <string_view>

#include "core/stack/readers/reader_context.hpp"

namespace quillmere {

// Info.plist in XML or binary form: a literal "LSMinimumSystemVersion" is the macOS runtime (a build
// setting reference such as "$(MACOSX_DEPLOYMENT_TARGET)" is not a version and is left out).
void readInfoPlist(std::string_view bytes, const std::string& rel, ReaderContext context);

}  // namespace quillmere
