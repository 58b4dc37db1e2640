#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "core/model/coding/json.hpp"
#include "core/model/date.hpp"

namespace quillmere {

// One update posted on an incident: when, the stage it announces (display text) and its body.
struct IncidentUpdate {
    Date time{};
    std::string stage;
    std::string text;

    friend bool operator==(const IncidentUpdate&, const IncidentUpdate&) = default;
};

void decodeValue(const json::Node& node, IncidentUpdate& out);
json::Json encodeValue(const IncidentUpdate& update);

}  // namespace quillmere

template <>
struct std::hash<quillmere::IncidentUpdate> {
    std::size_t operator()(const quillmere::IncidentUpdate& update) const noexcept;
};
