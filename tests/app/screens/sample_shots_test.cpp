#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/model/screen_reads.hpp"
#include "app/screens/overview/overview_view.hpp"
#include "app/screens/overview/quiet_view.hpp"
#include "app/screens/shots/sample_shots.hpp"
#include "core/watch/sample/demo.hpp"

namespace quillmere {
namespace {

TEST(SampleShots, EveryScreenTheAppPageAnIncidentAndTheBannersAreDrawn) {
    const auto sample = Demo::snapshot();
    const auto overview = sampleOverview(sample, 8, Calendar::utc());
    const auto shots = shotList(sample.apps, overview);
    std::vector<std::string> names;
    for (const auto& shot : shots) names.push_back(shot.name);
    EXPECT_EQ(names, (std::vector<std::string>{"overview", "needs", "changes", "calendar", "history",
                                               "app-demo-brambleton", "incident", "offline-banner", "wake-banner",
                                               "quiet-overview"}));
    EXPECT_TRUE(shots[9].quiet);
    EXPECT_FALSE(shots[0].quiet);
    EXPECT_EQ(shotFile(shots[5], true), "app-demo-brambleton-dark.png");
    EXPECT_EQ(shots[7].banner->kind, Banner::Kind::offline);
    EXPECT_EQ(shots[8].banner->kind, Banner::Kind::wake);
    ASSERT_EQ(shots[6].screen.kind, Screen::Kind::incident);
    EXPECT_TRUE(ScreenReads::incident(overview, shots[6].screen.app, shots[6].screen.incident));
}

TEST(SampleShots, TheSampleShowsItsAppsBadgesAndFooterWithoutTheLeaveButton) {
    const auto sample = Demo::snapshot();
    const auto overview = sampleOverview(sample, 8, Calendar::utc());
    const auto shots = shotList(sample.apps, overview);

    const MainState incident = mainState(sampleInputs(sample, overview, Calendar::utc(), shots[6]));
    EXPECT_EQ(incident.detail.kind, DetailKind::incident);
    EXPECT_EQ(incident.detail.identity, shots[6].screen.app);
    EXPECT_EQ(incident.detail.incident, shots[6].screen.incident);
    const auto app = ScreenReads::appNamed(sample.apps, shots[6].screen.app);
    ASSERT_TRUE(app);
    EXPECT_EQ(incident.sidebar.selection, Screen::appPage(app->id)) << "an incident lights its app's row";
    EXPECT_FALSE(incident.toolbar.range);
    EXPECT_FALSE(incident.toolbar.leaveSample) << "screenshots hide it";
    EXPECT_EQ(incident.sidebar.footer, "Sample data · " + std::to_string(overview.servicesWatched) + " services");
    EXPECT_EQ(incident.sidebar.apps.size(), sample.apps.size());

    const MainState offline = mainState(sampleInputs(sample, overview, Calendar::utc(), shots[7]));
    EXPECT_TRUE(offline.sidebar.dimmed);
    EXPECT_EQ(offline.banner, shots[7].banner);
    EXPECT_TRUE(offline.toolbar.range);
    EXPECT_EQ(offline.toolbar.title, "Overview");
}

TEST(SampleShots, TheOverviewOfTheSampleAndOfItsQuietDay) {
    const auto sample = Demo::snapshot();
    const auto overview = sampleOverview(sample, 8, Calendar::utc());
    ASSERT_FALSE(ScreenReads::needs(overview).empty());

    OverviewView busy([&] { return sampleOverviewInputs(sample, overview, Calendar::utc()); });
    EXPECT_EQ(busy.content().state, OverviewState::normal);
    EXPECT_EQ(busy.cards().size(), sample.apps.size());
    EXPECT_EQ(busy.needRows().size(), std::min<std::size_t>(5, ScreenReads::needs(overview).size()));

    const Overview quiet = quietSample(overview);
    EXPECT_TRUE(ScreenReads::needs(quiet).empty());
    EXPECT_FALSE(quiet.items.empty()) << "what can wait stays";
    EXPECT_EQ(quiet.incidents, overview.incidents);
    const OverviewInputs inputs = sampleOverviewInputs(sample, quiet, Calendar::utc());
    OverviewView calm([&] { return inputs; });
    EXPECT_EQ(calm.content().state, OverviewState::quiet);
    const QuietContent content = calm.quiet()->content();
    EXPECT_EQ(content.strip.size(), 8u);
    EXPECT_EQ(content.sentence.substr(0, content.sentence.find(',')),
              std::to_string(overview.servicesWatched) + " services across " + std::to_string(sample.apps.size()) +
                  " apps");
    EXPECT_NE(content.facts[2].note, "Quillmere hasn't read your code to check") << "sample data never says so";
}

}  // namespace
}  // namespace quillmere
