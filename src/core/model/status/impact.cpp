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
    std::int64_t raw = 0;
    json::decodeValue(node, raw);
    const auto impact = impactFromRawValue(raw);
    if (!impact) node.fail("Cannot initialize Impact from invalid Int value " + std::to_string(raw));
    out = *impact;
}

json::Json encodeValue(Impact impact) { return json::Json(static_cast<std::int64_t>(rawValue(impact))); }

}  // namespace quillmere
