#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "core/model/coding/json.hpp"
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

    friend bool operator==(const WatchedSource&, const WatchedSource&) = default;
};

// Every key is required; a whole number of seconds is written without a fraction.
void decodeValue(const json::Node& node, WatchedSource& out);
json::Json encodeValue(const WatchedSource& source);

}  // namespace quillmere

template <>
struct std::hash<quillmere::WatchedSource> {
    std::size_t operator()(const quillmere::WatchedSource& source) const noexcept;
};
