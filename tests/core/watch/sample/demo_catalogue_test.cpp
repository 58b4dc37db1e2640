// The sample data set stands in for what the watch engine would have stored after watching the sample
// apps' services, so its keys and ids must be the ones the engine makes from the shipped catalogue: a
// record filed under another key would never reach the screens.

#include <algorithm>
#include <cctype>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include <gtest/gtest.h>

#include "core/model/catalogue/catalogue.hpp"
#include "core/watch/sample/demo.hpp"

namespace quillmere {
namespace {

// Casts each character to unsigned char before std::tolower, which is undefined for negative
// values other than EOF. The tests use this to build app ids and to compare SDK names without
// regard to case.
std::string lowercase(std::string text) {
    std::ranges::transform(text, text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Every status-page component name the catalogue knows for a vendor and its products.
std::set<std::string> componentNames(const Vendor& vendor) {
    std::set<std::string> names;
    // Both lists are optional. value_or below lets a vendor with no products add only its own
    // names, and the set drops names that several products share.
    if (vendor.statusMatch) names.insert(vendor.statusMatch->begin(), vendor.statusMatch->end());
    for (const auto& product : vendor.products.value_or(std::vector<Product>{})) {
        names.insert(product.statusMatch.begin(), product.statusMatch.end());
    }
    return names;
}

TEST(DemoWithBuiltInCatalogue, AppsUseOnlyWhatTheCatalogueKnows) {
    const auto& catalogue = Catalogue::bundled();
    for (const auto& app : Demo::snapshot().apps) {
        SCOPED_TRACE(app.name);
        // The id comes from the name up to its first space: "Wrenmoor Photo" gives
        // "demo-wrenmoor". A one-word name has no space, so find returns npos, substr keeps the
        // whole name, and "Brambleton" gives "demo-brambleton".
        EXPECT_EQ(app.id, "demo-" + lowercase(app.name.substr(0, app.name.find(' '))));
        for (const auto& used : app.stack.services) {
            SCOPED_TRACE(used.service.description());
            EXPECT_FALSE(used.dnsOnly);
            // This ASSERT ends the test at the first service without a vendor id, because the next
            // line dereferences that id.
            ASSERT_TRUE(used.service.vendorID());
            const Vendor* vendor = catalogue.vendor(*used.service.vendorID());
            ASSERT_NE(vendor, nullptr);
            // Only product references are checked against the vendor's product list; a bare vendor
            // reference needs just the lookup above.
            if (const auto* product = std::get_if<ServiceRef::Product>(&used.service.value)) {
                const auto products = vendor->products.value_or(std::vector<Product>{});
                EXPECT_TRUE(std::ranges::any_of(products, [&](const Product& p) { return p.id == product->id; }));
            }
        }
        for (const auto& runtime : app.stack.runtimes) {
            EXPECT_TRUE(std::ranges::any_of(catalogue.runtimes, [&](const Runtime& r) { return r.id == runtime.runtime; }))
                << runtime.runtime;
        }
    }
}

TEST(DemoWithBuiltInCatalogue, StatusesAndIncidentsAreFiledUnderTheEnginesKeys) {
    const auto& catalogue = Catalogue::bundled();
    const auto demo = Demo::snapshot();

    std::set<std::string> usedVendors;
    for (const auto& app : demo.apps) {
        // Collects the vendor of every service that any app uses. The status keys must equal this
        // set exactly: no status for an unused vendor, and none missing for a used one.
        for (const auto& used : app.stack.services) usedVendors.insert(used.service.vendorID().value_or(""));
    }
    std::set<std::string> statusKeys;
    for (const auto& [vendor, status] : demo.state.statuses) {
        statusKeys.insert(vendor);
        // The map key and the status's own vendor field must agree.
        EXPECT_EQ(status.vendor, vendor);
    }
    EXPECT_EQ(statusKeys, usedVendors);

    for (const auto& [key, incident] : demo.state.incidents) {
        SCOPED_TRACE(key);
        EXPECT_EQ(incident.id, key);
        // Incident keys take the form "vendor:id", for example "github:f1vvv30224wd" under vendor
        // "github".
        EXPECT_TRUE(key.starts_with(incident.vendor + ":"));
        EXPECT_TRUE(usedVendors.contains(incident.vendor));
        const Vendor* vendor = catalogue.vendor(incident.vendor);
        ASSERT_NE(vendor, nullptr);
        const auto known = componentNames(*vendor);
        // Each affected component must be a name the catalogue matches for that vendor or one of
        // its products.
        for (const auto& component : incident.components) EXPECT_TRUE(known.contains(component)) << component;
        ASSERT_TRUE(incident.url);
        EXPECT_TRUE(incident.url->starts_with("https://")) << *incident.url;
    }

    for (const auto& signal : demo.observations) {
        SCOPED_TRACE(signal.detail);
        // The projection compares signal.app with each app's name. An observation therefore has to
        // name an app exactly and point at a service that app uses, compared with ServiceRef
        // equality.
        const auto app = std::ranges::find(demo.apps, signal.app, &WatchedApp::name);
        ASSERT_NE(app, demo.apps.end());
        ASSERT_TRUE(signal.service);
        EXPECT_TRUE(std::ranges::any_of(app->stack.services,
                                        [&](const UsedService& used) { return used.service == *signal.service; }));
    }
}

TEST(DemoWithBuiltInCatalogue, ReleasesRetirementsAndLifecyclesAreFiledUnderTheEnginesKeys) {
    const auto& catalogue = Catalogue::bundled();
    const auto demo = Demo::snapshot();
    // The test assumes the first sample app is the one carrying exactly one package; the size
    // ASSERT stops it if that changes.
    const auto& brambleton = demo.apps.front();
    ASSERT_EQ(brambleton.stack.packages.size(), 1u);
    const auto& package = brambleton.stack.packages.front();

    // The release feed of the catalogue's SDK that the app's package is.
    const Vendor* stripe = catalogue.vendor("stripe");
    ASSERT_NE(stripe, nullptr);
    const auto sdks = stripe->sdks.value_or(std::vector<SDK>{});
    const auto sdk = std::ranges::find_if(sdks, [&](const SDK& s) {
        // The SDK must match the package on ecosystem and on name ignoring case.
        return s.eco == package.ecosystem && lowercase(s.name) == lowercase(package.name);
    });
    ASSERT_NE(sdk, sdks.end());
    ASSERT_EQ(demo.state.changes.size(), 1u);
    // The only change list must be keyed by that SDK's release feed.
    EXPECT_EQ(demo.state.changes.begin()->first, sdk->releasesFeed());
    for (const auto& release : demo.state.changes.begin()->second) {
        SCOPED_TRACE(release.id);
        EXPECT_EQ(release.service, ServiceRef::vendor("stripe"));
        // Each release's package reads "eco:name", its id extends that with a colon, and its title
        // reads "name v<version>", so version must be set.
        EXPECT_EQ(release.package, sdk->eco + ":" + sdk->name);
        EXPECT_TRUE(release.id.starts_with(*release.package + ":"));
        EXPECT_EQ(release.title, sdk->name + " v" + *release.version);
        EXPECT_FALSE(release.isPrerelease());
    }

    // Each retirement list sits under the reader that the first model family matching a sample model names.
    std::set<std::string> retirementReaders;
    for (const auto& app : demo.apps) {
        for (const auto& model : app.stack.models) {
            // The first family whose prefix begins the model wins, so the order of
            // catalogue.modelFamilies decides which retirements reader applies when prefixes
            // overlap.
            const auto family = std::ranges::find_if(
                catalogue.modelFamilies, [&](const ModelFamily& f) { return model.starts_with(f.prefix); });
            ASSERT_NE(family, catalogue.modelFamilies.end()) << model;
            ASSERT_NE(catalogue.reader(family->retirements), nullptr) << family->retirements;
            retirementReaders.insert(family->retirements);
        }
    }
    for (const auto& [reader, rows] : demo.state.retirements) {
        // Retirement keys need only be a subset of the readers found; a reader with no rows stored
        // is allowed.
        EXPECT_TRUE(retirementReaders.contains(reader)) << reader;
    }

    for (const auto& [runtime, cycles] : demo.state.lifecycles) {
        // Each lifecycle must belong to a catalogue runtime that at least one sample app uses.
        EXPECT_TRUE(std::ranges::any_of(catalogue.runtimes, [&](const Runtime& r) { return r.id == runtime; }));
        EXPECT_TRUE(std::ranges::any_of(demo.apps, [&](const WatchedApp& app) {
            return std::ranges::any_of(app.stack.runtimes, [&](const RuntimeUse& use) { return use.runtime == runtime; });
        })) << runtime;
    }
}

}  // namespace
}  // namespace quillmere
