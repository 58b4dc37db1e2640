#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

#include "core/model/coding/json.hpp"

namespace quillmere {

// One language runtime and version that the repository declares.
struct RuntimeUse {
    // The runtime's id as the catalogue's runtimes name it, for example "nodejs".
    std::string runtime;
    // The declared version, as written.
    std::string version;
    std::string file;
    std::optional<int> line;

    friend bool operator==(const RuntimeUse&, const RuntimeUse&) = default;
};

void decodeValue(const json::Node& node, RuntimeUse& out);
json::Json encodeValue(const RuntimeUse& use);

}  // namespace quillmere

template <>
struct std::hash<quillmere::RuntimeUse> {
    std::size_t operator()(const quillmere::RuntimeUse& use) const noexcept;
};
