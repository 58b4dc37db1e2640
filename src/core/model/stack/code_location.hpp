#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <tuple>

#include "core/model/coding/fields.hpp"

namespace quillmere {

// One place in an app's repository: a file relative to the repository's root and a line counted from 1.
struct CodeLocation {
    std::string file;
    int line = 0;

    // "file:line", for example "a/b.ts:7".
    std::string description() const;

    static constexpr auto fields = std::tuple{
        json::field("file", &CodeLocation::file),
        json::field("line", &CodeLocation::line),
    };

    friend bool operator==(const CodeLocation&, const CodeLocation&) = default;
};

}  // namespace quillmere

template <>
struct std::hash<quillmere::CodeLocation> : quillmere::FieldsHash<quillmere::CodeLocation> {};
