#pragma once

// The watched world the engine's benchmarks share: 75 vendors, each with a hosted status page and an SDK release
// feed (150 sources), 10 apps using 12 of them each with their SDK packages, and 90 days of their history.

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/watch/engine/watcher.hpp"

namespace quillmere::bench_world {

inline constexpr int vendorCount = 75;
inline constexpr int appCount = 10;
inline constexpr int vendorsPerApp = 12;

inline const Date now = *civilDate(2026, 3, 2, 12);

class NoCertificates final : public CertificateReading {
public:
    std::optional<CertificateAnswer> certificate(const std::string&) override { return std::nullopt; }
};

inline std::string vendorID(int index) { return "vendor-" + std::to_string(index); }

inline Catalogue catalogue() {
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

inline std::vector<WatchedApp> apps() {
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

inline constexpr int historyDays = 90;

inline Date hoursAgo(int hours) { return movedBy(now, -std::chrono::hours{hours}); }

// The state after 90 days of watching: per vendor an incident and an SDK release every 3 days (every fifth
// release with a breaking line).
inline WatchState history() {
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

}  // namespace quillmere::bench_world
