#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "core/model/coding/fields.hpp"
#include "core/model/date.hpp"
#include "core/model/service_ref.hpp"
#include "core/model/status/incident.hpp"
#include "core/model/verdicts/incident_verdict.hpp"

namespace quillmere {

// One incident judged for one app.
struct IncidentAssessment {
    Incident incident;
    // The watched app's name.
    std::string app;
    IncidentVerdict verdict;
    // The app's used services the incident touches, in the order of the app's stack.
    std::vector<ServiceRef> touched;
    // The incident names the components it affects.
    bool componentsKnown = true;
    // The incident can reach the app's customers.
    bool customerFacing = true;
    // The incident began and ended while the machine slept.
    bool whileAsleep = false;
    // For an incident still open when its vendor's status was last read, while that status is not read now: when
    // it was last read. Nothing says the incident ran on after that, nor that it ended.
    std::optional<Date> readUntil = std::nullopt;

    // Every key is required, the three flags too despite their defaults; "readUntil" is written only when present.
    static constexpr auto fields = std::tuple{
        json::field("incident", &IncidentAssessment::incident),
        json::field("app", &IncidentAssessment::app),
        json::field("verdict", &IncidentAssessment::verdict),
        json::field("touched", &IncidentAssessment::touched),
        json::field("componentsKnown", &IncidentAssessment::componentsKnown),
        json::field("customerFacing", &IncidentAssessment::customerFacing),
        json::field("whileAsleep", &IncidentAssessment::whileAsleep),
        json::field("readUntil", &IncidentAssessment::readUntil),
    };

    friend bool operator==(const IncidentAssessment&, const IncidentAssessment&) = default;
};

}  // namespace quillmere

template <>
struct std::hash<quillmere::IncidentAssessment> : quillmere::FieldsHash<quillmere::IncidentAssessment> {};
