// Ingest: one fetched body folded into a saved state, for every role a source can have. The first byte picks the
// source (a status of each kind, the history feed, a changelog, an SDK release feed, each page reader, the two
// lifecycle documents); the rest up to a NUL byte is the saved-state file (an empty state when it does not read)
// and what follows the NUL is the body. Whatever the body and the state, the result is saved and read back the
// same, and a prune after it holds; a body that is not of the shape its source's role reads changes nothing but the
// source's failing mark.

#include <string>
#include <variant>
#include <vector>

#include "core/fetch/pages/page_readers.hpp"
#include "core/fetch/status/status_kinds.hpp"
#include "core/watch/ingest/ingest.hpp"
#include "core/watch/ingest/prune.hpp"
#include "core/watch/state/saved.hpp"
#include "support/fuzz_checks.hpp"

using namespace quillmere;

namespace {

Catalogue catalogue;
std::vector<WatchedSource> sources;

// One vendor per status kind; the statuspage one also has a history feed.
void setUp() {
    for (const auto& kind : StatusParser::statusKinds()) {
        Vendor vendor;
        vendor.id = std::string(kind.name) + "-vendor";
        vendor.name = vendor.id;
        vendor.status.kind = std::string(kind.name);
        vendor.status.url = "https://status." + vendor.id + ".test/api";
        if (kind.name == "statuspage") vendor.status.history = "https://status." + vendor.id + ".test/history.atom";
        sources.push_back({vendor.status.url, SourceRole::status(vendor.id), 300});
        catalogue.vendors.push_back(std::move(vendor));
    }
    sources.push_back({"https://status.statuspage-vendor.test/history.atom", SourceRole::history("statuspage-vendor"),
                       300});
    sources.push_back({"https://acme.test/changelog.atom", SourceRole::changelog(ServiceRef::vendor("statuspage-vendor")),
                       3600});
    sources.push_back({"https://github.com/acme/sdk/releases.atom", SourceRole::sdk("statuspage-vendor", "acme-sdk"),
                       3600});
    for (const auto& reader : PageReaders::pageReaders()) {
        sources.push_back({"https://docs.test/" + std::string(reader.id), SourceRole::reader(std::string(reader.id)),
                           86400});
    }
    sources.push_back({"https://nodejs.test/schedule.json", SourceRole::lifecycle("nodejs"), 86400});
    sources.push_back({"https://endoflife.test/api/python.json", SourceRole::lifecycle("python"), 86400});
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    setUp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto picked = fuzz::pick(std::span<const WatchedSource>(sources), fuzz::text(data, size));
    if (picked.row == nullptr) return 0;
    const auto [stored, body] = fuzz::splitAtNul(picked.body);
    auto state = json::decodeText<WatchState>(stored);
    WatchState folded = state ? std::move(state).value() : WatchState{};
    const Date now = fuzz::fuzzNow();

    const BodyReading reading = readBody(*picked.row, catalogue, body.value_or(std::string_view{}), now);
    WatchState untouched = folded;
    foldReading(folded, picked.row->url, reading, now);
    if (const auto* unreadable = std::get_if<BodyReading::Unreadable>(&reading.value)) {
        untouched.failing[picked.row->url] = unreadable->failure;
        fuzz::check(folded == untouched, "a body not of its role's shape changes nothing but its source's mark");
    }
    fuzz::checkStableCoding(folded, "an ingested state encodes and reads back the same");
    pruneState(folded, catalogue, 90, now);
    fuzz::checkStableCoding(folded, "a pruned state encodes and reads back the same");
    return 0;
}
