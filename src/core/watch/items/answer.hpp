#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <tuple>

#include "core/model/coding/fields.hpp"

namespace quillmere {

// The overview's one-line answer to "is anything wrong with my apps?".
struct Answer {
    std::string headline;
    std::optional<std::string> detail;

    // "headline" is required; "detail" is left out when absent.
    static constexpr auto fields = std::tuple{
        json::field("headline", &Answer::headline),
        json::field("detail", &Answer::detail),
    };

    friend bool operator==(const Answer&, const Answer&) = default;
};

// Its coding is compiled once, in answer.cpp, not again in every file that reads or writes one.
extern template void decodeValue<Answer>(const json::Node&, Answer&);
extern template json::Json encodeValue<Answer>(const Answer&);

}  // namespace quillmere

template <>
struct std::hash<quillmere::Answer> : quillmere::FieldsHash<quillmere::Answer> {};
