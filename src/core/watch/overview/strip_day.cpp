#include "core/watch/overview/strip_day.hpp"

#include "core/model/hashing.hpp"

std::size_t std::hash<quillmere::StripDay>::operator()(const quillmere::StripDay& day) const noexcept {
    return quillmere::hashFields(day.day, day.state, day.label);
}
