#include "core/watch/overview/level.hpp"

namespace quillmere {

std::optional<Level> levelFromRawValue(std::int64_t rawValue) {
    switch (rawValue) {
        case 0: return Level::fyi;
        case 1: return Level::thisWeek;
        case 2: return Level::actNow;
        default: return std::nullopt;
    }
}

int rawValue(Level level) { return static_cast<int>(level); }

void decodeValue(const json::Node& node, Level& out) { json::decodeIntEnum(node, out, "Level", levelFromRawValue); }

json::Json encodeValue(Level level) { return json::Json(static_cast<std::int64_t>(rawValue(level))); }

}  // namespace quillmere
