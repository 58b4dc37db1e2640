#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "core/model/coding/fields.hpp"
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

    static constexpr auto fields = std::tuple{
        json::field("services", &AppStack::services),
        json::field("models", &AppStack::models),
        json::field("modelUses", &AppStack::modelUses),
        json::field("packages", &AppStack::packages),
        json::field("runtimes", &AppStack::runtimes),
    };

    friend bool operator==(const AppStack&, const AppStack&) = default;
};

// Its coding is compiled once, in app_stack.cpp, not again in every file that reads or writes one.
extern template void decodeValue<AppStack>(const json::Node&, AppStack&);
extern template json::Json encodeValue<AppStack>(const AppStack&);

}  // namespace quillmere

template <>
struct std::hash<quillmere::AppStack> : quillmere::FieldsHash<quillmere::AppStack> {};
