// Readers over hostile inputs of growing size: each must take time in proportion to its input (twice the
// input, about twice the time), where a search per name or an erase per piece made it grow with the square.

#include <string>

#include <benchmark/benchmark.h>

#include "core/fetch/status/status_parser.hpp"
#include "core/model/catalogue/catalogue.hpp"
#include "core/model/catalogue/rule_book.hpp"
#include "core/stack/detection/detection_recorder.hpp"
#include "core/stack/readers/npm_readers.hpp"
#include "core/stack/readers/reader_context.hpp"
#include "core/stack/readers/swift_readers.hpp"
#include "core/stack/signals/detection_state.hpp"

namespace {

using namespace quillmere;

const RuleBook& rules() {
    static const RuleBook book(Catalogue::bundled());
    return book;
}

// Runs a named-file reader over `text` once an iteration, each time into a fresh detection state.
template <class Reader>
void readEveryIteration(benchmark::State& state, Reader read, const std::string& text, const std::string& name) {
    for (auto _ : state) {
        DetectionState detection;
        DetectionRecorder recorder(rules(), detection);
        read(text, name, ReaderContext{rules(), detection, recorder});
        benchmark::DoNotOptimize(detection.packages.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<long long>(text.size()));
}

// A package manifest of about `bytes` whose every dependency name holds a double quote of its own (written
// escaped, so none of them stands in double quotes as it is and each would be searched for to the end).
std::string quotedNamesManifest(std::size_t bytes) {
    std::string manifest = "{\"dependencies\": {";
    for (int n = 0; manifest.size() < bytes; ++n) manifest += "\"p\\\"" + std::to_string(1'000'000 + n) + "\":\"1\",";
    return manifest + "\"z\":\"1\"}}";
}

void ManifestOfQuotedNames(benchmark::State& state) {
    readEveryIteration(state, readPackageJson, quotedNamesManifest(static_cast<std::size_t>(state.range(0))), "package.json");
}
BENCHMARK(ManifestOfQuotedNames)->RangeMultiplier(2)->Range(64 << 10, 512 << 10)->Unit(benchmark::kMillisecond);

// A Swift manifest whose one package address is `bytes` of ".git".
void SwiftAddressFullOfGit(benchmark::State& state) {
    std::string address = "https://example.com/";
    while (address.size() < static_cast<std::size_t>(state.range(0))) address += ".git";
    readEveryIteration(state, readPackageSwift, ".package(url: \"" + address + "Kit\", from: \"1.0.0\")\n", "Package.swift");
}
BENCHMARK(SwiftAddressFullOfGit)->RangeMultiplier(2)->Range(256 << 10, 2 << 20)->Unit(benchmark::kMillisecond);

// A hosted status page's summary whose one incident names no components of its own and lists about `bytes`
// of distinct affected components in its updates.
void StatusPageAffectedComponents(benchmark::State& state) {
    std::string list;
    for (int n = 0; list.size() < static_cast<std::size_t>(state.range(0)); ++n) {
        list += "{\"name\":\"Component " + std::to_string(n) + "\"},";
    }
    list.pop_back();
    const std::string summary = R"({"page":{},"incidents":[{"id":"a","name":"Errors","incident_updates":[)"
                                R"({"affected_components":[)" + list + "]}]}]}";
    for (auto _ : state) benchmark::DoNotOptimize(StatusParser::statuspage("acme", summary, std::nullopt));
    state.SetBytesProcessed(state.iterations() * static_cast<long long>(summary.size()));
}
BENCHMARK(StatusPageAffectedComponents)->RangeMultiplier(2)->Range(256 << 10, 2 << 20)->Unit(benchmark::kMillisecond);

}  // namespace
