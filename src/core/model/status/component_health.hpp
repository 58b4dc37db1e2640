#pragma once

#include <optional>
#include <string_view>

#include "core/model/coding/json.hpp"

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

// The exact case name gives the case (case-sensitive); anything else gives none.
std::optional<ComponentHealth> componentHealthFromRawValue(std::string_view rawValue);
std::string_view rawValue(ComponentHealth health);

// Only operational is normal; maintenance and unknown are not.
bool isNormal(ComponentHealth health);

void decodeValue(const json::Node& node, ComponentHealth& out);
json::Json encodeValue(ComponentHealth health);

}  // namespace quillmere
