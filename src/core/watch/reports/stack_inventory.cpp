/*
 * Writes the stack inventory as Markdown. inventory writes a title, then one appSection per app in
 * the given order. A section is a heading, then a table with one row per service sorted by
 * catalogue display name, then a line of runtimes when the app declares any. Each row's last cell
 * lists the versions of the vendor's SDKs that the app declares as packages, followed by the app's
 * models of that vendor's families.
 */
#include <algorithm>
#include <set>

#include "core/watch/overview/stack_layer.hpp"
#include "core/watch/reports/markdown_text.hpp"
#include "core/watch/reports/reports.hpp"

namespace quillmere::Reports {
namespace {

constexpr std::string_view tableHead = "| Service | Layer | What it does | Version or model |\n|---|---|---|---|\n";

// The separator goes in only once something has been written, so {"a","b"} with ", " gives "a, b"
// and no parts give an empty cell.
std::string joined(const std::vector<std::string>& parts, std::string_view separator) {
    std::string text;
    for (const auto& part : parts) {
        if (!text.empty()) text += separator;
        text += part;
    }
    return text;
}

// A service with no feature reads "From the domain" when dnsOnly is set, and is blank otherwise.
std::string whatItDoes(const UsedService& used) {
    if (used.feature) return *used.feature;
    return used.dnsOnly ? "From the domain" : "";
}

// For each SDK of the vendor, in catalogue order, that the app declares as a package: its name and the version in
// use, or "?" when the package names none.
std::vector<std::string> sdkVersions(const Vendor& vendor, const AppStack& stack) {
    std::vector<std::string> versions;
    for (const auto& sdk : vendor.sdks.value_or(std::vector<SDK>{})) {
        const auto package = std::ranges::find_if(stack.packages, [&sdk](const PackageUse& use) {
            return use.ecosystem == sdk.eco && use.name == sdk.name;
        });
        // Only the first package with the same ecosystem and name counts. An SDK the app does not
        // declare is left out rather than shown with "?".
        if (package != stack.packages.end())
            versions.push_back(literal(sdk.name + " " + package->version().value_or("?")));
    }
    return versions;
}

// The app's model ids that belong to one of the vendor's model families, in the stack's order.
std::vector<std::string> vendorModels(std::string_view vendorID, const AppStack& stack, const Catalogue& catalogue) {
    std::vector<std::string> models;
    for (const auto& model : stack.models) {
        // A model that matches several of the vendor's families is still listed once.
        const bool ofVendor = std::ranges::any_of(catalogue.modelFamilies, [&](const ModelFamily& family) {
            return family.vendor == vendorID && model.starts_with(family.prefix);
        });
        if (ofVendor) models.push_back(literal(model));
    }
    return models;
}

std::string row(const UsedService& used, const std::string& name, const AppStack& stack, const Catalogue& catalogue) {
    std::vector<std::string> inUse;
    // A service with no vendor id gets an empty last cell. A vendor id the catalogue does not know
    // still gets its models, because families are matched by the id alone.
    if (const auto vendorID = used.service.vendorID()) {
        if (const Vendor* vendor = catalogue.vendor(*vendorID)) inUse = sdkVersions(*vendor, stack);
        const auto models = vendorModels(*vendorID, stack, catalogue);
        inUse.insert(inUse.end(), models.begin(), models.end());
    }
    return "| " + literal(name) + " | " + std::string(title(stackLayerOf(used, catalogue))) + " | " +
           literal(whatItDoes(used)) + " | " + joined(inUse, ", ") + " |\n";
}

std::string appSection(const WatchedApp& app, const Catalogue& catalogue) {
    struct Named {
        std::string name;
        const UsedService* used;
    };
    std::vector<Named> services;
    // Names are looked up once, before sorting. The pointers stay valid because app.stack.services
    // is not changed while the section is built.
    for (const auto& used : app.stack.services) services.push_back({catalogue.name(used.service), &used});
    std::ranges::stable_sort(services, {}, &Named::name);

    std::string section = "## " + literal(app.name) + "\n\n" + std::string(tableHead);
    for (const auto& service : services) section += row(*service.used, service.name, app.stack, catalogue);
    if (!app.stack.runtimes.empty()) {
        // The set merges runtime and version pairs declared in several files and orders them by
        // their text.
        std::set<std::string> runtimes;
        for (const auto& use : app.stack.runtimes) runtimes.insert(use.runtime + " " + use.version);
        std::vector<std::string> written;
        for (const auto& runtime : runtimes) written.push_back(literal(runtime));
        section += "\nRuntimes: " + joined(written, ", ") + "\n";
    }
    // The trailing empty line separates this section from the next app's heading.
    return section + "\n";
}

}  // namespace

std::string inventory(const std::vector<WatchedApp>& apps, const Catalogue& catalogue) {
    std::string text = "# Stack inventory\n\n";
    for (const auto& app : apps) text += appSection(app, catalogue);
    return text;
}

}  // namespace quillmere::Reports
