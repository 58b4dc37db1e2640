#include <cstddef>
#include <string>

#include <benchmark/benchmark.h>

#include "core/fetch/pages/page_blocks.hpp"
#include "core/fetch/pages/page_patterns.hpp"
#include "core/fetch/pages/page_readers.hpp"

namespace {

using namespace quillmere;

const std::string head =
    "<h2>March 3, 2026</h2><ul><li>Added a thing</li></ul>"
    "<table><tr><th>Model</th><th>Retirement date</th></tr><tr><td>gpt-x</td><td>2026-03-03</td></tr></table>";

// A page whose paragraphs, items, rows and cells are never closed, as HTML allows for the first three.
std::string unclosedPage(std::size_t bytes) {
    std::string page = head;
    while (page.size() < bytes) page += "<p>Unclosed paragraph <li>item <tr><td>cell ";
    return page;
}

// An ordinary changelog page: closed sections with headings, items and a table.
std::string ordinaryPage(std::size_t bytes) {
    std::string page = "<html><body><nav><ul><li>Home</li></ul></nav><main>";
    int day = 1;
    while (page.size() < bytes) {
        page += "<h2>March " + std::to_string(day % 28 + 1) + ", 2026</h2><h3>Firestore</h3><ul><li>Added <code>vector</code> "
                "search &amp; more.</li><li>Fixed a crash.</li></ul><p>Details follow.</p>"
                "<table><tr><th>Model</th><th>Shutdown date</th></tr><tr><td>gpt-4-32k</td><td>2026-06-06</td></tr></table>";
        ++day;
    }
    return page + "</main><footer>f</footer></body></html>";
}

void BlocksOfUnclosedPage(benchmark::State& state) {
    const std::string page = unclosedPage(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(PageReaders::blocks(page));
    state.SetBytesProcessed(state.iterations() * static_cast<long long>(page.size()));
}
BENCHMARK(BlocksOfUnclosedPage)->Arg(64 << 10)->Arg(256 << 10)->Arg(2 << 20)->Unit(benchmark::kMillisecond);

void TablesOfUnclosedRows(benchmark::State& state) {
    const std::string page = head + "<table>" + unclosedPage(static_cast<std::size_t>(state.range(0))) + "</table>";
    for (auto _ : state) benchmark::DoNotOptimize(PageReaders::tables(page));
    state.SetBytesProcessed(state.iterations() * static_cast<long long>(page.size()));
}
BENCHMARK(TablesOfUnclosedRows)->Arg(2 << 20)->Unit(benchmark::kMillisecond);

// One header row of many distinct header cells over one data row: pairing takes one pass per row.
void TablesOfWideHeaderRow(benchmark::State& state) {
    std::string page = "<table><tr>";
    for (long long i = 0; i < state.range(0); ++i) page += "<th>H" + std::to_string(i) + "</th>";
    page += "</tr><tr><td>cell</td></tr></table>";
    for (auto _ : state) benchmark::DoNotOptimize(PageReaders::tables(page));
    state.SetBytesProcessed(state.iterations() * static_cast<long long>(page.size()));
}
BENCHMARK(TablesOfWideHeaderRow)->Arg(10'000)->Arg(150'000)->Unit(benchmark::kMillisecond);

// A header row of distinct header cells over as many empty rows, half the page each: every row would pair
// with every header, so the pairs grow with the square of the page; the output budget stops the reading at a
// cost in proportion to the page.
void TablesOfHeaderRowOverEmptyRows(benchmark::State& state) {
    const auto half = static_cast<std::size_t>(state.range(0)) / 2;
    std::string page = "<table><tr>";
    for (int i = 0; page.size() < half; ++i) page += "<th>h" + std::to_string(i) + "</th>";
    page += "</tr>";
    while (page.size() < 2 * half) page += "<tr></tr>";
    page += "</table>";
    for (auto _ : state) benchmark::DoNotOptimize(PageReaders::tables(page));
    state.SetBytesProcessed(state.iterations() * static_cast<long long>(page.size()));
}
BENCHMARK(TablesOfHeaderRowOverEmptyRows)->RangeMultiplier(2)->Range(16 << 10, 128 << 10)->Unit(benchmark::kMillisecond);

// The block pattern run as a regular expression over the same pages, for comparison: the time grows with the
// square of the page (2 MB takes minutes, so it is left out).
void BlockPatternOfUnclosedPage(benchmark::State& state) {
    const std::string page = unclosedPage(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(PageReaders::blockRe().allMatches(page));
    state.SetBytesProcessed(state.iterations() * static_cast<long long>(page.size()));
}
BENCHMARK(BlockPatternOfUnclosedPage)->Arg(64 << 10)->Arg(256 << 10)->Unit(benchmark::kMillisecond);

void ReadOrdinaryPages(benchmark::State& state) {
    const std::string page = ordinaryPage(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(PageReaders::read("firebase-releases", page));
        benchmark::DoNotOptimize(PageReaders::read("openai-deprecations", page));
    }
    state.SetBytesProcessed(state.iterations() * 2 * static_cast<long long>(page.size()));
}
BENCHMARK(ReadOrdinaryPages)->Arg(256 << 10)->Arg(2 << 20)->Unit(benchmark::kMillisecond);

}  // namespace
