#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "core/model/coding/fields.hpp"
#include "core/model/stack/code_location.hpp"

namespace quillmere {

// One AI model id named in the code, with the places that name it.
struct ModelUse {
    // The model id exactly as written in the code.
    std::string name;
    std::vector<CodeLocation> locations;

    static constexpr auto fields = std::tuple{
        json::field("name", &ModelUse::name),
        json::field("locations", &ModelUse::locations),
    };

    friend bool operator==(const ModelUse&, const ModelUse&) = default;
};

}  // namespace quillmere

template <>
struct std::hash<quillmere::ModelUse> : quillmere::FieldsHash<quillmere::ModelUse> {};
