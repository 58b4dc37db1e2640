#include "core/model/stack/stack_report.hpp"

#include <algorithm>

namespace quillmere {

std::optional<Finding> StackReport::finding(const ServiceRef& service) const {
    const auto found = std::find_if(findings.begin(), findings.end(),
                                    [&service](const Finding& candidate) { return candidate.service == service; });
    if (found == findings.end()) return std::nullopt;
    return *found;
}

std::set<std::string> StackReport::vendorIDs() const {
    std::set<std::string> ids;
    for (const auto& found : findings) {
        if (auto vendor = found.service.vendorID()) ids.insert(std::move(*vendor));
    }
    return ids;
}

}  // namespace quillmere

namespace quillmere {

// The one instantiation of StackReport's coding; the header declares it extern.
template void decodeValue<StackReport>(const json::Node&, StackReport&);
template json::Json encodeValue<StackReport>(const StackReport&);

}  // namespace quillmere
