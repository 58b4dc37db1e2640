#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <tuple>

#include "core/model/coding/fields.hpp"

namespace quillmere {

// One model retirement read from a provider's deprecation table; kept in the watch state under its reader's id.
struct RetirementRow {
    std::string model;                       // one model id from the row's model cell, or the whole cell
    std::optional<std::string> retires;      // "yyyy-MM-dd"; absent when the row states no date
    std::optional<std::string> qualifier;    // "exact", "not-before" or "or-later"; absent exactly when retires is
    std::optional<std::string> replacement;  // absent without such a column or when the cell is empty
    std::optional<std::string> state;        // absent without such a column; may be empty
    std::string source;                      // "anthropic", "vertex" or "openai"

    static constexpr auto fields = std::tuple{
        json::field("model", &RetirementRow::model),
        json::field("retires", &RetirementRow::retires),
        json::field("qualifier", &RetirementRow::qualifier),
        json::field("replacement", &RetirementRow::replacement),
        json::field("state", &RetirementRow::state),
        json::field("source", &RetirementRow::source),
    };

    friend bool operator==(const RetirementRow&, const RetirementRow&) = default;
};

// Its coding is compiled once, in retirement_row.cpp, not again in every file that reads or writes one.
extern template void decodeValue<RetirementRow>(const json::Node&, RetirementRow&);
extern template json::Json encodeValue<RetirementRow>(const RetirementRow&);

}  // namespace quillmere

template <>
struct std::hash<quillmere::RetirementRow> : quillmere::FieldsHash<quillmere::RetirementRow> {};
