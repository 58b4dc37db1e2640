#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/model/navigation.hpp"
#include "support/attention_item.hpp"
#include "support/watched_app.hpp"

namespace quillmere {
namespace {

struct Counted {
    int changes = 0;
    int windowShown = 0;
    Navigation navigation{[this] { ++changes; }, [this] { ++windowShown; }};
};

TEST(Navigation, SaysOnlyRealChanges) {
    Counted counted;
    Navigation& navigation = counted.navigation;
    navigation.setScreen(Screen{});
    navigation.setRange(8);
    navigation.setBanner(std::nullopt);
    navigation.setShowAddApp(false);
    EXPECT_EQ(counted.changes, 0) << "values set to what they are";

    navigation.setScreen(Screen::of(Screen::Kind::history));
    navigation.setRange(30);
    navigation.setBanner(Banner{Banner::Kind::info, "Checked"});
    navigation.setRatingPending(true);
    EXPECT_EQ(counted.changes, 4);
    EXPECT_EQ(navigation.range(), 30);
    EXPECT_TRUE(navigation.ratingPending());
}

TEST(Navigation, OpensANotificationsItemWhileTheOverviewHasItElseOnlyTheWindow) {
    Counted counted;
    Navigation& navigation = counted.navigation;
    Overview view;
    view.items = {testing::numberedChange(1)};

    navigation.openNotification("change:Brambleton:9", view);
    EXPECT_EQ(counted.windowShown, 1);
    EXPECT_EQ(navigation.screen(), Screen{});
    navigation.openNotification("change:Brambleton:1", std::nullopt);
    EXPECT_EQ(navigation.screen(), Screen{}) << "no overview yet";

    navigation.openNotification("change:Brambleton:1", view);
    EXPECT_EQ(counted.windowShown, 3);
    EXPECT_EQ(navigation.screen(), Screen::of(Screen::Kind::changes));
}

TEST(Navigation, FollowsAppsAddedRemovedAndReplaced) {
    Counted counted;
    Navigation& navigation = counted.navigation;
    navigation.setShowWelcome(true);

    navigation.appAdded("a1", true);
    EXPECT_EQ(navigation.screen(), Screen::appPage("a1"));
    EXPECT_FALSE(navigation.showWelcome());
    EXPECT_TRUE(navigation.askBackground());

    navigation.appRemoved("other");
    EXPECT_EQ(navigation.screen(), Screen::appPage("a1"));
    navigation.appRemoved("a1");
    EXPECT_EQ(navigation.screen(), Screen{});

    navigation.setScreen(Screen::of(Screen::Kind::needs));
    navigation.appsReplaced(true);
    EXPECT_EQ(navigation.screen(), Screen{});
    EXPECT_TRUE(navigation.showWelcome());
}

TEST(Navigation, OpensTheLaunchScreenOnceAtTheFirstOverview) {
    Counted counted;
    Navigation& navigation = counted.navigation;
    const std::vector<WatchedApp> apps = {testing::watchedApp("a1", "Shop"), testing::watchedApp("a2", "Pay")};
    navigation.selectAtFirstOverview("app:pa");
    navigation.openLaunchScreen(apps, Overview{});
    EXPECT_EQ(navigation.screen(), Screen::appPage("a2"));

    navigation.setScreen(Screen{});
    navigation.openLaunchScreen(apps, Overview{});
    EXPECT_EQ(navigation.screen(), Screen{}) << "only once";

    navigation.select("nothing like a screen", apps, Overview{});
    EXPECT_EQ(navigation.screen(), Screen{});
}

}  // namespace
}  // namespace quillmere
