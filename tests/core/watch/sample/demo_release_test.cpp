// The sample's payment SDK releases judged against the sample app that uses the SDK, with the sample code
// search standing in for the app's repository: the major release removes a function the app's webhook
// route calls, so it breaks the app at that line.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/stack/rules/change_rules.hpp"
#include "core/watch/sample/demo.hpp"

namespace quillmere {
namespace {

TEST(DemoRelease, MajorReleaseBreaksBrambletonAtItsWebhookRoute) {
    const auto demo = Demo::snapshot();
    const auto& brambleton = demo.apps.front();
    ASSERT_EQ(brambleton.name, "Brambleton");
    const auto current = brambleton.stack.packages.front().version();
    ASSERT_EQ(current, "22.6.2");

    const auto& releases = demo.state.changes.begin()->second;
    const auto& major = releases[1];
    const auto symbols = ChangeRules::symbols(major, {});
    ASSERT_FALSE(symbols.empty());
    const auto found = Demo::search(brambleton.name, symbols);
    EXPECT_EQ(found.size(), 1u);

    const auto judged = ChangeRules::assess(major, brambleton.name, current, {}, found);
    const auto* breaks = std::get_if<ChangeVerdict::BreaksYou>(&judged.verdict.value);
    ASSERT_NE(breaks, nullptr) << judged.verdict.word();
    EXPECT_EQ(breaks->symbol, "Stripe.constructEventWithoutVerification");
    EXPECT_EQ(breaks->at, (std::vector<CodeLocation>{{"src/routes/webhooks.ts", 10}}));
    EXPECT_NE(breaks->quote.find("Remove Stripe.constructEventWithoutVerification"), std::string::npos) << breaks->quote;
    EXPECT_EQ(judged.quotes.size(), 2u);

    // The patch release says nothing breaking; it is a major version ahead of the app all the same.
    const auto& patch = releases[0];
    EXPECT_TRUE(ChangeRules::symbols(patch, {}).empty());
    const auto patchJudged = ChangeRules::assess(patch, brambleton.name, current, {}, SymbolLocations{});
    EXPECT_EQ(patchJudged.verdict.word(), "Needs a look");
}

}  // namespace
}  // namespace quillmere
