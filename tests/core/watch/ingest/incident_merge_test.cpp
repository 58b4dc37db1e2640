/*
 * Checks how two copies of one incident are joined by mergeIncident, by Watcher::merge, and by
 * storeMerged, which writes the join into a map of incidents. A table pairs an optional stored
 * copy with a fresh one and gives the expected join. Every case must give the same result from
 * both merge functions and, when a copy is stored, with the two copies swapped. A second test pins
 * down ties between copies updated at the same moment, and a third checks that storeMerged files
 * the result under the fresh reading's id.
 */
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/watch/engine/watcher.hpp"
#include "core/watch/ingest/incident_merge.hpp"

namespace quillmere {
namespace {

using std::chrono::hours;

// A fixed moment that every start, update and end below is built from.
const Date noon = *civilDate(2025, 3, 4, 12);

// Every copy shares one id, vendor, title and link. Each has one update at its start and a last
// update an hour after it, so copies differ only where a case changes them.
Incident reading(Date started, Impact impact, std::vector<std::string> components) {
    Incident made;
    made.id = "acme:p31z";
    made.vendor = "acme";
    made.title = "Elevated error rates";
    made.impact = impact;
    made.started = started;
    made.updated = started + hours(1);
    made.components = std::move(components);
    made.updates = {IncidentUpdate{started, "Investigating", "We are looking into it."}};
    made.url = "https://stspg.io/acme-p31z";
    return made;
}

// As the expected joins show: the earlier start and higher impact win, components and updates are
// united, and the remaining fields come from the copy updated later.
TEST(IncidentMerge, JoinsTwoCopiesFieldByFieldSoNeitherLosesWhatOnlyItKnows) {
    const Incident stored = reading(noon, Impact::major, {"API", "Webhooks"});

    // A later reading that says less: later start, lower impact, no components, and the incident's end.
    Incident later = reading(noon + hours(2), Impact::minor, {});
    later.title = "Error rates recovering";
    later.resolved = noon + hours(4);
    later.updated = noon + hours(4);
    later.locations = {"eu-west"};
    later.updates.push_back(IncidentUpdate{noon + hours(4), "Resolved", "Fixed."});
    later.url = "https://stspg.io/acme-p31z-2";
    later.isMaintenance = true;
    later.scheduledUntil = noon + hours(5);
    // The title, end, locations, link, maintenance flag and scheduled end all come from `later`,
    // which was updated at noon+4 against the stored copy's noon+1. The three updates are expected
    // in time order.
    Incident laterJoined = later;
    laterJoined.started = noon;
    laterJoined.impact = Impact::major;
    laterJoined.components = {"API", "Webhooks"};
    laterJoined.updates = {IncidentUpdate{noon, "Investigating", "We are looking into it."},
                           IncidentUpdate{noon + hours(2), "Investigating", "We are looking into it."},
                           IncidentUpdate{noon + hours(4), "Resolved", "Fixed."}};

    // A copy that starts earlier (a history feed's start to the minute) but was updated before the stored one:
    // it adds its start and its component, and nothing else of it wins.
    Incident earlierStart = reading(noon - hours(1), Impact::none, {"DNS"});
    earlierStart.updated = noon;
    earlierStart.title = "Old title";
    earlierStart.url.reset();
    earlierStart.updates = {IncidentUpdate{noon, "Investigating", "We are looking into it."}};
    // Updated at noon, before the stored copy's noon+1, so only its earlier start and its extra
    // component, added after the stored ones, reach the join.
    Incident earlierJoined = stored;
    earlierJoined.started = noon - hours(1);
    earlierJoined.components = {"API", "Webhooks", "DNS"};

    // A newer copy that lists the incident as open again.
    Incident resolvedStored = stored;
    resolvedStored.resolved = noon + hours(1);
    Incident reopened = reading(noon, Impact::major, {"API", "Webhooks"});
    reopened.updated = noon + hours(3);
    Incident reopenedJoined = reopened;

    // An older copy that says it ended does not close what the newer copy lists as open.
    Incident olderClosed = stored;
    olderClosed.updated = noon;
    olderClosed.resolved = noon;
    olderClosed.scheduledUntil = noon + hours(9);
    Incident stillOpen = stored;
    stillOpen.scheduledUntil = noon + hours(9);

    // Closed when a summary stopped listing it; the history feed then gives the real end.
    Incident closedByOmission = stored.closed(noon + hours(6));
    Incident historyEnd = reading(noon - std::chrono::minutes(1), Impact::minor, {});
    historyEnd.resolved = noon + hours(2);
    historyEnd.updated = noon + hours(2);
    historyEnd.updates = {};
    Incident endJoined = closedByOmission;
    endJoined.started = historyEnd.started;
    endJoined.resolved = noon + hours(2);

    const struct {
        const char* what;
        std::optional<Incident> stored;
        Incident fresh;
        Incident merged;
    } cases[] = {
        {"both ended: the earlier end", closedByOmission, historyEnd, endJoined},
        {"nothing stored", std::nullopt, later, later},
        {"later start, lower impact, no components, ended", stored, later, laterJoined},
        {"earlier start, updated before the stored copy", stored, earlierStart, earlierJoined},
        {"the same reading again", stored, stored, stored},
        {"reopened by a newer copy", resolvedStored, reopened, reopenedJoined},
        {"an older copy's end", stored, olderClosed, stillOpen},
    };
    for (const auto& one : cases) {
        // The free function and the Watcher's static merge are expected to give identical results
        // for every case.
        EXPECT_EQ(mergeIncident(one.stored, one.fresh), one.merged) << one.what;
        EXPECT_EQ(Watcher::merge(one.stored, one.fresh), one.merged) << one.what;
        if (one.stored) {
            // Swapping is only possible when a copy is stored, and it must not change the result.
            EXPECT_EQ(mergeIncident(one.fresh, *one.stored), one.merged) << one.what << ", swapped";
        }
    }
}

TEST(IncidentMerge, IsTheSameWhicheverCopyIsStored) {
    // Copies updated at the same moment, each knowing something the other does not.
    Incident summary = reading(noon + std::chrono::seconds(23), Impact::major, {"API"});
    summary.updated = noon + hours(1);
    summary.url = "https://stspg.io/acme-p31z";
    summary.locations = {"us-east"};
    Incident history = reading(noon, Impact::minor, {});
    history.updated = noon + hours(1);
    history.url = "https://status.acme.test/incidents/p31z";
    history.title = "Elevated error rates on the API";
    history.locations = {"eu-west", "us-east"};
    history.updates = {IncidentUpdate{noon + hours(1), "Monitoring", "A fix has been deployed."}};
    history.isMaintenance = false;
    Incident closedHistory = history;
    closedHistory.resolved = noon + hours(1);

    // The result must be the same whether or not the history copy has ended.
    for (const auto& other : {history, closedHistory}) {
        const Incident oneWay = mergeIncident(summary, other);
        EXPECT_EQ(oneWay, mergeIncident(other, summary));
        EXPECT_EQ(oneWay.started, noon);
        EXPECT_EQ(oneWay.impact, Impact::major);
        EXPECT_EQ(oneWay.components, std::vector<std::string>{"API"});
        // Locations are united and must come out in the same order whichever copy comes first.
        EXPECT_EQ(oneWay.locations, (std::vector<std::string>{"eu-west", "us-east"}));
        // The summary's update at its start and the history's update an hour later are both kept.
        EXPECT_EQ(oneWay.updates.size(), 2u);
        EXPECT_EQ(oneWay.resolved, other.resolved) << "a copy that says it ended wins a tie";
    }
}

// The first store shares the stored id and joins with it, keeping noon, major impact and API. The
// second has a new id and is inserted unchanged.
TEST(IncidentMerge, StoresTheMergeUnderTheFreshReadingsId) {
    std::map<std::string, Incident> incidents{{"acme:p31z", reading(noon, Impact::major, {"API"})}};
    storeMerged(incidents, reading(noon + hours(1), Impact::minor, {}));
    Incident other = reading(noon, Impact::minor, {});
    other.id = "acme:q2";
    storeMerged(incidents, other);

    ASSERT_EQ(incidents.size(), 2u);
    EXPECT_EQ(incidents.at("acme:p31z").started, noon);
    EXPECT_EQ(incidents.at("acme:p31z").impact, Impact::major);
    EXPECT_EQ(incidents.at("acme:p31z").components, std::vector<std::string>{"API"});
    EXPECT_EQ(incidents.at("acme:q2"), other);
}

}  // namespace
}  // namespace quillmere
