#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "core/model/coding/fields.hpp"
#include "core/model/date.hpp"
#include "core/model/status/impact.hpp"
#include "core/model/status/incident_update.hpp"

namespace quillmere {

// One vendor incident or planned maintenance, identified by `id`. A changed incident is a new value.
struct Incident {
    std::string id;
    std::string vendor;
    std::string title;
    Impact impact = Impact::none;
    Date started{};
    std::optional<Date> resolved;
    Date updated{};
    std::vector<std::string> components;
    std::vector<std::string> locations;
    std::vector<IncidentUpdate> updates;
    std::optional<std::string> url;
    bool isMaintenance = false;
    std::optional<Date> scheduledUntil;

    // Going on at `moment`. A resolved incident is active until it was resolved (its start is not
    // consulted); an open maintenance with a planned end is active in [started, scheduledUntil);
    // anything else open is active from its start on.
    bool isActive(Date moment) const;

    // The span from `started` to `resolved` (open-ended while unresolved) meets the window; both ends
    // of the window count as inside.
    bool overlaps(Date windowStart, Date windowEnd) const;

    bool isResolved() const { return resolved.has_value(); }

    // A copy closed at `moment`: `resolved` and `updated` both become `moment`, nothing else changes.
    Incident closed(Date moment) const;

    static constexpr auto fields = std::tuple{
        json::field("id", &Incident::id),
        json::field("vendor", &Incident::vendor),
        json::field("title", &Incident::title),
        json::field("impact", &Incident::impact),
        json::field("started", &Incident::started),
        json::field("resolved", &Incident::resolved),
        json::field("updated", &Incident::updated),
        json::field("components", &Incident::components),
        json::field("locations", &Incident::locations),
        json::field("updates", &Incident::updates),
        json::field("url", &Incident::url),
        json::field("isMaintenance", &Incident::isMaintenance),
        json::field("scheduledUntil", &Incident::scheduledUntil),
    };

    friend bool operator==(const Incident&, const Incident&) = default;
};

// Its coding is compiled once, in incident.cpp, not again in every file that reads or writes one.
extern template void decodeValue<Incident>(const json::Node&, Incident&);
extern template json::Json encodeValue<Incident>(const Incident&);

}  // namespace quillmere

template <>
struct std::hash<quillmere::Incident> : quillmere::FieldsHash<quillmere::Incident> {};
