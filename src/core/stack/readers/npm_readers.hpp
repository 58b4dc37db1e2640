#pragma once

#include <string>
#include <string_view>

#include "core/stack/readers/reader_context.hpp"

namespace quillmere {

// package.json: the npm packages of the four dependency sections (each noted as a `packages` signal),
// the Node.js version of "engines", and the "scripts" bodies scanned for commands. A manifest that isn't UTF-8
// JSON with an object at its top gives nothing and is noted as skipped, not parsed.
void readPackageJson(std::string_view bytes, const std::string& rel, ReaderContext context);

// package-lock.json (lockfile versions 2 and 3): the version of every top-level package in "packages"
// goes into the resolved-version table as "npm:" + name. Nested dependencies are ignored.
void readPackageLock(std::string_view bytes, ReaderContext context);

}  // namespace quillmere
