// The watch pass runs every minute. These time a pass over 10 apps and their 150 planned sources when every source
// is asked and answers 304 (forced), and when nothing is due; each over an empty state and over 90 days of history.
// CPU time is the whole process's: the fetcher's requests run on threads of their own.

#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "core/watch/engine/watcher.hpp"
#include "watch_world.hpp"

namespace {

using namespace quillmere;
using namespace quillmere::bench_world;

// Answers every request at once with 304 Not Modified.
class NotModifiedClient final : public HTTPClient {
public:
    HTTPResult get(const std::string&, const HTTPHeaders&) override { return HTTPResponse(304, {}, {}, 180); }
};

Watcher engine(bool withHistory) {
    return {std::make_shared<const Catalogue>(catalogue()), std::make_shared<NotModifiedClient>(),
            std::make_shared<NoCertificates>(), Calendar::utc(), [] { return now; },
            withHistory ? history() : WatchState{}, {}, {}, historyDays};
}

// Times passes over the world, forced or not; the range argument is 0 for an empty state, 1 for 90 days of history.
void timePasses(benchmark::State& bench, bool force) {
    Watcher watcher = engine(bench.range(0) == 1);
    const auto watched = apps();
    // After a first pass has asked every source, none is due again at the same time.
    if (!force) watcher.tick(watched, now, std::nullopt, true, false, {}, Calendar::utc());
    int fetched = 0;
    for (auto _ : bench) {
        const TickReport report = watcher.tick(watched, now, std::nullopt, force, false, {}, Calendar::utc());
        fetched = report.fetched;
        benchmark::DoNotOptimize(fetched);
    }
    bench.counters["fetched"] = fetched;
}

void PassWhereEverySourceAnswers304(benchmark::State& bench) { timePasses(bench, true); }
BENCHMARK(PassWhereEverySourceAnswers304)->Arg(0)->Arg(1)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

void PassWithNothingDue(benchmark::State& bench) { timePasses(bench, false); }
BENCHMARK(PassWithNothingDue)->Arg(0)->Arg(1)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

}  // namespace
