#pragma once

#include <string>
#include <string_view>

#include "core/stack/readers/reader_context.hpp"

namespace quillmere {

// requirements.txt: one PyPI package per requirement line (name lowercased, noted as a `pypi` signal
// with its line number); a pinned version ("==") is both declared and resolved. Lines end at a line
// feed; one carriage return before it is dropped, so files saved with CR LF read the same.
void readRequirements(std::string_view bytes, const std::string& rel, ReaderContext context);

}  // namespace quillmere
