#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "core/model/coding/fields.hpp"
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

    static constexpr auto fields = std::tuple{
        json::field("service", &UsedService::service),
        json::field("regions", &UsedService::regions),
        json::field("feature", &UsedService::feature),
        json::field("reliance", &UsedService::reliance),
        json::field("dnsOnly", &UsedService::dnsOnly),
    };

    friend bool operator==(const UsedService&, const UsedService&) = default;
};

}  // namespace quillmere

template <>
struct std::hash<quillmere::UsedService> : quillmere::FieldsHash<quillmere::UsedService> {};
