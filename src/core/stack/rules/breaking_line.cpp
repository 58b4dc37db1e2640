#include "core/stack/rules/breaking_line.hpp"

#include "core/model/hashing.hpp"

std::size_t std::hash<quillmere::BreakingLine>::operator()(const quillmere::BreakingLine& line) const noexcept {
    return quillmere::hashFields(line.text, line.code);
}
