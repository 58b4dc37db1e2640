#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "core/model/coding/json.hpp"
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

    friend bool operator==(const IncidentAssessment&, const IncidentAssessment&) = default;
};

// Every key is required, the three flags too despite their defaults.
void decodeValue(const json::Node& node, IncidentAssessment& out);
json::Json encodeValue(const IncidentAssessment& assessment);

}  // namespace quillmere

template <>
struct std::hash<quillmere::IncidentAssessment> {
    std::size_t operator()(const quillmere::IncidentAssessment& assessment) const noexcept;
};
