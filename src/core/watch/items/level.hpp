#pragma once

#include <cstdint>
#include <optional>

#include "core/model/coding/enum_cases.hpp"

namespace quillmere {

// How urgently something needs the user, ordered fyi < thisWeek < actNow. Only actNow is notified.
enum class Level : std::int8_t {
    // For information.
    fyi = 0,
    // Needs the user within days.
    thisWeek = 1,
    // Needs the user now.
    actNow = 2,
};

// Stored as the bare raw integer; any other integer fails to decode.
inline constexpr EnumCases<Level, std::int64_t, 3> levelCases{
    "Level", {{{Level::fyi, 0}, {Level::thisWeek, 1}, {Level::actNow, 2}}}};
constexpr const auto& casesOf(Level) { return levelCases; }

}  // namespace quillmere
