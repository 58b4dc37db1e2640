#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <tuple>

#include "core/model/coding/fields.hpp"
#include "core/model/date.hpp"
#include "core/model/service_ref.hpp"

namespace quillmere {

// One release or changelog entry of one service, identified by `id`.
struct ChangeEntry {
    std::string id;
    // The service whose release or changelog this is.
    ServiceRef service;
    // The package name, when the entry is a release of an SDK package.
    std::optional<std::string> package;
    // The version the entry names, as written.
    std::optional<std::string> version;
    std::string title;
    // When the entry was published.
    std::optional<Date> date;
    std::optional<std::string> url;
    // The entry's body as markup.
    std::string html;

    // The body as one line of readable plain text. Derived on every read, never stored.
    std::string text() const;
    // The version reads as a version with a pre-release label. Derived on every read, never stored.
    bool isPrerelease() const;

    static constexpr auto fields = std::tuple{
        json::field("id", &ChangeEntry::id),
        json::field("service", &ChangeEntry::service),
        json::field("package", &ChangeEntry::package),
        json::field("version", &ChangeEntry::version),
        json::field("title", &ChangeEntry::title),
        json::field("date", &ChangeEntry::date),
        json::field("url", &ChangeEntry::url),
        json::field("html", &ChangeEntry::html),
    };

    friend bool operator==(const ChangeEntry&, const ChangeEntry&) = default;
};

// Its coding is compiled once, in change_entry.cpp, not again in every file that reads or writes one.
extern template void decodeValue<ChangeEntry>(const json::Node&, ChangeEntry&);
extern template json::Json encodeValue<ChangeEntry>(const ChangeEntry&);

}  // namespace quillmere

template <>
struct std::hash<quillmere::ChangeEntry> : quillmere::FieldsHash<quillmere::ChangeEntry> {};
