#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "core/model/coding/fields.hpp"

namespace quillmere {

// One dated entry read from a changelog or requirements page; kept in the watch state under its reader's id.
struct ReaderEntry {
    std::string date;                // "yyyy-MM-dd"
    std::string title;               // the entry's heading
    std::vector<std::string> items;  // change headings or list items in page order; may be empty
    std::optional<std::string> text;  // a short description
    std::optional<bool> past;         // whether the page says the entry already applies

    static constexpr auto fields = std::tuple{
        json::field("date", &ReaderEntry::date),
        json::field("title", &ReaderEntry::title),
        json::field("items", &ReaderEntry::items),
        json::field("text", &ReaderEntry::text),
        json::field("past", &ReaderEntry::past),
    };

    friend bool operator==(const ReaderEntry&, const ReaderEntry&) = default;
};

// Its coding is compiled once, in reader_entry.cpp, not again in every file that reads or writes one.
extern template void decodeValue<ReaderEntry>(const json::Node&, ReaderEntry&);
extern template json::Json encodeValue<ReaderEntry>(const ReaderEntry&);

}  // namespace quillmere

template <>
struct std::hash<quillmere::ReaderEntry> : quillmere::FieldsHash<quillmere::ReaderEntry> {};
