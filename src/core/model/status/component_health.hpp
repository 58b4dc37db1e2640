#pragma once

#include <optional>
#include <string_view>

#include "core/model/coding/enum_cases.hpp"

namespace quillmere {

// The health of one status-page component. Stored as its case name.
enum class ComponentHealth {
    operational,
    degraded,
    partialOutage,
    majorOutage,
    maintenance,
    unknown,
};

inline constexpr EnumCases<ComponentHealth, std::string_view, 6> componentHealthCases{"ComponentHealth", {{
    {ComponentHealth::operational, "operational"},
    {ComponentHealth::degraded, "degraded"},
    {ComponentHealth::partialOutage, "partialOutage"},
    {ComponentHealth::majorOutage, "majorOutage"},
    {ComponentHealth::maintenance, "maintenance"},
    {ComponentHealth::unknown, "unknown"},
}}};
constexpr const auto& casesOf(ComponentHealth) { return componentHealthCases; }

// Only operational is normal; maintenance and unknown are not.
bool isNormal(ComponentHealth health);

}  // namespace quillmere
