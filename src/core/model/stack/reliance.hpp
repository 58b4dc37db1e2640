#pragma once

#include <optional>
#include <string_view>

#include "core/model/coding/enum_cases.hpp"

namespace quillmere {

// How much an app relies on one service. Stored as its case name.
enum class Reliance {
    // When the service is down, the app stops.
    stopsApp,
    // When the service is down, the app works worse but runs.
    degrades,
    // Only the studio's own work depends on it; customers would not notice an outage.
    internalOnly,
};

inline constexpr EnumCases<Reliance, std::string_view, 3> relianceCases{"Reliance", {{
    {Reliance::stopsApp, "stopsApp"},
    {Reliance::degrades, "degrades"},
    {Reliance::internalOnly, "internalOnly"},
}}};
constexpr const auto& casesOf(Reliance) { return relianceCases; }

}  // namespace quillmere
