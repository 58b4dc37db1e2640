#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/model/coding/json.hpp"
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

    friend bool operator==(const VendorStatus&, const VendorStatus&) = default;
};

// Every key but "description" is required, "listsIncidents" too despite its default.
void decodeValue(const json::Node& node, VendorStatus& out);
json::Json encodeValue(const VendorStatus& status);

}  // namespace quillmere
