#pragma once

#include <cstdint>
#include <limits>

namespace quillmere {

// a + b, held at the largest or smallest 64-bit value where the exact sum does not fit: counts read from outside
// never wrap round into small or negative ones.
constexpr std::int64_t saturatingAdd(std::int64_t a, std::int64_t b) {
    std::int64_t sum = 0;
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    return b > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
}

}  // namespace quillmere
