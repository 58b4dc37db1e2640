#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <tuple>

#include "core/model/coding/fields.hpp"
#include "core/model/date.hpp"

namespace quillmere {

// One RSS item or Atom entry of a feed.
struct FeedEntry {
    std::string id;                  // the entry's identity, trimmed
    std::string title;               // the title as plain text
    std::optional<std::string> link;  // the entry's address
    std::optional<Date> published;
    std::optional<Date> updated;
    std::string html;  // the body as the feed gives it (markup kept, not trimmed), or empty

    // Published when known, else updated.
    std::optional<Date> date() const { return published ? published : updated; }
    // The body as one line of plain text.
    std::string text() const;

    static constexpr auto fields = std::tuple{
        json::field("id", &FeedEntry::id),
        json::field("title", &FeedEntry::title),
        json::field("link", &FeedEntry::link),
        json::field("published", &FeedEntry::published),
        json::field("updated", &FeedEntry::updated),
        json::field("html", &FeedEntry::html),
    };

    friend bool operator==(const FeedEntry&, const FeedEntry&) = default;
};

}  // namespace quillmere

template <>
struct std::hash<quillmere::FeedEntry> : quillmere::FieldsHash<quillmere::FeedEntry> {};
