#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "core/model/coding/json.hpp"
#include "core/model/stack/code_location.hpp"

namespace quillmere {

// One AI model id named in the code, with the places that name it.
struct ModelUse {
    // The model id exactly as written in the code.
    std::string name;
    std::vector<CodeLocation> locations;

    friend bool operator==(const ModelUse&, const ModelUse&) = default;
};

void decodeValue(const json::Node& node, ModelUse& out);
json::Json encodeValue(const ModelUse& use);

}  // namespace quillmere

template <>
struct std::hash<quillmere::ModelUse> {
    std::size_t operator()(const quillmere::ModelUse& use) const noexcept;
};
