// Reading the saved state at start-up: the file of 10 apps with 90 days of history, release notes of real size,
// a domain and an endpoint per app, and a politeness record for each of the 150 planned sources (see
// real_size_world.hpp), decoded from its text as the store does, and for comparison written out again. The
// store reads and writes the text piece by piece; the whole-document forms are timed beside them.
//
//   DecodeSavedState        the text to the record, piece by piece        counters: bytes, bytes_per_second
//   DecodeSavedStateWhole   the text to one document, then to the record
//   EncodeSavedState        the record to the text, piece by piece
//   EncodeSavedStateWhole   the record to one document, then to the text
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

}  // namespace
