#include "core/model/status/component_health.hpp"

#include "core/model/case_names.hpp"

namespace quillmere {
namespace {

constexpr CaseNames<ComponentHealth, 6> names{{
    {ComponentHealth::operational, "operational"},
    {ComponentHealth::degraded, "degraded"},
    {ComponentHealth::partialOutage, "partialOutage"},
    {ComponentHealth::majorOutage, "majorOutage"},
    {ComponentHealth::maintenance, "maintenance"},
    {ComponentHealth::unknown, "unknown"},
}};

}  // namespace

std::optional<ComponentHealth> componentHealthFromRawValue(std::string_view rawValue) {
    return caseNamed(names, rawValue);
}

std::string_view rawValue(ComponentHealth health) { return nameOfCase(names, health); }

bool isNormal(ComponentHealth health) { return health == ComponentHealth::operational; }

void decodeValue(const json::Node& node, ComponentHealth& out) {
    json::decodeEnum(node, out, "ComponentHealth", componentHealthFromRawValue);
}

json::Json encodeValue(ComponentHealth health) { return json::encodeValue(rawValue(health)); }

}  // namespace quillmere
