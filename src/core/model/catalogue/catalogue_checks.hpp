#pragma once

#include <optional>

#include "core/model/coding/json.hpp"

namespace quillmere {

struct Catalogue;

// The first way a decoded catalogue breaks what the rest of the program relies on, with the coding
// path of the offending value, or no value when it keeps every rule:
//   - vendor and product ids are not empty and hold no "/", and no vendor id begins with
//     "technology:" (else a stored reference to it would read back as another service);
//   - technology ids hold no "/";
//   - no runtime id repeats (runtimes are keyed by id);
//   - `modelPattern` compiles.
// Repeated vendor, product and technology ids are allowed: lookups take the first.
std::optional<json::DecodeError> catalogueProblem(const Catalogue& catalogue);

}  // namespace quillmere
