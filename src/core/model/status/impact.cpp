#include "core/model/status/impact.hpp"

namespace quillmere {

std::optional<Impact> impactFromRawValue(std::int64_t rawValue) {
    switch (rawValue) {
        case 0: return Impact::none;
        case 1: return Impact::maintenance;
        case 2: return Impact::minor;
        case 3: return Impact::major;
        default: return std::nullopt;
    }
}

int rawValue(Impact impact) { return static_cast<int>(impact); }

void decodeValue(const json::Node& node, Impact& out) {
    json::decodeIntEnum(node, out, "Impact", impactFromRawValue);
}

json::Json encodeValue(Impact impact) { return json::Json(static_cast<std::int64_t>(rawValue(impact))); }

}  // namespace quillmere
