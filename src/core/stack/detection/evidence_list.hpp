#pragma once

#include <cstddef>
#include <vector>

#include "core/model/stack/evidence.hpp"

namespace quillmere {

// A finding keeps at most this many pieces of evidence.
inline constexpr std::size_t evidencePerFinding = 5;

// Adds one piece of evidence to a finding's list, keeping the list short and readable:
//   - a piece with the same detail in the same file as one already there is dropped, whatever its kind
//     and line;
//   - a full list (five entries) takes nothing more, except the first piece of a kind not yet in it while the
//     list holds environment-variable pieces: it takes the place of the last of those, so environment
//     evidence never crowds out the first evidence of a stronger kind;
//   - a piece of a kind already present goes at the end;
//   - the first piece of a new kind goes just before the first environment-variable piece, so every other
//     kind's first evidence stands ahead of the weak environment evidence.
// Answers whether the piece was added.
bool addEvidence(std::vector<Evidence>& evidence, Evidence piece);

// Whether the list could still take a piece of this kind: it is not full, or it is full of a list where a first
// piece of the kind would displace an environment-variable piece. Lets a caller skip building a piece that
// would be dropped anyway.
bool takesEvidenceOf(const std::vector<Evidence>& evidence, SignalKind kind);

}  // namespace quillmere
