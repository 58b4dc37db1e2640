#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/model/coding/json.hpp"
#include "core/model/service_ref.hpp"
#include "core/model/stack/reliance.hpp"

namespace quillmere {

// One outside service that one app uses.
struct UsedService {
    ServiceRef service;
    // Provider regions the app runs in on this service, as incident locations name them.
    std::vector<std::string> regions;
    // What the service does for the app, in a few words.
    std::optional<std::string> feature;
    Reliance reliance = Reliance::degrades;
    // Found only in the app's domain records, not in its repository.
    bool dnsOnly = false;

    friend bool operator==(const UsedService&, const UsedService&) = default;
};

void decodeValue(const json::Node& node, UsedService& out);
json::Json encodeValue(const UsedService& used);

}  // namespace quillmere

template <>
struct std::hash<quillmere::UsedService> {
    std::size_t operator()(const quillmere::UsedService& used) const noexcept;
};
