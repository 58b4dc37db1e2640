#include "core/watch/overview/strip_day.hpp"

#include "core/model/case_names.hpp"
#include "core/model/hashing.hpp"

namespace quillmere {
namespace {

constexpr CaseNames<DayState, 4> stateNames{{
    {DayState::normal, "normal"},
    {DayState::needsYou, "needsYou"},
    {DayState::mightHave, "mightHave"},
    {DayState::off, "off"},
}};

}  // namespace

std::optional<DayState> dayStateFromRawValue(std::string_view rawValue) { return caseNamed(stateNames, rawValue); }

std::string_view rawValue(DayState state) { return nameOfCase(stateNames, state); }

void decodeValue(const json::Node& node, DayState& out) { json::decodeEnum(node, out, "DayState", dayStateFromRawValue); }

json::Json encodeValue(DayState state) { return json::encodeValue(rawValue(state)); }

}  // namespace quillmere

std::size_t std::hash<quillmere::StripDay>::operator()(const quillmere::StripDay& day) const noexcept {
    return quillmere::hashFields(day.day, day.state, day.label);
}
