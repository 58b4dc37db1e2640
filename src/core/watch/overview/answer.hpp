#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

#include "core/model/coding/json.hpp"

namespace quillmere {

// The overview's one-line answer to "is anything wrong with my apps?".
struct Answer {
    std::string headline;
    std::optional<std::string> detail;

    friend bool operator==(const Answer&, const Answer&) = default;
};

// "headline" is required; "detail" is left out when absent.
void decodeValue(const json::Node& node, Answer& out);
json::Json encodeValue(const Answer& answer);

}  // namespace quillmere

template <>
struct std::hash<quillmere::Answer> {
    std::size_t operator()(const quillmere::Answer& answer) const noexcept;
};
