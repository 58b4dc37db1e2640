// The watch engine holding the sample state builds the overview the sample shows: the sample code search finds the
// function the payment SDK's major release removes, and the sample's retirements and runtime cycle become
// deadlines of the apps that use them.

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include <gtest/gtest.h>

#include "core/fetch/http/offline_client.hpp"
#include "core/fetch/text/dates.hpp"
#include "core/watch/engine/watcher.hpp"
#include "core/watch/engine/watcher_fixture.hpp"
#include "core/watch/sample/demo.hpp"

namespace quillmere {
namespace {

Overview sampleOverview(const DemoSnapshot& demo) {
    Watcher watcher(std::make_shared<const Catalogue>(Catalogue::bundled()), std::make_shared<OfflineClient>(),
                    std::make_shared<test_support::NoCertificates>(), Calendar::utc(),
                    [now = demo.now] { return now; }, demo.state, {}, {}, 90);
    const CodeSearchCallback search = [](const WatchedApp& app, const std::vector<std::string>& symbols,
                                         const std::vector<std::string>&) {
        return std::optional<SymbolLocations>(Demo::search(app.name, symbols));
    };
    return watcher.overview(demo.apps, demo.observations, demo.now, 8, Calendar::utc(), search);
}

TEST(DemoOverview, TheMajorPaymentReleaseBreaksBrambletonAtItsWebhookRoute) {
    const auto demo = Demo::snapshot();
    const auto overview = sampleOverview(demo);

    const auto major = std::find_if(overview.changes.begin(), overview.changes.end(),
                                    [](const ChangeAssessment& a) { return a.change.id == "npm:stripe:v23.0.0"; });
    ASSERT_NE(major, overview.changes.end());
    EXPECT_EQ(major->app, "Brambleton");
    const auto* breaks = std::get_if<ChangeVerdict::BreaksYou>(&major->verdict.value);
    ASSERT_NE(breaks, nullptr);
    EXPECT_EQ(breaks->symbol, "Stripe.constructEventWithoutVerification");
    EXPECT_EQ(breaks->at, (std::vector<CodeLocation>{{"src/routes/webhooks.ts", 10}}));

    const auto item = std::find_if(overview.items.begin(), overview.items.end(), [](const AttentionItem& i) {
        return i.id == "change:Brambleton:npm:stripe:v23.0.0";
    });
    ASSERT_NE(item, overview.items.end());
    EXPECT_EQ(item->level, Level::thisWeek);
    EXPECT_TRUE(item->detail.ends_with("`Stripe.constructEventWithoutVerification` in src/routes/webhooks.ts:10"))
        << item->detail;
}

TEST(DemoOverview, RetirementsAndTheRuntimeCycleAreDeadlinesOfTheAppsThatUseThem) {
    const auto overview = sampleOverview(Demo::snapshot());
    std::vector<std::string> deadlines;
    for (const auto& deadline : overview.deadlines)
        deadlines.push_back(deadline.id() + " " + Dates::dayString(deadline.date));
    // The sample apps list no domains, so there is no certificate or registration deadline; Cobbleway ships to
    // the App Store, but the sample holds no upcoming requirements.
    EXPECT_EQ(deadlines, (std::vector<std::string>{
                             "modelRetirement:Dunnacott:gpt-4o 2027-01-14",
                             "runtimeEnd:Brambleton:Node.js 22 2027-04-30",
                             "runtimeEnd:Wrenmoor Photo:Node.js 22 2027-04-30",
                             "modelRetirement:Wrenmoor Photo:gemini-3.5-flash 2027-05-19",
                         }));
}

}  // namespace
}  // namespace quillmere
