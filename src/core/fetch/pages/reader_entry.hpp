#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/model/coding/json.hpp"

namespace quillmere {

// One dated entry read from a changelog or requirements page; kept in the watch state under its reader's id.
struct ReaderEntry {
    std::string date;                // "yyyy-MM-dd"
    std::string title;               // the entry's heading
    std::vector<std::string> items;  // change headings or list items in page order; may be empty
    std::optional<std::string> text;  // a short description
    std::optional<bool> past;         // whether the page says the entry already applies

    friend bool operator==(const ReaderEntry&, const ReaderEntry&) = default;
};

void decodeValue(const json::Node& node, ReaderEntry& out);
json::Json encodeValue(const ReaderEntry& entry);

}  // namespace quillmere

template <>
struct std::hash<quillmere::ReaderEntry> {
    std::size_t operator()(const quillmere::ReaderEntry& entry) const noexcept;
};
