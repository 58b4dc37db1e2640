/*
 * Checks that the sample account states built by accountSamples from the demo snapshot are
 * consistent in time: nothing a state shows may be dated after its source last answered.
 * statusReadUntil finds, for a vendor, the latest last-answer time among the watched sources whose
 * role is a status page or history feed of that vendor. Incidents and statuses are checked against
 * that vendor time, change entries against their own feed's time. The second test looks up one
 * named state and checks that its pages fail yet it still keeps one incident.
 */
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/screens/shots/account_shots.hpp"
#include "core/model/catalogue/catalogue.hpp"
#include "core/watch/plan/watch_plan.hpp"
#include "core/watch/sample/demo.hpp"

namespace quillmere {
namespace {

// The last answer of any status page or incident feed of the vendor.
std::optional<Date> statusReadUntil(const DemoSnapshot& sample, const std::string& vendor) {
    // Stays nullopt when the snapshot has no last answers, or when none of the vendor's sources
    // ever answered.
    std::optional<Date> latest;
    if (!sample.state.lastAnswers) return latest;
    // Sources come from the watch plan built over the sample's apps and the bundled catalogue, so
    // only sources the apps would watch count.
    for (const WatchedSource& source : WatchPlan::sources(sample.apps, Catalogue::bundled())) {
        const auto* status = std::get_if<SourceRole::Status>(&source.role.value);
        const auto* history = std::get_if<SourceRole::History>(&source.role.value);
        // A source counts when its role is a Status or History variant naming this vendor; any
        // other role is skipped.
        const bool ofVendor = (status && status->vendor == vendor) || (history && history->vendor == vendor);
        if (!ofVendor) continue;
        const auto answered = sample.state.lastAnswers->find(source.url);
        // Keeps the latest answer time across all matching sources.
        if (answered != sample.state.lastAnswers->end() && (!latest || answered->second > *latest))
            latest = answered->second;
    }
    return latest;
}

// Every state the pictures show is one a user can reach: nothing in it was read after its source last answered.
TEST(AccountShots, EveryStateHoldsOnlyWhatItsSourcesToldBeforeTheyStoppedAnswering) {
    const DemoSnapshot sample = Demo::snapshot();
    const std::vector<AccountSample> samples = accountSamples(sample);
    ASSERT_FALSE(samples.empty());
    for (const AccountSample& account : samples) {
        SCOPED_TRACE(account.name);
        const WatchState& state = account.sample.state;
        for (const auto& [id, incident] : state.incidents) {
            // An incident needs a page of its vendor that answered, and must have started no later
            // than that page's last answer.
            const auto read = statusReadUntil(account.sample, incident.vendor);
            ASSERT_TRUE(read) << id << " read from a page that never answered";
            EXPECT_LE(incident.started, *read) << id << " began after its page last answered";
        }
        for (const auto& [vendor, status] : state.statuses) {
            const auto read = statusReadUntil(account.sample, vendor);
            for (const Incident& incident : status.incidents)
                EXPECT_TRUE(read && incident.started <= *read) << incident.id << " in the last status of " << vendor;
        }
        // Change entries are checked against their own feed's url, not the vendor, and undated
        // entries are skipped.
        for (const auto& [url, entries] : state.changes) {
            std::optional<Date> read;
            if (state.lastAnswers)
                if (const auto found = state.lastAnswers->find(url); found != state.lastAnswers->end())
                    read = found->second;
            for (const ChangeEntry& entry : entries) {
                if (!entry.date) continue;
                EXPECT_TRUE(read && *entry.date <= *read) << url << ": a release dated after its feed last answered";
            }
        }
        // Offline, nothing was checked after the last pass in which anything answered.
        if (state.offline) {
            for (const auto& [key, results] : state.checks)
                for (const CheckResult& result : results)
                    EXPECT_TRUE(state.lastGood && result.at <= *state.lastGood) << key;
        }
    }
}

TEST(AccountShots, TheFailingPagesStillShowTheIncidentTheyToldOfBeforeFailing) {
    const DemoSnapshot sample = Demo::snapshot();
    for (const AccountSample& account : accountSamples(sample)) {
        // The loop returns at the first state with this name, so reaching FAIL means no such state
        // was made.
        if (account.name != "status-failing-incident") continue;
        EXPECT_FALSE(account.sample.state.failing.empty()) << "its pages fail now";
        EXPECT_EQ(account.sample.state.incidents.size(), 1U);
        return;
    }
    FAIL() << "no status-failing-incident state";
}

}  // namespace
}  // namespace quillmere
