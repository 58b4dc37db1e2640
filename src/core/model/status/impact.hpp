#pragma once

#include <cstdint>
#include <optional>

#include "core/model/coding/enum_cases.hpp"

namespace quillmere {

// How badly an incident hurts, ordered from harmless to worst. Stored as its raw integer.
enum class Impact : std::int8_t {
    none = 0,
    maintenance = 1,
    minor = 2,
    major = 3,
};

// Any integer but 0 to 3 fails to decode.
inline constexpr EnumCases<Impact, std::int64_t, 4> impactCases{
    "Impact", {{{Impact::none, 0}, {Impact::maintenance, 1}, {Impact::minor, 2}, {Impact::major, 3}}}};
constexpr const auto& casesOf(Impact) { return impactCases; }

}  // namespace quillmere
