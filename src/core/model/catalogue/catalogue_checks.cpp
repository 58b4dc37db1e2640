#include "core/model/catalogue/catalogue_checks.hpp"

#include <algorithm>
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

bool has(const std::vector<std::string_view>& names, std::string_view name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// The problem of a page reader id no reader has, at `path`.
std::optional<json::DecodeError> unknownPageReader(const ReaderNames& readers, std::string_view id, std::string path) {
    if (has(readers.pageReaders, id)) return std::nullopt;
    return json::DecodeError{std::move(path), "No page reader " + inQuotes(id) + "."};
}

std::optional<json::DecodeError> unknownFeedReader(const ReaderNames& readers, const std::optional<FeedSource>& source,
                                                   const std::string& path) {
    if (!source || source->kind != "page" || !source->reader) return std::nullopt;
    return unknownPageReader(readers, *source->reader, path + ".reader");
}

std::optional<json::DecodeError> unknownRuntimeReader(const ReaderNames& readers, const Runtime::Source* source,
                                                      const std::string& path) {
    if (source == nullptr || !source->reader) return std::nullopt;
    return unknownPageReader(readers, *source->reader, path + ".reader");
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

std::optional<json::DecodeError> unreadableSource(const Catalogue& catalogue, const ReaderNames& readers) {
    for (std::size_t v = 0; v < catalogue.vendors.size(); ++v) {
        const auto& vendor = catalogue.vendors[v];
        const auto path = indexed("vendors", v);
        if (!has(readers.statusKinds, vendor.status.kind))
            return json::DecodeError{path + ".status.kind", "No status reader for kind " + inQuotes(vendor.status.kind) + "."};
        if (auto problem = unknownFeedReader(readers, vendor.changelog, path + ".changelog")) return problem;
        if (auto problem = unknownFeedReader(readers, vendor.deprecations, path + ".deprecations")) return problem;
        if (!vendor.products) continue;
        for (std::size_t p = 0; p < vendor.products->size(); ++p) {
            const auto productPath = path + "." + indexed("products", p) + ".changelog";
            if (auto problem = unknownFeedReader(readers, (*vendor.products)[p].changelog, productPath)) return problem;
        }
    }
    for (std::size_t f = 0; f < catalogue.modelFamilies.size(); ++f) {
        const auto path = indexed("modelFamilies", f) + ".retirements";
        if (auto problem = unknownPageReader(readers, catalogue.modelFamilies[f].retirements, path)) return problem;
    }
    for (std::size_t r = 0; r < catalogue.runtimes.size(); ++r) {
        const auto& runtime = catalogue.runtimes[r];
        const auto path = indexed("runtimes", r);
        if (auto problem = unknownRuntimeReader(readers, &runtime.source, path + ".source")) return problem;
        if (auto problem = unknownRuntimeReader(readers, runtime.fallback ? &*runtime.fallback : nullptr, path + ".fallback")) return problem;
    }
    for (std::size_t r = 0; r < catalogue.readers.size(); ++r) {
        if (auto problem = unknownPageReader(readers, catalogue.readers[r].id, indexed("readers", r) + ".id")) return problem;
    }
    return std::nullopt;
}

}  // namespace quillmere
