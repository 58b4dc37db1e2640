#pragma once

#include <vector>

#include "core/model/coding/json.hpp"
#include "core/model/service_ref.hpp"
#include "core/model/stack/evidence.hpp"

namespace quillmere {

// One detected service with the signals that revealed it, in the order they were noted.
// Findings are identified by the service they name.
struct Finding {
    ServiceRef service;
    std::vector<Evidence> evidence;

    const ServiceRef& id() const { return service; }

    // At least one signal of a strong kind; a finding with no evidence, or with only
    // environment-variable evidence, is weak.
    bool isStrong() const;

    friend bool operator==(const Finding&, const Finding&) = default;
};

void decodeValue(const json::Node& node, Finding& out);
json::Json encodeValue(const Finding& finding);

}  // namespace quillmere
