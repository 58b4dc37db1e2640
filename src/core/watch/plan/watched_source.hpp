#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <tuple>

#include "core/model/coding/fields.hpp"
#include "core/watch/plan/source_role.hpp"

namespace quillmere {

// One source to poll. The engine builds the list afresh on every pass; none is stored.
struct WatchedSource {
    // The address to fetch; also the key of its politeness record, failure text and change entries.
    std::string url;
    // What the body is and whom it concerns.
    SourceRole role;
    // The wanted interval between two fetches, in seconds.
    double poll = 0;

    // Every key is required; a whole number of seconds is written without a fraction.
    static constexpr auto fields = std::tuple{
        json::field("url", &WatchedSource::url),
        json::field("role", &WatchedSource::role),
        json::field("poll", &WatchedSource::poll, json::wholeSeconds),
    };

    friend bool operator==(const WatchedSource&, const WatchedSource&) = default;
};

}  // namespace quillmere

template <>
struct std::hash<quillmere::WatchedSource> : quillmere::FieldsHash<quillmere::WatchedSource> {};
