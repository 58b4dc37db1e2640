#include "core/model/stack/reliance.hpp"

#include "core/model/case_names.hpp"

namespace quillmere {
namespace {

constexpr CaseNames<Reliance, 3> names{{
    {Reliance::stopsApp, "stopsApp"},
    {Reliance::degrades, "degrades"},
    {Reliance::internalOnly, "internalOnly"},
}};

}  // namespace

std::optional<Reliance> relianceFromRawValue(std::string_view rawValue) { return caseNamed(names, rawValue); }

std::string_view rawValue(Reliance reliance) { return nameOfCase(names, reliance); }

void decodeValue(const json::Node& node, Reliance& out) {
    json::decodeEnum(node, out, "Reliance", relianceFromRawValue);
}

json::Json encodeValue(Reliance reliance) { return json::encodeValue(rawValue(reliance)); }

}  // namespace quillmere
