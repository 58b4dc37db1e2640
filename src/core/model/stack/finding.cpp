#include "core/model/stack/finding.hpp"

#include <algorithm>

namespace quillmere {

bool Finding::isStrong() const {
    return std::any_of(evidence.begin(), evidence.end(), [](const Evidence& piece) { return quillmere::isStrong(piece.kind); });
}

}  // namespace quillmere
