// Reading the saved state at start-up: the file of 10 apps with 90 days of history, release notes of real size,
// a domain and an endpoint per app, and a politeness record for each of the 150 planned sources (see
// real_size_world.hpp), decoded from its text as the store does, and for comparison written out again. The
// store reads and writes the text piece by piece; the whole-document forms are timed beside them.
//
//   DecodeSavedState        the text to the record, piece by piece        counters: bytes, bytes_per_second
//   DecodeSavedStateWhole   the text to one document, then to the record
//   EncodeSavedState        the record to the text, piece by piece
//   EncodeSavedStateWhole   the record to one document, then to the text
//   DecodeLongLists/N       a state of N page-reader entries, N release cycles and N sources (N from 10,000 to
//                           160,000), piece by piece; counters: bytes, per_entry (should stay about flat as N grows:
//                           a load's time follows the text's length whatever the state is made of)
//
// The state is read off the window's thread; how long its decode takes is most of the start-up it adds.

#include <string>

#include <benchmark/benchmark.h>

#include "core/model/coding/json.hpp"
#include "core/watch/state/saved.hpp"
#include "core/watch/state/saved_text.hpp"
#include "real_size_world.hpp"

namespace {

using namespace quillmere;
using namespace quillmere::real_world;

const std::string& savedText() {
    static const std::string text = json::encodeText(savedAfterOnePass()).value();
    return text;
}

template <class Decode>
void timeDecode(benchmark::State& bench, Decode decode) {
    const std::string& text = savedText();
    std::size_t incidents = 0;
    for (auto _ : bench) {
        const auto decoded = decode(text);
        incidents = decoded ? decoded->watch.incidents.size() : 0;
        benchmark::DoNotOptimize(incidents);
    }
    bench.counters["bytes"] = static_cast<double>(text.size());
    bench.counters["incidents"] = static_cast<double>(incidents);
    bench.SetBytesProcessed(static_cast<std::int64_t>(bench.iterations()) * static_cast<std::int64_t>(text.size()));
}

template <class Encode>
void timeEncode(benchmark::State& bench, Encode encode) {
    const auto decoded = json::decodeText<Saved>(savedText());
    const Saved& saved = decoded.value();
    std::size_t bytes = 0;
    for (auto _ : bench) {
        const auto text = encode(saved);
        bytes = text ? text->size() : 0;
        benchmark::DoNotOptimize(bytes);
    }
    bench.counters["bytes"] = static_cast<double>(bytes);
}

void DecodeSavedState(benchmark::State& bench) {
    timeDecode(bench, [](const std::string& text) { return decodeSavedText(text); });
}
BENCHMARK(DecodeSavedState)->Unit(benchmark::kMillisecond);

void DecodeSavedStateWhole(benchmark::State& bench) {
    timeDecode(bench, [](const std::string& text) { return json::decodeText<Saved>(text); });
}
BENCHMARK(DecodeSavedStateWhole)->Unit(benchmark::kMillisecond);

void EncodeSavedState(benchmark::State& bench) {
    timeEncode(bench, [](const Saved& saved) { return encodeSavedText(saved); });
}
BENCHMARK(EncodeSavedState)->Unit(benchmark::kMillisecond);

void EncodeSavedStateWhole(benchmark::State& bench) {
    timeEncode(bench, [](const Saved& saved) { return json::encodeText(saved); });
}
BENCHMARK(EncodeSavedStateWhole)->Unit(benchmark::kMillisecond);

// A state made mostly of long lists of small records, which a whole-document read once walked again for each
// of their elements.
std::string longListsText(int entries) {
    Saved saved;
    for (int i = 0; i < entries; ++i) {
        const std::string n = std::to_string(i);
        saved.watch.readerEntries["openai-deprecations"].push_back(
            ReaderEntry{"2026-01-05", "Entry " + n, {"model-" + n}, {}, true});
        saved.watch.lifecycles["nodejs"].push_back(Lifecycle{"cycle-" + n, "2023-04-18", "2026-04-30", {}});
        saved.sources["https://status" + n + ".example/api/v2/summary.json"] = SourceState{};
    }
    return encodeSavedText(saved).value();
}

void DecodeLongLists(benchmark::State& bench) {
    const int entries = static_cast<int>(bench.range(0));
    const std::string text = longListsText(entries);
    for (auto _ : bench) {
        auto decoded = decodeSavedText(text);
        benchmark::DoNotOptimize(decoded);
    }
    bench.counters["bytes"] = static_cast<double>(text.size());
    bench.counters["per_entry"] =
        benchmark::Counter(static_cast<double>(entries), benchmark::Counter::kIsIterationInvariantRate |
                                                             benchmark::Counter::kInvert);
}
BENCHMARK(DecodeLongLists)->RangeMultiplier(4)->Range(10'000, 160'000)->Unit(benchmark::kMillisecond);

}  // namespace
