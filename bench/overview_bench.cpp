// The overview is rebuilt after every pass and whenever the screens' range changes. This builds it for 10 apps
// over a watch state holding 90 days of incidents and releases of 150 sources (75 vendors, each with a status
// page and a release feed), with the code search the watch pass uses.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "core/fetch/http/offline_client.hpp"
#include "core/watch/engine/watcher.hpp"
#include "watch_world.hpp"

namespace {

using namespace quillmere;
using namespace quillmere::bench_world;

void OverviewOfTenApps(benchmark::State& bench) {
    const Watcher watcher(std::make_shared<const Catalogue>(catalogue()), std::make_shared<OfflineClient>(),
                          std::make_shared<NoCertificates>(), Calendar::utc(), [] { return now; }, history(), {}, {},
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
