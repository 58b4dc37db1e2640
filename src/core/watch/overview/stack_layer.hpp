#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "core/model/catalogue/catalogue.hpp"
#include "core/model/coding/enum_cases.hpp"
#include "core/model/stack/used_service.hpp"

namespace quillmere {

// How an app reaches one of its services, as the stack map and the inventory group them. Ordered by raw value.
enum class StackLayer : std::int8_t {
    // Through its domain's records.
    reachedThrough = 0,
    // Running on it or storing in it.
    runsOn = 1,
    // Calling it.
    calls = 2,
    // Building, testing or shipping with it.
    builtWith = 3,
};

// The four layers in order.
inline constexpr std::array<StackLayer, 4> allStackLayers{StackLayer::reachedThrough, StackLayer::runsOn,
                                                          StackLayer::calls, StackLayer::builtWith};

// Stored as the bare raw integer; any other integer fails to decode.
inline constexpr EnumCases<StackLayer, std::int64_t, 4> stackLayerCases{
    "StackLayer",
    {{{StackLayer::reachedThrough, 0}, {StackLayer::runsOn, 1}, {StackLayer::calls, 2}, {StackLayer::builtWith, 3}}}};
constexpr const auto& casesOf(StackLayer) { return stackLayerCases; }

// "Reached through", "Runs on and stores in", "Calls", "Built with".
std::string_view title(StackLayer layer);

// The layer of one used service, by the first rule that applies: known only from DNS records -> reachedThrough;
// a technology -> runsOn; one of Apple's developer-programme products for building and shipping -> builtWith;
// otherwise by the vendor's catalogue category (dns -> reachedThrough; cloud, hosting, data -> runsOn; code,
// tools, workflows -> builtWith; any other, or a vendor the catalogue lacks -> calls).
StackLayer stackLayerOf(const UsedService& used, const Catalogue& catalogue);

}  // namespace quillmere
