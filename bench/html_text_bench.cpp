#include <string>

#include <benchmark/benchmark.h>

#include "core/model/text/html.hpp"

namespace {

// Feed bodies and pages are outside text: their plain-text cost should grow with their length,
// however many entities they hold or however many '<' are never closed.
std::string entityBody(long long count) {
    std::string body;
    for (long long i = 0; i < count; ++i) body += "Fixed&nbsp;a &amp; b&#39;s ";
    return body;
}

void HTMLTextOfEntityHeavyBody(benchmark::State& state) {
    const std::string body = entityBody(state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(quillmere::HTML::readable(body));
    state.SetBytesProcessed(state.iterations() * static_cast<long long>(body.size()));
}
BENCHMARK(HTMLTextOfEntityHeavyBody)->Arg(1'000)->Arg(10'000)->Arg(100'000);

void HTMLTextOfUnclosedTags(benchmark::State& state) {
    std::string body = "<p>Release notes</p>";
    for (long long i = 0; i < state.range(0); ++i) body += "<a ";
    for (auto _ : state) benchmark::DoNotOptimize(quillmere::HTML::text(body));
    state.SetBytesProcessed(state.iterations() * static_cast<long long>(body.size()));
}
BENCHMARK(HTMLTextOfUnclosedTags)->Arg(1'000)->Arg(10'000)->Arg(100'000);

}  // namespace
