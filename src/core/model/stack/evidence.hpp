#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

#include "core/model/catalogue/signal_kind.hpp"
#include "core/model/coding/json.hpp"

namespace quillmere {

// One detection signal that points at a service: what kind of value it was, what was seen, and where.
struct Evidence {
    SignalKind kind = SignalKind::packages;
    // What was seen, as the stack detector words it (for a matched rule, the text that matched).
    std::string detail;
    std::string file;
    // Counted from 1; absent when the detector gives no line.
    std::optional<int> line;

    // "detail in file", then ":line" only when the line is known.
    std::string description() const;

    friend bool operator==(const Evidence&, const Evidence&) = default;
};

void decodeValue(const json::Node& node, Evidence& out);
json::Json encodeValue(const Evidence& evidence);

}  // namespace quillmere

template <>
struct std::hash<quillmere::Evidence> {
    std::size_t operator()(const quillmere::Evidence& evidence) const noexcept;
};
