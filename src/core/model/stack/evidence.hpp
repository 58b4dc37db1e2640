#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <tuple>

#include "core/model/catalogue/signal_kind.hpp"
#include "core/model/coding/fields.hpp"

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

    static constexpr auto fields = std::tuple{
        json::field("kind", &Evidence::kind),
        json::field("detail", &Evidence::detail),
        json::field("file", &Evidence::file),
        json::field("line", &Evidence::line),
    };

    friend bool operator==(const Evidence&, const Evidence&) = default;
};

}  // namespace quillmere

template <>
struct std::hash<quillmere::Evidence> : quillmere::FieldsHash<quillmere::Evidence> {};
