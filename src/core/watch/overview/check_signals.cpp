#include "core/watch/overview/check_signals.hpp"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <optional>

#include "core/fetch/http/http_url.hpp"
#include "core/model/saturating.hpp"
#include "core/model/service_check_key.hpp"

namespace quillmere::CheckSignals {
namespace {

using Results = std::vector<CheckResult>;
using Run = std::vector<CheckResult>::const_iterator;

constexpr std::chrono::seconds runGap{1800};

long long checksIn(Run first, Run last) {
    std::int64_t total = 0;
    for (auto it = first; it != last; ++it) total = saturatingAdd(total, it->count.value_or(1));
    return total;
}

bool continuesRun(const CheckResult& runStart, const CheckResult& previous, const CheckResult& next) {
    return next.ok == runStart.ok && timeBetween(previous.at, next.start()) < runGap;
}

SideSignal serviceSignal(const ServiceCheckKey& key, std::string_view name, Run first, Run last) {
    SideSignal signal;
    signal.app = key.app;
    signal.service = key.service;
    signal.from = first->start();
    signal.to = std::prev(last)->at;
    if (first->ok) {
        signal.outcome = SideSignal::Outcome::passed;
        signal.detail = "Quillmere's own checks of " + std::string(name) + " passed then";
    } else {
        signal.outcome = SideSignal::Outcome::failed;
        signal.detail = "Quillmere's own check of " + std::string(name) + " failed " + times(checksIn(first, last));
    }
    return signal;
}

bool hasAppNamed(const std::vector<WatchedApp>& apps, std::string_view name) {
    return std::any_of(apps.begin(), apps.end(), [name](const WatchedApp& app) { return app.name == name; });
}

}  // namespace

std::vector<SideSignal> signals(const std::vector<WatchedApp>& apps, const CheckHistory& checks,
                                const Catalogue& catalogue) {
    auto found = serviceSignals(apps, checks, catalogue);
    auto endpoints = endpointSignals(apps, checks);
    found.insert(found.end(), std::make_move_iterator(endpoints.begin()), std::make_move_iterator(endpoints.end()));
    return found;
}

std::vector<SideSignal> serviceSignals(const std::vector<WatchedApp>& apps, const CheckHistory& checks,
                                       const Catalogue& catalogue) {
    std::vector<SideSignal> found;
    for (const auto& [text, results] : checks) {
        const auto key = readServiceCheckKey(text);
        if (!key || results.empty() || !hasAppNamed(apps, key->app)) continue;
        const std::string name = catalogue.name(key->service);
        auto runStart = results.begin();
        for (auto it = std::next(results.begin()); it != results.end(); ++it) {
            if (continuesRun(*runStart, *std::prev(it), *it)) continue;
            found.push_back(serviceSignal(*key, name, runStart, it));
            runStart = it;
        }
        found.push_back(serviceSignal(*key, name, runStart, results.end()));
    }
    return found;
}

std::vector<SideSignal> endpointSignals(const std::vector<WatchedApp>& apps, const CheckHistory& checks) {
    std::vector<SideSignal> found;
    for (const auto& app : apps) {
        for (const auto& endpoint : app.endpoints) {
            const auto stored = checks.find(endpoint);
            if (stored == checks.end()) continue;
            const Results& results = stored->second;
            auto it = results.begin();
            while (it != results.end()) {
                const auto failed = std::find_if(it, results.end(), [](const CheckResult& r) { return !r.ok; });
                if (failed == results.end()) break;
                // Failures apart by a time nothing was checked in (the program was not running) are runs of their
                // own: nothing says the endpoint kept failing between them.
                auto end = std::next(failed);
                while (end != results.end() && continuesRun(*failed, *std::prev(end), *end)) ++end;
                SideSignal signal;
                signal.app = app.name;
                signal.outcome = SideSignal::Outcome::failed;
                signal.from = failed->start();
                signal.to = std::prev(end)->at;
                signal.detail = "Your " + endpointLabel(endpoint) + " check failed " + times(checksIn(failed, end));
                found.push_back(std::move(signal));
                it = end;
            }
        }
    }
    return found;
}

std::string endpointLabel(std::string_view endpoint) {
    const auto location = urlLocation(endpoint);
    if (!location) return std::string(endpoint);
    if (!location->path.empty() && location->path != "/") return location->path;
    if (!location->host.empty()) return location->host;
    return std::string(endpoint);
}

std::string times(long long count) { return count == 1 ? "once" : std::to_string(count) + " times"; }

}  // namespace quillmere::CheckSignals
