#include "core/stack/detection/report_assembly.hpp"

#include <algorithm>

#include "core/model/text/unicode.hpp"

namespace quillmere {

void resolveVersions(std::vector<PackageUse>& packages, const std::unordered_map<std::string, std::string>& locked) {
    for (auto& package : packages) {
        if (package.resolved) continue;
        auto found = locked.find(package.ecosystem + ":" + text::lowercase(package.name));
        if (found == locked.end()) found = locked.find(package.ecosystem + ":" + package.name);
        if (found != locked.end()) package.resolved = found->second;
    }
}

std::vector<ServiceRef> withoutCoveredVendors(const std::vector<ServiceRef>& services) {
    const auto hasProductOf = [&services](const std::string& vendor) {
        return std::any_of(services.begin(), services.end(), [&vendor](const ServiceRef& service) {
            const auto* product = std::get_if<ServiceRef::Product>(&service.value);
            return product != nullptr && product->vendor == vendor;
        });
    };
    std::vector<ServiceRef> kept;
    kept.reserve(services.size());
    for (const auto& service : services) {
        const auto* vendor = std::get_if<ServiceRef::Vendor>(&service.value);
        if (vendor != nullptr && hasProductOf(vendor->id)) continue;
        kept.push_back(service);
    }
    return kept;
}

}  // namespace quillmere
