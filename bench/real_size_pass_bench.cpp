// The watch pass over bodies of real size (see real_size_world.hpp): 10 apps, 150 planned sources, 90 days of
// history, a domain and an endpoint per app. CPU time is the whole process's: the fetcher's requests run on threads
// of their own.
//
//   QuietPass                every source asked (forced) and answering 304, after a busy pass     limit 50 ms;
//                            forced, it also reads every domain and checks every endpoint again
//   QuietMinutes             a pass every 301 seconds after a busy pass: the sources due (the status pages every
//                            time, the release feeds at their own longer interval) answer 304, the endpoints are
//                            checked, domains are read once a day; the clock moves, so the day changes and old
//                            history is pruned as it would in use                                  limit 50 ms
//   BusyPass                 every source asked and every body changed since the pass before      limit 100 ms
//   PassWithNothingDue       after a pass has asked every source, none is due at the same time     limit 5 ms
//   OverviewOfTheWatchPass   the 14-day overview the pass picks its notifications from, alone
//   ReadersAloneOverTheSameBodies  every changed body of a busy pass read by its reader, nothing else: what a
//                            busy pass cannot cost less than
//
// Each pass benchmark reports its limit in milliseconds as the counter "limit_ms".

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "core/watch/engine/watcher.hpp"
#include "core/watch/ingest/ingest.hpp"
#include "real_size_world.hpp"

namespace {

using namespace quillmere;
using namespace quillmere::real_world;

constexpr int watchPassDays = 14;

struct World {
    std::shared_ptr<const Catalogue> vendors = std::make_shared<const Catalogue>(catalogue());
    std::shared_ptr<ServingClient> client = std::make_shared<ServingClient>(*vendors);
    Watcher watcher{vendors, client, std::make_shared<NoCertificates>(), Calendar::utc(), [] { return now; },
                    real_world::history(), {}, {}, historyDays};
    std::vector<WatchedApp> watched = real_world::apps();
    // The overviews the passes had built before the timed ones.
    std::uint64_t builtBefore = 0;

    TickReport pass(bool force, Date at = now) {
        return watcher.tick(watched, at, std::nullopt, force, false, {}, Calendar::utc());
    }
    // The passes before the timed ones.
    void warm(bool force) {
        pass(force);
        builtBefore = watcher.passOverviewsBuilt();
    }
};

void report(benchmark::State& bench, const World& world, const TickReport& last, double limitMilliseconds) {
    bench.counters["fetched"] = last.fetched;
    bench.counters["changed"] = last.changed;
    bench.counters["limit_ms"] = limitMilliseconds;
    // How many of the timed passes built their overview anew, per pass: the others reused the last one.
    bench.counters["built"] =
        benchmark::Counter(static_cast<double>(world.watcher.passOverviewsBuilt() - world.builtBefore),
                           benchmark::Counter::kAvgIterations);
}

void QuietPass(benchmark::State& bench) {
    World world;
    world.warm(true);
    TickReport last;
    for (auto _ : bench) {
        last = world.pass(true);
        benchmark::DoNotOptimize(last.fetched);
    }
    report(bench, world, last, 50);
}
BENCHMARK(QuietPass)->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMillisecond);

void QuietMinutes(benchmark::State& bench) {
    World world;
    world.warm(true);
    Date at = now;
    TickReport last;
    for (auto _ : bench) {
        at = movedBy(at, std::chrono::seconds{301});
        last = world.pass(false, at);
        benchmark::DoNotOptimize(last.fetched);
    }
    report(bench, world, last, 50);
}
BENCHMARK(QuietMinutes)->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMillisecond);

void BusyPass(benchmark::State& bench) {
    World world;
    world.warm(true);
    TickReport last;
    for (auto _ : bench) {
        world.client->nextGeneration();
        last = world.pass(true);
        benchmark::DoNotOptimize(last.changed);
    }
    report(bench, world, last, 100);
}
BENCHMARK(BusyPass)->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMillisecond);

void PassWithNothingDue(benchmark::State& bench) {
    World world;
    world.warm(true);
    TickReport last;
    for (auto _ : bench) {
        last = world.pass(false);
        benchmark::DoNotOptimize(last.fetched);
    }
    report(bench, world, last, 5);
}
BENCHMARK(PassWithNothingDue)->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMillisecond);

void OverviewOfTheWatchPass(benchmark::State& bench) {
    World world;
    world.pass(true);
    std::size_t items = 0;
    for (auto _ : bench) {
        const auto overview = world.watcher.overview(world.watched, {}, now, watchPassDays, Calendar::utc());
        items = overview.items.size();
        benchmark::DoNotOptimize(items);
    }
    bench.counters["items"] = static_cast<double>(items);
}
BENCHMARK(OverviewOfTheWatchPass)->Unit(benchmark::kMillisecond);

void ReadersAloneOverTheSameBodies(benchmark::State& bench) {
    World world;
    world.client->nextGeneration();
    const auto bodies = world.client->currentBodies();
    const auto plan = WatchPlan::sources(world.watched, *world.vendors);
    std::size_t bytes = 0;
    for (const auto& source : plan) {
        const auto body = bodies.find(source.url);
        if (body != bodies.end()) bytes += body->second.size();
    }
    for (auto _ : bench) {
        for (const auto& source : plan) {
            const auto body = bodies.find(source.url);
            if (body == bodies.end()) continue;
            const BodyReading reading = readBody(source, *world.vendors, body->second, now);
            benchmark::DoNotOptimize(&reading);
        }
    }
    bench.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(ReadersAloneOverTheSameBodies)->Unit(benchmark::kMillisecond);

}  // namespace
