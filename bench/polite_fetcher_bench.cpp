// The polite fetcher's own cost per source, with an answering client that costs next to nothing:
// a plan of 500 sources, most answering 304 or the same body again, a few with a new body each time.

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "core/fetch/polite/polite_fetcher.hpp"

namespace {

using namespace quillmere;

constexpr int planSize = 500;

class InstantClient final : public HTTPClient {
public:
    HTTPResult get(const std::string& url, const HTTPHeaders&) override {
        const int index = std::stoi(url.substr(url.rfind('/') + 1));
        if (index % 50 == 0) {  // a feed that changes on every poll
            const std::string body = std::string(4096, 'x') + std::to_string(counter_++);
            return HTTPResponse(200, {{"etag", "\"" + std::to_string(counter_) + "\""}}, Bytes(body.begin(), body.end()));
        }
        if (index % 5 == 0)  // no validators: the same body again
            return HTTPResponse(200, {{"cache-control", "public, max-age=60"}}, sameBody_);
        return HTTPResponse(304, {{"etag", "\"v1\""}}, {});
    }

private:
    std::atomic<int> counter_{0};
    const Bytes sameBody_ = Bytes(16384, 'y');
};

// The fetcher of a pass: days counted in UTC; the instant client never asks to retry at a date, so the wall
// clock is never read.
std::unique_ptr<PoliteFetcher> passFetcher() {
    return std::make_unique<PoliteFetcher>(std::make_shared<InstantClient>(), Calendar::utc(),
                                           [] { return *civilDate(2024, 3, 5, 12); });
}

std::vector<std::string> plan() {
    std::vector<std::string> addresses;
    for (int index = 0; index < planSize; ++index)
        addresses.push_back("https://status" + std::to_string(index % 37) + ".example.com/feed/" + std::to_string(index));
    return addresses;
}

void BM_PolitePassOneByOne(benchmark::State& state) {
    const auto owner = passFetcher();
    PoliteFetcher& fetcher = *owner;
    const auto addresses = plan();
    Date now = *civilDate(2024, 3, 5, 12);
    for (const auto& address : addresses) fetcher.fetch(address, now);
    for (auto _ : state) {
        now += std::chrono::minutes(15);
        for (const auto& address : addresses) {
            if (fetcher.isDue(address, 300, now)) benchmark::DoNotOptimize(fetcher.fetch(address, now));
        }
    }
    state.SetItemsProcessed(state.iterations() * planSize);
}
BENCHMARK(BM_PolitePassOneByOne)->Unit(benchmark::kMillisecond);

void BM_PolitePassFetchAll(benchmark::State& state) {
    const auto owner = passFetcher();
    PoliteFetcher& fetcher = *owner;
    const auto addresses = plan();
    Date now = *civilDate(2024, 3, 5, 12);
    fetcher.fetchAll(addresses, now);
    for (auto _ : state) {
        now += std::chrono::minutes(15);
        benchmark::DoNotOptimize(fetcher.fetchAll(addresses, now));
    }
    state.SetItemsProcessed(state.iterations() * planSize);
}
BENCHMARK(BM_PolitePassFetchAll)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
