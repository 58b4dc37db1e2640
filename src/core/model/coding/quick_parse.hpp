#pragma once

#include <optional>
#include <string_view>

#include "core/model/coding/json.hpp"

namespace quillmere::json {

// The JSON text read with simdjson into exactly the value nlohmann's own parse gives it, several times faster.
// Nothing when this reader cannot promise that value: text simdjson rejects (the caller's parse then words the
// error), an integer beyond 64 bits, nesting deeper than `quickParseDepth`, and a zero written "-0" (a signed
// integer to nlohmann, which simdjson does not tell apart from "0"). Duplicate keys keep their last value, as
// nlohmann's do.
std::optional<Json> quickParse(std::string_view text);

// How deep lists and objects may nest for the quick reader; it reads them recursively, and JSON is also parsed
// on threads with small stacks.
inline constexpr std::size_t quickParseDepth = 256;

}  // namespace quillmere::json
