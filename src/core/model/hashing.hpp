#pragma once

// Hashing for value records: each field is fed into one seed in declaration order.
// An optional feeds whether it is present and then its value; a list feeds its length and
// then its elements in order; a date feeds its milliseconds since 1970.
//
//     std::size_t std::hash<Incident>::operator()(const Incident& i) const noexcept {
//         return quillmere::hashFields(i.id, i.vendor, i.started, i.resolved);
//     }

#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

#include "core/model/date.hpp"

namespace quillmere {

inline void hashMix(std::size_t& seed, std::size_t value) noexcept {
    seed ^= value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
}

template <class T>
void hashInto(std::size_t& seed, const T& value) noexcept;
template <class T>
void hashInto(std::size_t& seed, const std::optional<T>& value) noexcept;
template <class T>
void hashInto(std::size_t& seed, const std::vector<T>& values) noexcept;
inline void hashInto(std::size_t& seed, Date value) noexcept;

template <class T>
void hashInto(std::size_t& seed, const T& value) noexcept {
    hashMix(seed, std::hash<T>{}(value));
}

template <class T>
void hashInto(std::size_t& seed, const std::optional<T>& value) noexcept {
    hashMix(seed, value.has_value() ? 1 : 0);
    if (value) hashInto(seed, *value);
}

template <class T>
void hashInto(std::size_t& seed, const std::vector<T>& values) noexcept {
    hashMix(seed, values.size());
    for (const auto& value : values) hashInto(seed, value);
}

inline void hashInto(std::size_t& seed, Date value) noexcept {
    hashMix(seed, std::hash<long long>{}(static_cast<long long>(value.time_since_epoch().count())));
}

// One hash over all the given fields, in order.
template <class... T>
std::size_t hashFields(const T&... fields) noexcept {
    std::size_t seed = 0;
    (hashInto(seed, fields), ...);
    return seed;
}

}  // namespace quillmere
