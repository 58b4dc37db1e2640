#pragma once

#include <cstdint>
#include <optional>

#include "core/model/coding/json.hpp"

namespace quillmere {

// How badly an incident hurts, ordered from harmless to worst. Stored as its raw integer.
enum class Impact : std::int8_t {
    none = 0,
    maintenance = 1,
    minor = 2,
    major = 3,
};

// 0 to 3 give the case; every other integer gives none.
std::optional<Impact> impactFromRawValue(std::int64_t rawValue);
int rawValue(Impact impact);

// Coded as the bare raw integer; any other integer fails to decode.
void decodeValue(const json::Node& node, Impact& out);
json::Json encodeValue(Impact impact);

}  // namespace quillmere
