#pragma once

#include <cstddef>
#include <vector>

#include "core/model/stack/evidence.hpp"

namespace quillmere {

// A finding keeps at most this many pieces of evidence.
inline constexpr std::size_t evidencePerFinding = 5;

// Adds one piece of evidence to a finding's list, keeping the list short and readable:
//   - a full list (five entries) takes nothing more;
//   - a piece with the same detail in the same file as one already there is dropped, whatever its kind
//     and line;
//   - a piece of a kind already present goes at the end;
//   - the first piece of a new kind goes just before the first environment-variable piece, so every other
//     kind's first evidence stands ahead of the weak environment evidence.
// Answers whether the piece was added.
bool addEvidence(std::vector<Evidence>& evidence, Evidence piece);

}  // namespace quillmere
