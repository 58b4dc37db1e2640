#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <tuple>

#include "core/model/coding/fields.hpp"

namespace quillmere {

// One language runtime and version that the repository declares.
struct RuntimeUse {
    // The runtime's id as the catalogue's runtimes name it, for example "nodejs".
    std::string runtime;
    // The declared version, as written.
    std::string version;
    std::string file;
    std::optional<int> line;

    static constexpr auto fields = std::tuple{
        json::field("runtime", &RuntimeUse::runtime),
        json::field("version", &RuntimeUse::version),
        json::field("file", &RuntimeUse::file),
        json::field("line", &RuntimeUse::line),
    };

    friend bool operator==(const RuntimeUse&, const RuntimeUse&) = default;
};

}  // namespace quillmere

template <>
struct std::hash<quillmere::RuntimeUse> : quillmere::FieldsHash<quillmere::RuntimeUse> {};
