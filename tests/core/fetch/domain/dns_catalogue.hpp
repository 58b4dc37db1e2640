#pragma once

// Small catalogues of vendors and products with DNS patterns, for the domain reader's tests.

#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/model/catalogue/catalogue.hpp"

namespace quillmere::test_support {

// DNS patterns from (record type, pattern) pairs: {{"a", "76.76.21."}, {"ns", "awsdns"}}. No pairs give patterns
// that are present but empty.
inline DNSDetect dnsPatterns(std::initializer_list<std::pair<std::string, std::string>> pairs) {
    DNSDetect patterns;
    for (const auto& [type, pattern] : pairs) {
        auto& list = type == "ns" ? patterns.ns
                     : type == "cname" ? patterns.cname
                     : type == "a" ? patterns.a
                     : type == "mx" ? patterns.mx
                                    : patterns.spf;
        if (!list) list.emplace();
        list->push_back(pattern);
    }
    return patterns;
}

inline Product dnsProduct(std::string id, std::optional<DNSDetect> dns) {
    Product product;
    product.id = std::move(id);
    product.detect.dns = std::move(dns);
    return product;
}

inline Vendor dnsVendor(std::string id, std::optional<DNSDetect> dns, std::vector<Product> products = {}) {
    Vendor vendor;
    vendor.id = std::move(id);
    vendor.detect.dns = std::move(dns);
    if (!products.empty()) vendor.products = std::move(products);
    return vendor;
}

inline Catalogue dnsCatalogue(std::vector<Vendor> vendors) {
    Catalogue catalogue;
    catalogue.vendors = std::move(vendors);
    return catalogue;
}

}  // namespace quillmere::test_support
