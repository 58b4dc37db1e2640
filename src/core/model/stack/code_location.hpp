#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "core/model/coding/json.hpp"

namespace quillmere {

// One place in an app's repository: a file relative to the repository's root and a line counted from 1.
struct CodeLocation {
    std::string file;
    int line = 0;

    // "file:line", for example "a/b.ts:7".
    std::string description() const;

    friend bool operator==(const CodeLocation&, const CodeLocation&) = default;
};

void decodeValue(const json::Node& node, CodeLocation& out);
json::Json encodeValue(const CodeLocation& location);

}  // namespace quillmere

template <>
struct std::hash<quillmere::CodeLocation> {
    std::size_t operator()(const quillmere::CodeLocation& location) const noexcept;
};
