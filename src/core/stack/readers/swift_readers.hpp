#pragma once

#include <string>
#include <string_view>

#include "core/stack/readers/reader_context.hpp"

namespace quillmere {

// Package.swift: every `url: "..."` is a Swift package (noted as a `swift` signal, the rule book asked
// with the whole address), and the first `.macOS(.vX)` platform is the macOS runtime.
void readPackageSwift(std::string_view bytes, const std::string& rel, ReaderContext context);

// Package.resolved (versions 2 and 3): every pin's version goes into the resolved-version table as
// "swift:" + its identity.
void readPackageResolved(std::string_view bytes, ReaderContext context);

}  // namespace quillmere
