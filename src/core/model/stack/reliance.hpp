#pragma once

#include <optional>
#include <string_view>

#include "core/model/coding/json.hpp"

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

// The exact case name gives the case (case-sensitive); anything else gives none.
std::optional<Reliance> relianceFromRawValue(std::string_view rawValue);
std::string_view rawValue(Reliance reliance);

void decodeValue(const json::Node& node, Reliance& out);
json::Json encodeValue(Reliance reliance);

}  // namespace quillmere
