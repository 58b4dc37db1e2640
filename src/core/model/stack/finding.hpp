#pragma once

#include <tuple>
#include <vector>

#include "core/model/coding/fields.hpp"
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

    static constexpr auto fields = std::tuple{
        json::field("service", &Finding::service),
        json::field("evidence", &Finding::evidence),
    };

    friend bool operator==(const Finding&, const Finding&) = default;
};

}  // namespace quillmere
