#include "core/stack/search/anchors.hpp"

#include <algorithm>
#include <variant>

#include "core/model/text/unicode.hpp"

namespace quillmere {
namespace {

void addTerms(const Detect& detect, std::vector<std::string>& terms) {
    for (const auto* list : {&detect.packages, &detect.hosts, &detect.models, &detect.swift, &detect.pypi}) {
        if (*list) terms.insert(terms.end(), (*list)->begin(), (*list)->end());
    }
}

}  // namespace

std::vector<std::string> Anchors::forService(const ServiceRef& service, const Catalogue& catalogue) {
    const auto vendorID = service.vendorID();
    if (!vendorID) return {};
    const Vendor* vendor = catalogue.vendor(*vendorID);
    if (vendor == nullptr) return {};

    std::vector<std::string> terms;
    addTerms(vendor->detect, terms);
    if (const auto* product = std::get_if<ServiceRef::Product>(&service.value); product && vendor->products) {
        const auto& products = *vendor->products;
        const auto found = std::find_if(products.begin(), products.end(),
                                        [&](const Product& candidate) { return candidate.id == product->id; });
        if (found != products.end()) addTerms(found->detect, terms);
    }
    if (vendor->sdks) {
        for (const auto& sdk : *vendor->sdks) terms.push_back(sdk.name);
    }

    std::erase_if(terms, [](const std::string& term) { return text::graphemeCount(term) <= 3; });
    std::sort(terms.begin(), terms.end());
    terms.erase(std::unique(terms.begin(), terms.end()), terms.end());
    return terms;
}

}  // namespace quillmere
