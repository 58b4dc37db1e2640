#include "core/watch/overview/stack_layer.hpp"

#include <algorithm>
#include <string>

namespace quillmere {
namespace {

constexpr std::string_view appleDeveloper = "apple-developer";
// Apple developer-programme products that build, sign, test or ship an app rather than serve it.
constexpr std::array<std::string_view, 7> appleBuildProducts{
    "certificates", "membership", "app-upload", "notary", "xcode-cloud", "testflight", "storekit-sandbox",
};

StackLayer byCategory(std::string_view category) {
    if (category == "dns") return StackLayer::reachedThrough;
    if (category == "cloud" || category == "hosting" || category == "data") return StackLayer::runsOn;
    if (category == "code" || category == "tools" || category == "workflows") return StackLayer::builtWith;
    return StackLayer::calls;
}

}  // namespace

std::string_view title(StackLayer layer) {
    switch (layer) {
        case StackLayer::reachedThrough: return "Reached through";
        case StackLayer::runsOn: return "Runs on and stores in";
        case StackLayer::calls: return "Calls";
        case StackLayer::builtWith: return "Built with";
    }
    return {};
}

StackLayer stackLayerOf(const UsedService& used, const Catalogue& catalogue) {
    if (used.dnsOnly) return StackLayer::reachedThrough;
    if (used.service.isTechnology()) return StackLayer::runsOn;
    if (const auto* product = std::get_if<ServiceRef::Product>(&used.service.value)) {
        if (product->vendor == appleDeveloper &&
            std::find(appleBuildProducts.begin(), appleBuildProducts.end(), product->id) != appleBuildProducts.end())
            return StackLayer::builtWith;
    }
    const Vendor* vendor = catalogue.vendor(used.service.vendorID().value_or(""));
    return byCategory(vendor ? std::string_view(vendor->category) : std::string_view());
}

}  // namespace quillmere
