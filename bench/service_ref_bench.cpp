#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "core/model/coding/json.hpp"
#include "core/model/service_ref.hpp"

namespace {

// Service references are parsed for every stored finding and change; this keeps an eye on that cost.
void ServiceRefParse(benchmark::State& state) {
    const std::vector<std::string> texts{"stripe", "stripe/checkout", "technology:queue", "/github/github-actions/"};
    for (auto _ : state) {
        for (const auto& text : texts) benchmark::DoNotOptimize(quillmere::ServiceRef::parse(text));
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long long>(texts.size()));
}
BENCHMARK(ServiceRefParse);

void ServiceRefListDecode(benchmark::State& state) {
    quillmere::json::Json list = quillmere::json::Json::array();
    for (int i = 0; i < 1000; ++i) list.push_back("vendor" + std::to_string(i) + "/product");
    for (auto _ : state) {
        benchmark::DoNotOptimize(quillmere::json::decode<std::vector<quillmere::ServiceRef>>(list));
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(ServiceRefListDecode);

}  // namespace
