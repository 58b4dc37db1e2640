// Ingest of the feeds and statuses that grow with what a vendor publishes, over the entry point a pass uses
// (`ingestBody`): each should take about the same time per entry from 1,000 to 50,000 entries.
//
//   HistoryFeedOfSmallEntries/N    a hosted status page's history feed of N small entries (50,000 make about
//                                  16 MB, the fetch cap), every one stored, with titles that repeat
//   HistoryOverManyComponents/N    a history feed of N entries naming no components over a stored status of N
//                                  components, so each entry's title is searched for every component name
//   ComponentStatesOfATroubledPage/N  a status of N components, all in trouble, then all back: an incident is
//                                  opened and closed for each
//
// The counter "per_entry" is the time per entry (or component).

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "core/model/catalogue/catalogue.hpp"
#include "core/watch/ingest/ingest.hpp"

namespace {

using namespace quillmere;

const Date now = *civilDate(2025, 3, 4, 12);

Catalogue catalogue() {
    Vendor vendor;
    vendor.id = "acme";
    vendor.name = "Acme";
    vendor.status.kind = "statuspage";
    vendor.status.url = "https://status.acme.test/api/v2/summary.json";
    vendor.status.history = "https://status.acme.test/history.atom";
    Catalogue made;
    made.vendors = {vendor};
    return made;
}

const WatchedSource historySource{"https://status.acme.test/history.atom", SourceRole::history("acme"), 300};
const WatchedSource statusSource{"https://status.acme.test/api/v2/summary.json", SourceRole::status("acme"), 300};

// An entry in the shape hosted status pages publish, one hour after the one before it (going back from now).
std::string entry(int number, const std::string& title) {
    const std::string at = iso8601(now - std::chrono::hours(number + 1));
    const std::string n = std::to_string(number);
    return "<entry><id>tag:status.acme.test,2005:Incident/" + n + "</id><published>" + at + "</published><updated>" +
           at + "</updated><link rel=\"alternate\" type=\"text/html\" href=\"https://status.acme.test/incidents/i" + n +
           "\"/><title>" + title + "</title><content type=\"html\">&lt;p&gt;&lt;strong&gt;Resolved&lt;/strong&gt; - "
           "This incident has been resolved.&lt;/p&gt;</content></entry>\n";
}

std::string feed(int entries, const std::vector<std::string>& titles) {
    std::string body = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<feed xml:lang=\"en-US\" "
                       "xmlns=\"http://www.w3.org/2005/Atom\"><id>tag:status.acme.test,2005:/history</id>"
                       "<title>Acme Status - Incident History</title><updated>2025-03-04T10:00:00Z</updated>\n";
    for (int number = 0; number < entries; ++number) body += entry(number, titles[number % titles.size()]);
    return body + "</feed>\n";
}

void perEntry(benchmark::State& bench, std::int64_t entries) {
    bench.counters["per_entry"] = benchmark::Counter(static_cast<double>(entries),
                                                     benchmark::Counter::kIsIterationInvariantRate |
                                                         benchmark::Counter::kInvert);
}

void HistoryFeedOfSmallEntries(benchmark::State& bench) {
    const int entries = static_cast<int>(bench.range(0));
    // Titles repeat the way real ones do, so like-titled events are looked for among many.
    const std::string body = feed(entries, {"Elevated error rates", "Degraded performance", "Delayed webhooks"});
    const Catalogue vendors = catalogue();
    for (auto _ : bench) {
        WatchState state;
        ingestBody(state, vendors, historySource, body, now);
        benchmark::DoNotOptimize(state.incidents.size());
    }
    bench.counters["bytes"] = static_cast<double>(body.size());
    perEntry(bench, entries);
}
BENCHMARK(HistoryFeedOfSmallEntries)->Arg(1000)->Arg(5000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);

void HistoryOverManyComponents(benchmark::State& bench) {
    const int count = static_cast<int>(bench.range(0));
    VendorStatus status;
    status.vendor = "acme";
    status.understood = true;
    std::vector<std::string> titles;
    for (int index = 0; index < count; ++index) {
        const std::string name = "Region " + std::to_string(index) + " API";
        status.components.push_back({name, ComponentHealth::operational});
        if (index % 7 == 0) titles.push_back("Elevated errors in " + name);
    }
    WatchState stored;
    stored.statuses["acme"] = status;
    const std::string body = feed(count, titles);
    const Catalogue vendors = catalogue();
    for (auto _ : bench) {
        WatchState state = stored;
        ingestBody(state, vendors, historySource, body, now);
        benchmark::DoNotOptimize(state.incidents.size());
    }
    perEntry(bench, count);
}
BENCHMARK(HistoryOverManyComponents)->Arg(1000)->Arg(5000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);

std::string summary(int components, const std::string& health) {
    std::string body = R"({"page":{"id":"p1","name":"Acme","url":"https://status.acme.test","updated_at":"2025-03-04T10:40:12Z"},"components":[)";
    for (int index = 0; index < components; ++index) {
        if (index > 0) body += ",";
        body += R"({"id":"c)" + std::to_string(index) + R"(","name":"Node )" + std::to_string(index) +
                R"(","status":")" + health + R"(","position":1,"group":false})";
    }
    return body + R"(],"status":{"indicator":"major","description":"Partial System Outage"}})";
}

void ComponentStatesOfATroubledPage(benchmark::State& bench) {
    const int components = static_cast<int>(bench.range(0));
    Catalogue vendors = catalogue();
    vendors.vendors.front().status.history.reset();
    const std::string troubled = summary(components, "major_outage");
    const std::string back = summary(components, "operational");
    for (auto _ : bench) {
        WatchState state;
        ingestBody(state, vendors, statusSource, troubled, now);
        ingestBody(state, vendors, statusSource, back, now + std::chrono::minutes(5));
        benchmark::DoNotOptimize(state.incidents.size());
    }
    perEntry(bench, components);
}
BENCHMARK(ComponentStatesOfATroubledPage)->Arg(1000)->Arg(5000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);

}  // namespace
