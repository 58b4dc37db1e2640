#pragma once

#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "core/model/coding/fields.hpp"
#include "core/model/status/component_state.hpp"
#include "core/model/status/impact.hpp"
#include "core/model/status/incident.hpp"

namespace quillmere {

// The parsed answer of one status source.
struct VendorStatus {
    std::string vendor;
    Impact indicator = Impact::none;
    std::optional<std::string> description;
    std::vector<ComponentState> components;
    std::vector<Incident> incidents;
    // The reader recognised the answer.
    bool understood = false;
    // The source lists incidents at all (false for one that only gives an overall state).
    bool listsIncidents = true;

    // Every key but "description" is required, "listsIncidents" too despite its default.
    static constexpr auto fields = std::tuple{
        json::field("vendor", &VendorStatus::vendor),
        json::field("indicator", &VendorStatus::indicator),
        json::field("description", &VendorStatus::description),
        json::field("components", &VendorStatus::components),
        json::field("incidents", &VendorStatus::incidents),
        json::field("understood", &VendorStatus::understood),
        json::field("listsIncidents", &VendorStatus::listsIncidents),
    };

    friend bool operator==(const VendorStatus&, const VendorStatus&) = default;
};

// Its coding is compiled once, in vendor_status.cpp, not again in every file that reads or writes one.
extern template void decodeValue<VendorStatus>(const json::Node&, VendorStatus&);
extern template json::Json encodeValue<VendorStatus>(const VendorStatus&);

}  // namespace quillmere
