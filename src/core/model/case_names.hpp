#pragma once

// The stored names of an enum's cases, kept as one table that both directions read:
//
//     constexpr CaseNames<Reliance, 3> names{{{Reliance::stopsApp, "stopsApp"}, ...}};
//     caseNamed(names, "stopsApp")          -> Reliance::stopsApp
//     nameOfCase(names, Reliance::stopsApp) -> "stopsApp"

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>
#include <utility>

namespace quillmere {

template <class E, std::size_t N>
using CaseNames = std::array<std::pair<E, std::string_view>, N>;

// The case with exactly this name (case-sensitive); no value for any other text.
template <class E, std::size_t N>
constexpr std::optional<E> caseNamed(const CaseNames<E, N>& names, std::string_view name) {
    for (const auto& [value, caseName] : names) {
        if (caseName == name) return value;
    }
    return std::nullopt;
}

// The name of a case; empty for a value the table lacks.
template <class E, std::size_t N>
constexpr std::string_view nameOfCase(const CaseNames<E, N>& names, E value) {
    for (const auto& [candidate, caseName] : names) {
        if (candidate == value) return caseName;
    }
    return {};
}

}  // namespace quillmere
