#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "core/model/service_ref.hpp"
#include "core/model/stack/package_use.hpp"

namespace quillmere {

// Fills the resolved version of every package that has none from the lockfile table, keyed by ecosystem,
// ":" and package name: the name lower-cased is tried first, then the name as written.
void resolveVersions(std::vector<PackageUse>& packages, const std::unordered_map<std::string, std::string>& locked);

// The services in their order, without every vendor of which a product was found too: the product's
// finding is the more precise one and replaces it.
std::vector<ServiceRef> withoutCoveredVendors(const std::vector<ServiceRef>& services);

}  // namespace quillmere
