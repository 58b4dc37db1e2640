#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

#include "core/model/coding/json.hpp"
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

    friend bool operator==(const ChangeEntry&, const ChangeEntry&) = default;
};

void decodeValue(const json::Node& node, ChangeEntry& out);
json::Json encodeValue(const ChangeEntry& entry);

}  // namespace quillmere

template <>
struct std::hash<quillmere::ChangeEntry> {
    std::size_t operator()(const quillmere::ChangeEntry& entry) const noexcept;
};
