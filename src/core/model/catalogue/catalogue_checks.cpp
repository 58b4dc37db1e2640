#include "core/model/catalogue/catalogue_checks.hpp"

#include <set>
#include <string>
#include <string_view>

#include "core/model/catalogue/catalogue.hpp"
#include "core/model/text/regex.hpp"

namespace quillmere {
namespace {

std::string indexed(std::string_view list, std::size_t index) {
    return std::string(list) + "[" + std::to_string(index) + "]";
}

std::string inQuotes(std::string_view text) {
    std::string quoted;
    quoted.reserve(text.size() + 2);
    quoted.push_back('"');
    quoted.append(text);
    quoted.push_back('"');
    return quoted;
}

// Why an id of a vendor or product cannot round-trip through a stored reference, if it cannot.
std::optional<std::string> referenceIDProblem(std::string_view what, std::string_view id) {
    if (id.empty()) return std::string(what) + " id is empty.";
    if (id.find('/') != std::string_view::npos) return std::string(what) + " id " + inQuotes(id) + " contains \"/\".";
    return std::nullopt;
}

}  // namespace

std::optional<json::DecodeError> catalogueProblem(const Catalogue& catalogue) {
    for (std::size_t v = 0; v < catalogue.vendors.size(); ++v) {
        const auto& vendor = catalogue.vendors[v];
        const auto path = indexed("vendors", v);
        if (auto problem = referenceIDProblem("Vendor", vendor.id)) return json::DecodeError{path + ".id", *problem};
        if (vendor.id.starts_with(ServiceRef::technologyPrefix))
            return json::DecodeError{path + ".id", "Vendor id " + inQuotes(vendor.id) + " begins with " +
                                                       inQuotes(ServiceRef::technologyPrefix) + "."};
        if (!vendor.products) continue;
        for (std::size_t p = 0; p < vendor.products->size(); ++p) {
            if (auto problem = referenceIDProblem("Product", (*vendor.products)[p].id))
                return json::DecodeError{path + "." + indexed("products", p) + ".id", *problem};
        }
    }
    for (std::size_t t = 0; t < catalogue.technologies.size(); ++t) {
        const auto& id = catalogue.technologies[t].id;
        if (id.find('/') != std::string::npos)
            return json::DecodeError{indexed("technologies", t) + ".id",
                                     "Technology id " + inQuotes(id) + " contains \"/\"."};
    }
    std::set<std::string_view> runtimeIDs;
    for (std::size_t r = 0; r < catalogue.runtimes.size(); ++r) {
        const auto& id = catalogue.runtimes[r].id;
        if (!runtimeIDs.insert(id).second)
            return json::DecodeError{indexed("runtimes", r) + ".id", "Runtime id " + inQuotes(id) + " repeats."};
    }
    if (auto compiled = text::Regex::compile(catalogue.modelPattern); !compiled)
        return json::DecodeError{"modelPattern", "modelPattern does not compile: " + compiled.error()};
    return std::nullopt;
}

}  // namespace quillmere
