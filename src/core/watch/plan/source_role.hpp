#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <variant>

#include "core/model/coding/variant_cases.hpp"
#include "core/model/service_ref.hpp"

namespace quillmere {

// What a polled source is for, and whom it concerns.
struct SourceRole {
    // A vendor's status source; the vendor's status-source kind picks the reader.
    struct Status {
        std::string vendor;
        friend bool operator==(const Status&, const Status&) = default;
    };
    // A vendor's incident-history feed.
    struct History {
        std::string vendor;
        friend bool operator==(const History&, const History&) = default;
    };
    // The changelog or deprecations feed of a vendor or product.
    struct Changelog {
        ServiceRef service;
        friend bool operator==(const Changelog&, const Changelog&) = default;
    };
    // The release feed of a vendor's SDK package; `package` is the ecosystem, ":" and the name.
    struct Sdk {
        std::string vendor;
        std::string package;
        friend bool operator==(const Sdk&, const Sdk&) = default;
    };
    // A page read by the catalogue's page reader with this id.
    struct Reader {
        std::string id;
        friend bool operator==(const Reader&, const Reader&) = default;
    };
    // A runtime's lifecycle data.
    struct Lifecycle {
        std::string runtime;
        friend bool operator==(const Lifecycle&, const Lifecycle&) = default;
    };

    std::variant<Status, History, Changelog, Sdk, Reader, Lifecycle> value;

    // {"status":{"_0":vendor}}, {"changelog":{"_0":"stripe/checkout"}}, {"sdk":{"_0":vendor,"package":package}}...
    static constexpr auto cases = json::variantCases(
        &SourceRole::value, json::variantCase<Status>("status", json::field("_0", &Status::vendor)),
        json::variantCase<History>("history", json::field("_0", &History::vendor)),
        json::variantCase<Changelog>("changelog", json::field("_0", &Changelog::service)),
        json::variantCase<Sdk>("sdk", json::field("_0", &Sdk::vendor), json::field("package", &Sdk::package)),
        json::variantCase<Reader>("reader", json::field("_0", &Reader::id)),
        json::variantCase<Lifecycle>("lifecycle", json::field("_0", &Lifecycle::runtime)));

    static SourceRole status(std::string vendor) { return {Status{std::move(vendor)}}; }
    static SourceRole history(std::string vendor) { return {History{std::move(vendor)}}; }
    static SourceRole changelog(ServiceRef service) { return {Changelog{std::move(service)}}; }
    static SourceRole sdk(std::string vendor, std::string package) { return {Sdk{std::move(vendor), std::move(package)}}; }
    static SourceRole reader(std::string id) { return {Reader{std::move(id)}}; }
    static SourceRole lifecycle(std::string runtime) { return {Lifecycle{std::move(runtime)}}; }

    // By case first, then by the payload.
    friend bool operator==(const SourceRole&, const SourceRole&) = default;
};

}  // namespace quillmere

template <>
struct std::hash<quillmere::SourceRole> : quillmere::CasesHash<quillmere::SourceRole> {};
