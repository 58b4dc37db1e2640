#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <tuple>

#include "core/model/coding/fields.hpp"
#include "core/model/date.hpp"

namespace quillmere {

// One update posted on an incident: when, the stage it announces (display text) and its body.
struct IncidentUpdate {
    Date time{};
    std::string stage;
    std::string text;

    static constexpr auto fields = std::tuple{
        json::field("time", &IncidentUpdate::time),
        json::field("stage", &IncidentUpdate::stage),
        json::field("text", &IncidentUpdate::text),
    };

    friend bool operator==(const IncidentUpdate&, const IncidentUpdate&) = default;
};

}  // namespace quillmere

template <>
struct std::hash<quillmere::IncidentUpdate> : quillmere::FieldsHash<quillmere::IncidentUpdate> {};
