#include <gtest/gtest.h>

#include "core/watch/engine/watcher_fixture.hpp"
#include "core/watch/overview/overview_catalogue.hpp"

namespace quillmere {
namespace {

// The code search runs under the engine's lock; calling back into the engine from it would wait for ever.
TEST(WatcherOverviewDeathTest, ACodeSearchThatCallsBackIntoTheEngineStopsTheProgram) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    test_support::WatcherFixture engine(test_support::overviewCatalogue());
    WatchedApp shop;
    shop.name = "Shop";
    shop.stack.services = {UsedService{ServiceRef::vendor("stripe"), {}, std::nullopt, Reliance::stopsApp, false}};
    shop.stack.packages = {PackageUse{"npm", "stripe", "17.2.0", std::nullopt, "package.json"}};
    WatchState state;
    state.changes["https://github.com/stripe/stripe-node/releases.atom"] = {ChangeEntry{
        "npm:stripe:v18.0.0", ServiceRef::vendor("stripe"), "npm:stripe", "18.0.0", "stripe v18.0.0", std::nullopt,
        std::nullopt, "<ul><li>\u26A0\uFE0F Removed <code>Stripe.webhooks.legacyVerify()</code>.</li></ul>"}};
    engine.watcher.replaceState(state);
    const Date now = *civilDate(2026, 3, 2, 12);

    const CodeSearchCallback callsBack = [&engine](const WatchedApp&, const std::vector<std::string>&,
                                                   const std::vector<std::string>&) {
        (void)engine.watcher.state();
        return std::optional<SymbolLocations>();
    };
    EXPECT_DEATH(engine.watcher.overview({shop}, {}, now, 8, Calendar::utc(), callsBack),
                 "called back into while it held its lock");
}

}  // namespace
}  // namespace quillmere
