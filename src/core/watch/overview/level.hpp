#pragma once

#include <cstdint>
#include <optional>

#include "core/model/coding/json.hpp"

namespace quillmere {

// How urgently something needs the user, ordered fyi < thisWeek < actNow. Only actNow is notified.
enum class Level : std::int8_t {
    // For information.
    fyi = 0,
    // Needs the user within days.
    thisWeek = 1,
    // Needs the user now.
    actNow = 2,
};

// 0 to 2 give the level; every other integer gives none.
std::optional<Level> levelFromRawValue(std::int64_t rawValue);
int rawValue(Level level);

// Coded as the bare raw integer; any other integer fails to decode.
void decodeValue(const json::Node& node, Level& out);
json::Json encodeValue(Level level);

}  // namespace quillmere
