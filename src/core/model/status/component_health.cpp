#include "core/model/status/component_health.hpp"

#include <array>
#include <utility>

namespace quillmere {
namespace {

constexpr std::array<std::pair<ComponentHealth, std::string_view>, 6> names{{
    {ComponentHealth::operational, "operational"},
    {ComponentHealth::degraded, "degraded"},
    {ComponentHealth::partialOutage, "partialOutage"},
    {ComponentHealth::majorOutage, "majorOutage"},
    {ComponentHealth::maintenance, "maintenance"},
    {ComponentHealth::unknown, "unknown"},
}};

}  // namespace

std::optional<ComponentHealth> componentHealthFromRawValue(std::string_view rawValue) {
    for (const auto& [health, name] : names) {
        if (name == rawValue) return health;
    }
    return std::nullopt;
}

std::string_view rawValue(ComponentHealth health) {
    for (const auto& [candidate, name] : names) {
        if (candidate == health) return name;
    }
    return "unknown";
}

bool isNormal(ComponentHealth health) { return health == ComponentHealth::operational; }

void decodeValue(const json::Node& node, ComponentHealth& out) {
    std::string text;
    json::decodeValue(node, text);
    const auto health = componentHealthFromRawValue(text);
    if (!health) node.fail("Cannot initialize ComponentHealth from invalid String value " + text);
    out = *health;
}

json::Json encodeValue(ComponentHealth health) { return json::Json(std::string(rawValue(health))); }

}  // namespace quillmere
