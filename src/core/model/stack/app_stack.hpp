#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/coding/json.hpp"
#include "core/model/stack/model_use.hpp"
#include "core/model/stack/package_use.hpp"
#include "core/model/stack/runtime_use.hpp"
#include "core/model/stack/used_service.hpp"

namespace quillmere {

// The confirmed stack of one app. Every list keeps the order its elements were given in.
struct AppStack {
    std::vector<UsedService> services;
    // The AI model ids the app's code calls.
    std::vector<std::string> models;
    std::vector<ModelUse> modelUses;
    std::vector<PackageUse> packages;
    std::vector<RuntimeUse> runtimes;

    // The used services that belong to the vendor `vendorID` (the vendor itself or one of its products,
    // ids compared exactly), in stack order with duplicates kept. Technologies never belong to a vendor.
    std::vector<UsedService> uses(std::string_view vendorID) const;

    friend bool operator==(const AppStack&, const AppStack&) = default;
};

void decodeValue(const json::Node& node, AppStack& out);
json::Json encodeValue(const AppStack& stack);

}  // namespace quillmere

template <>
struct std::hash<quillmere::AppStack> {
    std::size_t operator()(const quillmere::AppStack& stack) const noexcept;
};
