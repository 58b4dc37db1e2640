#include "core/watch/plan/watch_plan.hpp"

#include <algorithm>
#include <set>
#include <string>
#include <unordered_set>

#include "core/model/text/unicode.hpp"

namespace quillmere::WatchPlan {
namespace {

// The plan being built: each address is added once, and the first entry for it stays.
class Planner {
public:
    Planner(const Catalogue& catalogue, std::string_view codeHost) : catalogue_(catalogue), codeHost_(codeHost) {}

    void add(const std::string& url, SourceRole role, double poll) {
        if (planned_.insert(url).second) sources_.push_back(WatchedSource{url, std::move(role), poll});
    }

    void addApp(const WatchedApp& app) {
        std::vector<ServiceRef> refs;
        for (const auto& used : app.stack.services) refs.push_back(used.service);
        for (const auto& vendorID : usedVendors(refs)) {
            if (const Vendor* vendor = catalogue_.vendor(vendorID)) addVendor(*vendor, app, refs);
        }
        for (const auto& model : app.stack.models) addRetirements(model);
        for (const auto& runtimeID : distinctRuntimes(app)) addRuntime(runtimeID);
        if (app.shipsToAppStore()) addReader("apple-upcoming-requirements");
    }

    std::vector<WatchedSource> take() { return std::move(sources_); }

private:
    static std::set<std::string> usedVendors(const std::vector<ServiceRef>& refs) {
        std::set<std::string> ids;
        for (const auto& ref : refs) {
            if (auto id = ref.vendorID()) ids.insert(std::move(*id));
        }
        return ids;
    }

    static std::set<std::string> distinctRuntimes(const WatchedApp& app) {
        std::set<std::string> ids;
        for (const auto& use : app.stack.runtimes) ids.insert(use.runtime);
        return ids;
    }

    static bool onlyInDNS(const WatchedApp& app, const std::string& vendorID) {
        const auto uses = app.stack.uses(vendorID);
        return std::all_of(uses.begin(), uses.end(), [](const UsedService& used) { return used.dnsOnly; });
    }

    static bool contains(const std::vector<ServiceRef>& refs, const ServiceRef& ref) {
        return std::find(refs.begin(), refs.end(), ref) != refs.end();
    }

    void addVendor(const Vendor& vendor, const WatchedApp& app, const std::vector<ServiceRef>& refs) {
        const auto poll = static_cast<double>(vendor.status.poll);
        add(vendor.status.url, SourceRole::status(vendor.id), poll);
        if (vendor.status.history) add(*vendor.status.history, SourceRole::history(vendor.id), poll);
        if (onlyInDNS(app, vendor.id)) return;

        if (vendor.changelog && vendorChangelogApplies(vendor, refs)) {
            addFeed(*vendor.changelog, ServiceRef::vendor(vendor.id));
        }
        if (vendor.deprecations) addFeed(*vendor.deprecations, ServiceRef::vendor(vendor.id));
        static const std::vector<Product> noProducts;
        const auto& products = vendor.products ? *vendor.products : noProducts;
        for (const auto& product : products) {
            const auto ref = ServiceRef::product(vendor.id, product.id);
            if (product.changelog && contains(refs, ref)) addFeed(*product.changelog, ref);
        }
        addSDKs(vendor.id, vendor.sdks, app);
        for (const auto& product : products) addSDKs(vendor.id, product.sdks, app);
    }

    // A changelog or deprecations feed of a vendor or product.
    void addFeed(const FeedSource& feed, const ServiceRef& service) {
        if (feed.kind == "page" && feed.reader) {
            const ReaderSpec* reader = catalogue_.reader(*feed.reader);
            add(feed.url, SourceRole::reader(*feed.reader), reader ? static_cast<double>(reader->poll) : dailyPoll);
            return;
        }
        add(feed.url, SourceRole::changelog(service), feed.poll ? static_cast<double>(*feed.poll) : changelogPoll);
    }

    void addSDKs(const std::string& vendorID, const std::optional<std::vector<SDK>>& sdks, const WatchedApp& app) {
        if (!sdks) return;
        for (const auto& sdk : *sdks) {
            const std::string name = text::lowercase(sdk.name);
            const auto& packages = app.stack.packages;
            const bool used = std::any_of(packages.begin(), packages.end(), [&](const PackageUse& package) {
                return package.ecosystem == sdk.eco && text::lowercase(package.name) == name;
            });
            if (used) add(sdk.releasesFeed(codeHost_), SourceRole::sdk(vendorID, sdk.eco + ":" + sdk.name), releasesPoll);
        }
    }

    void addRetirements(const std::string& model) {
        const auto& families = catalogue_.modelFamilies;
        const auto family = std::find_if(families.begin(), families.end(), [&](const ModelFamily& candidate) {
            return model.starts_with(candidate.prefix);
        });
        if (family != families.end()) addReader(family->retirements);
    }

    void addRuntime(const std::string& runtimeID) {
        const auto& runtimes = catalogue_.runtimes;
        const auto runtime = std::find_if(runtimes.begin(), runtimes.end(),
                                          [&](const Runtime& candidate) { return candidate.id == runtimeID; });
        if (runtime == runtimes.end()) return;
        if (runtime->source.url) add(*runtime->source.url, SourceRole::lifecycle(runtimeID), dailyPoll);
        if (runtime->source.reader) addReader(*runtime->source.reader);
    }

    // A page reader polled at its own address, when the catalogue has it.
    void addReader(const std::string& id) {
        if (const ReaderSpec* reader = catalogue_.reader(id)) {
            add(reader->url, SourceRole::reader(reader->id), static_cast<double>(reader->poll));
        }
    }

    const Catalogue& catalogue_;
    std::string_view codeHost_;
    std::unordered_set<std::string> planned_;
    std::vector<WatchedSource> sources_;
};

}  // namespace

std::vector<WatchedSource> sources(const std::vector<WatchedApp>& apps, const Catalogue& catalogue,
                                   std::string_view codeHost) {
    Planner planner(catalogue, codeHost);
    for (const auto& app : apps) planner.addApp(app);
    return planner.take();
}

bool vendorChangelogApplies(const Vendor& vendor, const std::vector<ServiceRef>& used) {
    if (std::find(used.begin(), used.end(), ServiceRef::vendor(vendor.id)) != used.end()) return true;
    if (!vendor.products) return true;
    return std::none_of(vendor.products->begin(), vendor.products->end(), [&](const Product& product) {
        return product.changelog &&
               std::find(used.begin(), used.end(), ServiceRef::product(vendor.id, product.id)) != used.end();
    });
}

}  // namespace quillmere::WatchPlan
