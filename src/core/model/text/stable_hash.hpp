#pragma once

// A hash that stays the same across runs, builds and machines, for values that are saved and
// compared later (body hashes, identifiers). 64-bit FNV-1a over the bytes of the text:
// stableHash("") is 0xCBF29CE484222325, stableHash("abc") is 0xE71FA2190541574B.

#include <cstdint>
#include <string_view>

namespace quillmere {

constexpr std::uint64_t stableHash(std::string_view bytes) noexcept {
    std::uint64_t hash = 0xCBF29CE484222325ULL;
    for (const char byte : bytes) {
        hash ^= static_cast<std::uint8_t>(byte);
        hash *= 0x100000001B3ULL;
    }
    return hash;
}

}  // namespace quillmere
