#include "core/model/stack/reliance.hpp"

#include <array>
#include <string>
#include <utility>

namespace quillmere {
namespace {

constexpr std::array<std::pair<Reliance, std::string_view>, 3> names{{
    {Reliance::stopsApp, "stopsApp"},
    {Reliance::degrades, "degrades"},
    {Reliance::internalOnly, "internalOnly"},
}};

}  // namespace

std::optional<Reliance> relianceFromRawValue(std::string_view rawValue) {
    for (const auto& [reliance, name] : names) {
        if (name == rawValue) return reliance;
    }
    return std::nullopt;
}

std::string_view rawValue(Reliance reliance) {
    for (const auto& [candidate, name] : names) {
        if (candidate == reliance) return name;
    }
    return "degrades";
}

void decodeValue(const json::Node& node, Reliance& out) {
    std::string text;
    json::decodeValue(node, text);
    const auto reliance = relianceFromRawValue(text);
    if (!reliance) node.fail("Cannot initialize Reliance from invalid String value " + text);
    out = *reliance;
}

json::Json encodeValue(Reliance reliance) { return json::Json(std::string(rawValue(reliance))); }

}  // namespace quillmere
