#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

#include "core/model/coding/json.hpp"

namespace quillmere {

// One model retirement read from a provider's deprecation table; kept in the watch state under its reader's id.
struct RetirementRow {
    std::string model;                       // one model id from the row's model cell, or the whole cell
    std::optional<std::string> retires;      // "yyyy-MM-dd"; absent when the row states no date
    std::optional<std::string> qualifier;    // "exact", "not-before" or "or-later"; absent exactly when retires is
    std::optional<std::string> replacement;  // absent without such a column or when the cell is empty
    std::optional<std::string> state;        // absent without such a column; may be empty
    std::string source;                      // "anthropic", "vertex" or "openai"

    friend bool operator==(const RetirementRow&, const RetirementRow&) = default;
};

void decodeValue(const json::Node& node, RetirementRow& out);
json::Json encodeValue(const RetirementRow& row);

}  // namespace quillmere

template <>
struct std::hash<quillmere::RetirementRow> {
    std::size_t operator()(const quillmere::RetirementRow& row) const noexcept;
};
