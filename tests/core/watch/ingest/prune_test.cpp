/*
 * Tests pruneState, which trims a WatchState to a history window. It drops incidents that ended
 * before the cut-off, closes incidents that have gone silent, removes old check results and clears
 * notified ids that are stale or too many. Each test builds a state with the helpers below and
 * runs pruneState with a three-vendor catalogue at a fixed clock. It then compares whole values,
 * so any field pruneState changes by mistake makes the test fail.
 */
#include <chrono>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/watch/ingest/prune.hpp"

namespace quillmere {
namespace {

using std::chrono::days;
using std::chrono::hours;
using std::chrono::seconds;

// A fixed clock makes every boundary exact. cutOff equals now minus historyDays days, so results
// stamped exactly at cutOff sit on the keep side of the line.
const Date now = *civilDate(2025, 6, 1, 12);
constexpr int historyDays = 90;
const Date cutOff = now - days(90);

// One vendor per status kind: two feed kinds (atom, rss) and a hosted status page. Tests choose
// the vendor to decide whether the one-day feed rule applies.
Catalogue catalogueWithStatusKinds() {
    Catalogue catalogue;
    for (const auto& [id, kind] : {std::pair{"feedy", "atom"}, {"rssy", "rss"}, {"pagey", "statuspage"}}) {
        Vendor vendor;
        vendor.id = id;
        vendor.status.kind = kind;
        vendor.status.url = std::string("https://") + id + ".test/status";
        catalogue.vendors.push_back(vendor);
    }
    return catalogue;
}

// The incident is left open when resolved is omitted. Every other field is fixed, so equality
// checks can only differ where pruneState changed something.
Incident incident(std::string id, std::string vendor, Date started, Date updated,
                  std::optional<Date> resolved = std::nullopt) {
    Incident made;
    made.id = std::move(id);
    made.vendor = std::move(vendor);
    made.title = "Elevated errors";
    made.impact = Impact::minor;
    made.started = started;
    made.updated = updated;
    made.resolved = resolved;
    made.components = {"API"};
    return made;
}

// Incidents are keyed by their own id, so a duplicate id keeps the later one.
WatchState stateWith(std::vector<Incident> incidents) {
    WatchState state;
    for (auto& one : incidents) state.incidents[one.id] = one;
    return state;
}

// Only the timestamp varies, so two results differ by time alone.
CheckResult checkAt(Date at) { return CheckResult{at, true, 200, 30, std::nullopt, std::nullopt}; }

TEST(Prune, DropsWhatEndedBeforeTheCutOffToTheSecondAndKeepsTheCutOffItself) {
    WatchState state = stateWith({
        incident("at-cut-off", "pagey", cutOff - days(1), cutOff, cutOff),
        incident("second-before", "pagey", cutOff - days(1), cutOff - seconds(1), cutOff - seconds(1)),
        incident("long-open", "pagey", now - days(200), now - hours(1)),
    });
    // whileAsleep is expected to lose the id of any incident that pruning drops.
    state.whileAsleep = {"at-cut-off", "second-before"};
    // The result one second before the cut-off goes, while the one stamped at the cut-off and the
    // one at now stay.
    state.checks["https://shop.example.com/"] = {checkAt(cutOff - seconds(1)), checkAt(cutOff), checkAt(now)};
    state.checks["svc|Shop|stripe"] = {checkAt(cutOff - days(3))};

    pruneState(state, catalogueWithStatusKinds(), historyDays, now);

    // long-open started 200 days ago but is unresolved and was updated an hour ago. It stays,
    // because an open incident is not dropped for its start date.
    EXPECT_EQ(state.incidents.size(), 2u);
    EXPECT_TRUE(state.incidents.contains("at-cut-off"));
    EXPECT_TRUE(state.incidents.contains("long-open"));
    EXPECT_EQ(state.whileAsleep, std::set<std::string>{"at-cut-off"});
    EXPECT_EQ(state.checks["https://shop.example.com/"], (std::vector<CheckResult>{checkAt(cutOff), checkAt(now)}));
    // A key whose results are all gone stays, empty.
    ASSERT_TRUE(state.checks.contains("svc|Shop|stripe"));
    EXPECT_TRUE(state.checks["svc|Shop|stripe"].empty());
}

TEST(Prune, ClosesIncidentsSilentForMoreThanThirtyDaysAtTheirLastUpdate) {
    struct Case {
        const char* name;
        Date updated;
        std::optional<Date> scheduledUntil;
        bool closed;
    };
    // The silence limit is 30 days, measured to the second. For a maintenance, a planned end that
    // is later than its last update keeps it open. When it does close, the close time is still its
    // last update, not the planned end.
    const Case cases[] = {
        {"updated 31 days ago", now - days(31), std::nullopt, true},
        {"updated exactly 30 days ago", now - days(30), std::nullopt, false},
        {"updated 30 days and a second ago", now - days(30) - seconds(1), std::nullopt, true},
        {"a maintenance updated 40 days ago but planned until 10 days ago", now - days(40), now - days(10), false},
        {"planned until 31 days ago", now - days(40), now - days(31), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Incident open = incident("x", "pagey", now - days(50), c.updated);
        open.isMaintenance = c.scheduledUntil.has_value();
        open.scheduledUntil = c.scheduledUntil;
        WatchState state = stateWith({open});

        pruneState(state, catalogueWithStatusKinds(), historyDays, now);

        ASSERT_TRUE(state.incidents.contains("x"));
        // The expected value is either the untouched incident or its closed form at the last
        // update.
        EXPECT_EQ(state.incidents["x"], c.closed ? open.closed(c.updated) : open);
    }
}

// Closing an incident for silence resolves it at its last update, 31 days ago. From then on it
// ages out like any resolved incident.
TEST(Prune, AnIncidentClosedForSilenceStaysUntilItsEndLeavesTheHistory) {
    const Incident open = incident("x", "pagey", now - days(40), now - days(31));
    WatchState state = stateWith({open});
    const Catalogue catalogue = catalogueWithStatusKinds();

    pruneState(state, catalogue, historyDays, now);
    // At now plus 59 days the cut-off is now minus 31 days, exactly the resolution time, so the
    // incident is still kept. One second later it falls before the cut-off and is removed.
    pruneState(state, catalogue, historyDays, now + days(59));
    EXPECT_EQ(state.incidents["x"], open.closed(now - days(31)));
    pruneState(state, catalogue, historyDays, now + days(59) + seconds(1));
    EXPECT_TRUE(state.incidents.empty());
}

TEST(Prune, ClosesOpenFeedIncidentsADayAfterTheirLastUpdate) {
    struct Case {
        const char* name;
        const char* vendor;
        Date updated;
        std::optional<Date> closedAt;
    };
    // Feed incidents close 24 hours after their last update, at that moment. For example, an
    // update 25 hours ago closes at now minus 1 hour, while an update exactly 24 hours ago stays
    // open. Status-page vendors and vendors missing from the catalogue skip this rule, and at two
    // days old they are far from the 30-day one.
    const Case cases[] = {
        {"an Atom feed's, updated 25 hours ago", "feedy", now - hours(25), now - hours(1)},
        {"an RSS feed's, updated 25 hours ago", "rssy", now - hours(25), now - hours(1)},
        {"an Atom feed's, updated exactly a day ago", "feedy", now - hours(24), std::nullopt},
        {"an Atom feed's, updated a day and a second ago", "feedy", now - hours(24) - seconds(1), now - seconds(1)},
        {"a hosted status page's, updated 25 hours ago", "pagey", now - hours(25), std::nullopt},
        {"a vendor the catalogue lacks", "gone", now - hours(25), std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Incident open = incident("x", c.vendor, now - days(2), c.updated);
        WatchState state = stateWith({open});

        pruneState(state, catalogueWithStatusKinds(), historyDays, now);

        EXPECT_EQ(state.incidents["x"], c.closedAt ? open.closed(*c.closedAt) : open);
    }
}

TEST(Prune, ForgetsNotifiedIncidentItemsWhoseIncidentIsGone) {
    WatchState state = stateWith({
        incident("kept", "pagey", now - days(1), now - days(1), now - days(1)),
        incident("slack:42", "pagey", now - days(1), now - days(1), now - days(1)),
        incident("old", "pagey", now - days(100), now - days(100), now - days(100)),
    });
    // incident items whose incident is missing are dropped: "old" (resolved 100 days ago, so
    // pruned first), "never-known", and the bare "incident:Shop" that names no incident. An
    // incident id may itself contain colons, as "slack:42" does. Items with other prefixes are
    // left alone.
    state.notified = {
        "incident:Shop:kept",  "incident:Shop:slack:42",     "incident:Shop:old", "incident:Shop:never-known",
        "incident:Shop",       "change:Shop:acme:v2",        "deadline:certificate:Shop:shop.example.com:2025-06-20",
        "mail:shop.example.com",
    };

    pruneState(state, catalogueWithStatusKinds(), historyDays, now);

    EXPECT_EQ(state.notified, (std::set<std::string>{
                                  "incident:Shop:kept",
                                  "incident:Shop:slack:42",
                                  "change:Shop:acme:v2",
                                  "deadline:certificate:Shop:shop.example.com:2025-06-20",
                                  "mail:shop.example.com",
                              }));
}

// An id longer than notifiedIDLimit is dropped whatever its prefix. An id of exactly the limit is
// still matched, even with the incident id at its very end.
TEST(Prune, DropsNotifiedIdsBeyondTheLengthLimitAndSplitsLongOnesWithoutCopies) {
    WatchState state = stateWith({incident("a:b", "pagey", now - days(1), now - days(1))});
    // An edited file: one id of 60 KB of colons (every ":" a place the incident id could start), and one just
    // within the limit that names the kept incident at its end.
    const std::string colons = "incident:" + std::string(60'000, ':');
    // "incident:" is 9 characters and "x:a:b" is 5, so limit minus 14 colons makes the string
    // exactly notifiedIDLimit long.
    const std::string longest = "incident:" + std::string(notifiedIDLimit - 14, ':') + "x:a:b";
    ASSERT_EQ(longest.size(), notifiedIDLimit);
    // The change id is notifiedIDLimit plus 7 characters long, so it is dropped even though it is
    // not an incident item.
    state.notified = {colons, longest, "incident:Shop:a:b", "change:" + std::string(notifiedIDLimit, 'x')};

    pruneState(state, catalogueWithStatusKinds(), historyDays, now);

    EXPECT_EQ(state.notified, (std::set<std::string>{longest, "incident:Shop:a:b"}));
}

// The cap is 2,000 ids. Above it, only incident items survive.
TEST(Prune, KeepsOnlyIncidentItemsOnceMoreThanTwoThousandIdsAreNotified) {
    struct Case {
        const char* name;
        int changeItems;
        bool goneIncidentItem;
        bool trimmed;
    };
    // Items of gone incidents are removed before the count is taken. That is why 1 kept item, 1
    // gone item and 1,999 change items come to 2,000 and are not trimmed.
    const Case cases[] = {
        {"exactly 2,000 ids stay", 1999, false, false},
        {"2,001 ids keep the incident items alone", 2000, false, true},
        {"2,001 ids less a gone incident's item are 2,000 and stay", 1999, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WatchState state = stateWith({incident("kept", "pagey", now - days(1), now - days(1))});
        state.notified.insert("incident:Shop:kept");
        if (c.goneIncidentItem) state.notified.insert("incident:Shop:gone");
        for (int index = 0; index < c.changeItems; ++index) state.notified.insert("change:Shop:" + std::to_string(index));

        pruneState(state, catalogueWithStatusKinds(), historyDays, now);

        if (c.trimmed) {
            EXPECT_EQ(state.notified, std::set<std::string>{"incident:Shop:kept"});
        } else {
            EXPECT_EQ(state.notified.size(), 2000u);
            EXPECT_FALSE(state.notified.contains("incident:Shop:gone"));
            EXPECT_TRUE(state.notified.contains("change:Shop:0"));
        }
    }
}

}  // namespace
}  // namespace quillmere
