#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <tuple>

#include "core/model/coding/fields.hpp"
#include "core/model/status/component_health.hpp"

namespace quillmere {

// One component of a status page with its health.
struct ComponentState {
    std::string name;
    ComponentHealth health = ComponentHealth::unknown;

    static constexpr auto fields = std::tuple{
        json::field("name", &ComponentState::name),
        json::field("health", &ComponentState::health),
    };

    friend bool operator==(const ComponentState&, const ComponentState&) = default;
};

}  // namespace quillmere

template <>
struct std::hash<quillmere::ComponentState> : quillmere::FieldsHash<quillmere::ComponentState> {};
