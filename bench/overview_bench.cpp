// The overview is rebuilt after every pass and whenever the screens' range changes. This builds it for 10 apps
// over a watch state holding 90 days of incidents and releases of 150 sources (75 vendors, each with a status
// page and a release feed), with the code search the watch pass uses.

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "core/fetch/http/offline_client.hpp"
#include "core/watch/engine/watcher.hpp"

namespace {

using namespace quillmere;

constexpr int vendorCount = 75;
constexpr int appCount = 10;
constexpr int vendorsPerApp = 12;
constexpr int historyDays = 90;

const Date now = *civilDate(2026, 3, 2, 12);

class NoCertificates final : public CertificateReading {
public:
    std::optional<CertificateAnswer> certificate(const std::string&) override { return std::nullopt; }
};

std::string vendorID(int index) { return "vendor-" + std::to_string(index); }

Catalogue catalogue() {
    Catalogue made;
    for (int v = 0; v < vendorCount; ++v) {
        Vendor vendor;
        vendor.id = vendorID(v);
        vendor.name = "Vendor " + std::to_string(v);
        vendor.category = v % 5 == 0 ? "code" : "hosting";
        vendor.status = StatusSource{"statuspage", "https://status." + vendor.id + ".example/api/v2/summary.json",
                                     std::nullopt, std::nullopt, 300, std::nullopt, std::nullopt};
        vendor.sdks = std::vector<SDK>{{"npm", vendor.id + "-sdk", vendor.id + "/" + vendor.id + "-node"}};
        vendor.detect.packages = std::vector<std::string>{vendor.id + "-sdk"};
        made.vendors.push_back(std::move(vendor));
    }
    return made;
}

Date hoursAgo(int hours) { return movedBy(now, -std::chrono::hours{hours}); }

WatchState state() {
    WatchState made;
    for (int v = 0; v < vendorCount; ++v) {
        std::vector<ChangeEntry> releases;
        for (int day = 0; day < historyDays; day += 3) {
            Incident incident;
            incident.id = vendorID(v) + ":" + std::to_string(day);
            incident.vendor = vendorID(v);
            incident.title = "Elevated error rates on the API";
            incident.impact = Impact::minor;
            incident.started = hoursAgo(day * 24 + 5);
            if (day > 0) incident.resolved = hoursAgo(day * 24 + 3);
            incident.updated = incident.resolved.value_or(hoursAgo(day * 24 + 4));
            incident.components = {"API", "Dashboard"};
            made.incidents.emplace(incident.id, incident);

            const int minor = (historyDays - day) / 3;
            const std::string version = "4." + std::to_string(minor) + ".0";
            const std::string notes =
                minor % 5 == 0 ? "<ul><li>\u26A0\uFE0F Removed <code>client.legacyCall" + std::to_string(minor) +
                                     "()</code>; use <code>client.call()</code>.</li></ul>"
                               : "<p>Bug fixes and performance improvements.</p>";
            releases.push_back(ChangeEntry{"npm:" + vendorID(v) + "-sdk:v" + version, ServiceRef::vendor(vendorID(v)),
                                           "npm:" + vendorID(v) + "-sdk", version, vendorID(v) + "-sdk v" + version,
                                           hoursAgo(day * 24 + 1), std::nullopt, notes});
        }
        made.changes["https://github.com/" + vendorID(v) + "/" + vendorID(v) + "-node/releases.atom"] =
            std::move(releases);
    }
    return made;
}

std::vector<WatchedApp> apps() {
    std::vector<WatchedApp> made;
    for (int a = 0; a < appCount; ++a) {
        WatchedApp app;
        app.id = "app-" + std::to_string(a);
        app.name = "App " + std::to_string(a);
        for (int k = 0; k < vendorsPerApp; ++k) {
            const std::string id = vendorID((a * 7 + k) % vendorCount);
            app.stack.services.push_back(UsedService{ServiceRef::vendor(id), {}, std::nullopt, Reliance::degrades, false});
            app.stack.packages.push_back(PackageUse{"npm", id + "-sdk", "^4.20.0", std::nullopt, "package.json"});
        }
        made.push_back(std::move(app));
    }
    return made;
}

void OverviewOfTenApps(benchmark::State& bench) {
    const Watcher watcher(std::make_shared<const Catalogue>(catalogue()), std::make_shared<OfflineClient>(),
                          std::make_shared<NoCertificates>(), Calendar::utc(), [] { return now; }, state(), {}, {},
                          historyDays);
    const auto watched = apps();
    const int days = static_cast<int>(bench.range(0));
    std::size_t items = 0;
    for (auto _ : bench) {
        const auto overview = watcher.overview(watched, {}, now, days, Calendar::utc());
        items = overview.items.size();
        benchmark::DoNotOptimize(items);
    }
    bench.counters["items"] = static_cast<double>(items);
}
BENCHMARK(OverviewOfTenApps)->Arg(8)->Arg(90)->Unit(benchmark::kMillisecond);

}  // namespace
