#pragma once

#include <string_view>

namespace quillmere {

// Whether a property list is safe to hand to libplist. Its parsers recurse once per nesting level and
// its binary reader copies a shared object once per reference, so a small hostile file can exhaust the
// stack or memory. A list passes when it certainly nests at most a few hundred levels and expands to
// at most 100,000 values; this answers nothing about whether it is well formed.
bool isSafePropertyList(std::string_view bytes);

}  // namespace quillmere
