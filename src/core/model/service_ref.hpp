#pragma once

#include <compare>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "core/model/coding/json.hpp"

namespace quillmere {

// What an app can depend on: a vendor, one product of a vendor, or a technology.
// Outside memory it is always one string:
//   vendor "stripe"                     -> "stripe"
//   product "stripe", "checkout"        -> "stripe/checkout"
//   technology "queue"                  -> "technology:queue"
struct ServiceRef {
    struct Vendor {
        std::string id;
        friend bool operator==(const Vendor&, const Vendor&) = default;
    };
    struct Product {
        std::string vendor;
        std::string id;
        friend bool operator==(const Product&, const Product&) = default;
    };
    struct Technology {
        std::string id;
        friend bool operator==(const Technology&, const Technology&) = default;
    };

    std::variant<Vendor, Product, Technology> value;

    // What begins the string form of a technology.
    static constexpr std::string_view technologyPrefix = "technology:";

    static ServiceRef vendor(std::string id) { return {Vendor{std::move(id)}}; }
    static ServiceRef product(std::string vendor, std::string id) { return {Product{std::move(vendor), std::move(id)}}; }
    static ServiceRef technology(std::string id) { return {Technology{std::move(id)}}; }

    // Reads a string form. "technology:" (case-sensitive) takes the whole rest as the id; otherwise
    // the text is split at "/" with empty pieces dropped: one piece is a vendor, two a product,
    // none or more than two no value. "/stripe/checkout/" reads as "stripe/checkout".
    static std::optional<ServiceRef> parse(std::string_view text);

    // The string form.
    std::string description() const;
    // The vendor id of a vendor or product reference; none for a technology.
    std::optional<std::string> vendorID() const;

    bool isVendor() const { return std::holds_alternative<Vendor>(value); }
    bool isProduct() const { return std::holds_alternative<Product>(value); }
    bool isTechnology() const { return std::holds_alternative<Technology>(value); }

    // Same case and equal ids.
    friend bool operator==(const ServiceRef&, const ServiceRef&) = default;
    // Ordered by string form alone.
    friend std::strong_ordering operator<=>(const ServiceRef& left, const ServiceRef& right) {
        return left.description() <=> right.description();
    }
};

// Coded as its string form; a string that does not parse fails with "bad service " + the string.
void decodeValue(const json::Node& node, ServiceRef& out);
json::Json encodeValue(const ServiceRef& ref);

}  // namespace quillmere

template <>
struct std::hash<quillmere::ServiceRef> {
    std::size_t operator()(const quillmere::ServiceRef& ref) const noexcept;
};
