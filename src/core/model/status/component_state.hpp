#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "core/model/coding/json.hpp"
#include "core/model/status/component_health.hpp"

namespace quillmere {

// One component of a status page with its health.
struct ComponentState {
    std::string name;
    ComponentHealth health = ComponentHealth::unknown;

    friend bool operator==(const ComponentState&, const ComponentState&) = default;
};

void decodeValue(const json::Node& node, ComponentState& out);
json::Json encodeValue(const ComponentState& state);

}  // namespace quillmere

template <>
struct std::hash<quillmere::ComponentState> {
    std::size_t operator()(const quillmere::ComponentState& state) const noexcept;
};
