#pragma once

// What the fuzz targets share: a check that stops the run when a property the code promises does not hold
// (libFuzzer then keeps the input as a finding), the split of one input into the pieces an entry point takes,
// and the properties several readers promise.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/model/coding/json.hpp"
#include "core/model/date.hpp"
#include "core/model/text/unicode.hpp"

namespace quillmere::fuzz {

// Stops the run with the property's name. Sanitizers catch faults; this catches wrong answers.
inline void check(bool holds, const char* property) {
    if (holds) return;
    std::fprintf(stderr, "property does not hold: %s\n", property);
    std::abort();
}

inline std::string_view text(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// An input whose first byte picks a row of a table and whose rest is the body.
template <class Row>
struct Picked {
    const Row* row = nullptr;
    std::string_view body;
};

template <class Row>
Picked<Row> pick(std::span<const Row> rows, std::string_view input) {
    if (input.empty() || rows.empty()) return {};
    return {&rows[static_cast<unsigned char>(input[0]) % rows.size()], input.substr(1)};
}

// The input up to its first NUL byte, and what follows that byte when there is one.
struct Pieces {
    std::string_view first;
    std::optional<std::string_view> second;
};

inline Pieces splitAtNul(std::string_view input) {
    const auto nul = input.find('\0');
    if (nul == std::string_view::npos) return {input, std::nullopt};
    return {input.substr(0, nul), input.substr(nul + 1)};
}

// A text read from valid UTF-8 stays valid UTF-8: nothing cut a character in two.
inline void checkUtf8(std::string_view value, bool inputWasUtf8, const char* property) {
    if (inputWasUtf8) check(text::isValidUtf8(value), property);
}

template <class Text>
void checkUtf8(const std::optional<Text>& value, bool inputWasUtf8, const char* property) {
    if (value) checkUtf8(*value, inputWasUtf8, property);
}

// A record encodes, its text decodes, and the decoded record encodes to the same text: what is stored is
// read back as it was.
template <class T>
void checkStableCoding(const T& value, const char* property) {
    const auto encoded = json::encodeText(value);
    check(static_cast<bool>(encoded), property);
    const auto decoded = json::decodeText<T>(*encoded);
    check(static_cast<bool>(decoded), property);
    const auto again = json::encodeText(*decoded);
    check(static_cast<bool>(again) && *again == *encoded, property);
}

// The moment every target that needs one judges at.
inline Date fuzzNow() { return *civilDate(2025, 3, 1, 12); }

}  // namespace quillmere::fuzz
