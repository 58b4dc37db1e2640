#pragma once

// Enums stored as a raw value (their case name, or a number) list their cases once, next to the enum,
// and the raw value, the case of a raw value, decoding and encoding are all read from that one table:
//
//     enum class Level : std::int8_t { fyi = 0, thisWeek = 1, actNow = 2 };
//     inline constexpr EnumCases<Level, std::int64_t, 3> levelCases{
//         "Level", {{{Level::fyi, 0}, {Level::thisWeek, 1}, {Level::actNow, 2}}}};
//     constexpr const auto& casesOf(Level) { return levelCases; }
//
//     rawValue(Level::actNow)   -> 2
//     caseOfRawValue<Level>(2)  -> Level::actNow; no value for a raw value the table lacks
//
// Names compare case-sensitively. A raw value outside the table fails to decode with "Cannot initialize
// Level from invalid Int value 7" (or "... from invalid String value x" for a named enum).

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "core/model/coding/json.hpp"

namespace quillmere {

template <class E, class Raw, std::size_t N>
struct EnumCases {
    // The enum's name in decoding errors.
    std::string_view typeName;
    std::array<std::pair<E, Raw>, N> cases;
};

template <class E>
concept CaseTabled = std::is_enum_v<E> && requires(E value) { casesOf(value).cases; };

// std::string_view for an enum stored by name, std::int64_t for one stored as a number.
template <CaseTabled E>
using RawValueOf = std::remove_cvref_t<decltype(casesOf(E{}).cases[0].second)>;

// The raw value of a case; empty (or 0) for a value the table lacks.
template <CaseTabled E>
constexpr RawValueOf<E> rawValue(E value) {
    for (const auto& entry : casesOf(value).cases) {
        if (entry.first == value) return entry.second;
    }
    return {};
}

// The case with exactly this raw value; no value for any other.
template <CaseTabled E>
constexpr std::optional<E> caseOfRawValue(RawValueOf<E> raw) {
    for (const auto& entry : casesOf(E{}).cases) {
        if (entry.second == raw) return entry.first;
    }
    return std::nullopt;
}

template <CaseTabled E>
void decodeValue(const json::Node& node, E& out) {
    constexpr bool named = std::is_same_v<RawValueOf<E>, std::string_view>;
    std::conditional_t<named, std::string, std::int64_t> raw{};
    json::decodeValue(node, raw);
    const auto found = caseOfRawValue<E>(raw);
    if (!found) {
        const std::string prefix = "Cannot initialize " + std::string(casesOf(out).typeName) + " from invalid ";
        if constexpr (named) {
            node.fail(prefix + "String value " + raw);
        } else {
            node.fail(prefix + "Int value " + std::to_string(raw));
        }
    }
    out = *found;
}

template <CaseTabled E>
json::Json encodeValue(E value) {
    return json::encodeValue(rawValue(value));
}

}  // namespace quillmere
