/*
 * Exercises the Watcher on one thread through a WatcherFixture, which builds it from a catalogue,
 * a watch state, per-source states, byte counts and settings. The tests check what construction
 * hands back and that setFloors keeps only the latest pair. A catalogue given to adopt is only
 * staged until takeStagedCatalogue installs it and rebuilds the domain reader. replaceState swaps
 * the whole state, while state() hands out a copy. prune uses the configured history days and the
 * current catalogue.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/fetch/domain/dns_catalogue.hpp"
#include "core/fetch/domain/public_suffixes.hpp"
#include "watcher_fixture.hpp"

namespace quillmere {
namespace {

using test_support::answer;
using test_support::WatcherFixture;

// A fixed moment, so expected times do not depend on the clock; civilDate's result is dereferenced
// directly.
const Date now = *civilDate(2025, 6, 1, 12);

// Catalogues that differ only in version, so equality checks can tell one edition from another.
Catalogue catalogueOfVersion(std::int64_t version) {
    Catalogue catalogue;
    catalogue.version = version;
    return catalogue;
}

// Each value given to the fixture must come back unchanged from its accessor. With default
// settings, history days is 90, both floors are zero and nothing is staged.
TEST(Watcher, StartsWithTheGivenStateNoFloorsAndNothingStaged) {
    WatchState state;
    state.failing["https://status.acme.test/"] = "timed out";
    state.lastTick = now;
    SourceStates sources;
    sources["https://status.acme.test/"].failures = 3;
    const BytesByDay bytes{{"2025-05-31", 4096}};
    WatcherFixture fixture(catalogueOfVersion(7), state, sources, bytes);
    const Watcher& watcher = fixture.watcher;

    EXPECT_EQ(watcher.catalogue(), fixture.catalogue);
    EXPECT_EQ(watcher.nextCatalogue(), nullptr);
    EXPECT_NE(watcher.domainReader(), nullptr);
    EXPECT_EQ(watcher.state().failing, state.failing);
    EXPECT_EQ(watcher.state().lastTick, now);
    EXPECT_EQ(watcher.sourceStates(), sources);
    EXPECT_EQ(watcher.bytesByDay(), bytes);
    EXPECT_EQ(watcher.historyDays(), 90);
    EXPECT_EQ(watcher.statusFloor(), 0);
    EXPECT_EQ(watcher.releasesFloor(), 0);
}

// The second call replaces both floors, so a zero releases floor is stored rather than ignored as
// unset.
TEST(Watcher, FloorsKeepTheLastValuesSet) {
    WatcherFixture fixture;
    fixture.watcher.setFloors(900, 21600);
    fixture.watcher.setFloors(300, 0);
    EXPECT_EQ(fixture.watcher.statusFloor(), 300);
    EXPECT_EQ(fixture.watcher.releasesFloor(), 0);
}

// Two adopts before a pass leave only the later one staged. takeStagedCatalogue returns the
// catalogue now current, empties the staged slot and builds a new domain reader.
TEST(Watcher, TheLastCatalogueAdoptedIsTakenOverOnceWhenAPassStarts) {
    WatcherFixture fixture(catalogueOfVersion(1));
    Watcher& watcher = fixture.watcher;
    const auto second = std::make_shared<const Catalogue>(catalogueOfVersion(2));
    const auto third = std::make_shared<const Catalogue>(catalogueOfVersion(3));
    // Kept to compare pointer identity, since a rebuilt reader must be a different object.
    const auto firstReader = watcher.domainReader();

    watcher.adopt(second);
    watcher.adopt(third);
    EXPECT_EQ(watcher.nextCatalogue(), third);
    EXPECT_EQ(watcher.catalogue(), fixture.catalogue);  // nothing changes before a pass

    EXPECT_EQ(watcher.takeStagedCatalogue(), third);
    EXPECT_EQ(watcher.catalogue(), third);
    EXPECT_EQ(watcher.nextCatalogue(), nullptr);
    const auto rebuilt = watcher.domainReader();
    EXPECT_NE(rebuilt, firstReader);

    // With nothing staged a pass keeps the catalogue and the reader.
    EXPECT_EQ(watcher.takeStagedCatalogue(), third);
    EXPECT_EQ(watcher.domainReader(), rebuilt);
}

// The domain services are a DNS base URL, an RDAP base URL and the built-in public suffix list.
// The scripted DNS answer gives status 0 and one record of type 5 (CNAME) pointing into the
// pattern the staged vendor matches.
TEST(Watcher, TheRebuiltDomainReaderFindsServicesOfTheNewCatalogue) {
    WatcherSettings settings;
    settings.domainServices = {"https://dns.test", "https://rdap.test", &PublicSuffixes::builtIn()};
    WatcherFixture fixture({}, {}, {}, {}, settings);
    const json::Json cname = {{"Status", 0},
                              {"Answer", {{{"name", "www.example.com."}, {"type", 5}, {"data", "cname.vercel-dns.com."}}}}};
    fixture.client->script("https://dns.test/resolve?name=www.example.com&type=CNAME", {answer(200, {}, cname.dump())});
    using test_support::dnsPatterns;
    fixture.watcher.adopt(std::make_shared<const Catalogue>(
        test_support::dnsCatalogue({test_support::dnsVendor("vercel", dnsPatterns({{"cname", "vercel-dns.com"}}))})));

    // Before the staged catalogue is taken over, the reader still works from the fixture's empty
    // catalogue and finds nothing.
    EXPECT_TRUE(fixture.watcher.domainReader()->read("www.example.com").findings.empty());
    fixture.watcher.takeStagedCatalogue();
    const auto findings = fixture.watcher.domainReader()->read("www.example.com").findings;
    ASSERT_EQ(findings.size(), 1u);
    EXPECT_EQ(findings[0].service, ServiceRef::vendor("vercel"));
}

// state() returns a copy, so clearing the copy's notified set leaves the watcher's own state
// untouched.
TEST(Watcher, ReplacesItsWholeStateAndHandsOutCopies) {
    WatcherFixture fixture;
    WatchState replacement;
    replacement.offline = true;
    replacement.notified = {"incident:Shop:x"};
    fixture.watcher.replaceState(replacement);
    WatchState copy = fixture.watcher.state();
    EXPECT_TRUE(copy.offline);
    EXPECT_EQ(copy.notified, replacement.notified);
    copy.notified.clear();
    EXPECT_EQ(fixture.watcher.state().notified, replacement.notified);
}

// With history set to 10 days, the test expects prune to resolve the open incident last updated 30
// hours earlier at updated plus one day. It also expects prune to drop the check taken 11 days
// earlier, leaving that endpoint's list empty.
TEST(Watcher, PrunesWithItsHistoryDaysAndCurrentCatalogue) {
    Catalogue catalogue;
    Vendor feedy;
    feedy.id = "feedy";
    feedy.status.kind = "atom";
    catalogue.vendors = {feedy};
    WatchState state;
    Incident open;
    open.id = "x";
    open.vendor = "feedy";
    open.started = open.updated = now - std::chrono::hours(30);
    state.incidents["x"] = open;
    state.checks["https://shop.example.com/"] = {CheckResult{now - std::chrono::days(11), true, 200, 9, {}, {}}};
    WatcherFixture fixture(catalogue, state);
    fixture.watcher.setHistoryDays(10);

    fixture.watcher.prune(now);

    const WatchState pruned = fixture.watcher.state();
    EXPECT_EQ(pruned.incidents.at("x").resolved, open.updated + std::chrono::days(1));
    EXPECT_TRUE(pruned.checks.at("https://shop.example.com/").empty());
}

}  // namespace
}  // namespace quillmere
