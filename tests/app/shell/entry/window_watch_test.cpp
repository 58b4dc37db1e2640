/*
 * Checks that shownChanged fires only when the app goes from no window on screen to some, or back.
 * It fires true once for two windows shown together, stays quiet while one of two hides, fires
 * false when the last is minimised, and fires true on a show.
 */
#include <QSignalSpy>
#include <QWidget>

#include <gtest/gtest.h>

#include "app/shell/entry/window_watch.hpp"
#include "support/event_loop.hpp"

namespace quillmere {
namespace {

TEST(WindowWatch, SaysWhenTheLastWindowGoesAndWhenOneComesBackOnce) {
    WindowWatch watch;
    QSignalSpy told(&watch, &WindowWatch::shownChanged);
    QWidget first;
    QWidget second;
    first.show();
    second.show();
    ASSERT_TRUE(testing::spinUntil([&] { return told.count() == 1; }));
    EXPECT_TRUE(told.takeFirst().front().toBool());

    first.hide();
    // A signal that must not come cannot be awaited, so the test waits a fixed time instead.
    testing::spinFor(std::chrono::milliseconds(50));
    EXPECT_EQ(told.count(), 0) << "another window is still shown";

    second.showMinimized();
    ASSERT_TRUE(testing::spinUntil([&] { return told.count() == 1; }));
    EXPECT_FALSE(told.takeFirst().front().toBool()) << "a minimised window is not on screen";

    first.show();
    ASSERT_TRUE(testing::spinUntil([&] { return told.count() == 1; }));
    EXPECT_TRUE(told.takeFirst().front().toBool());
    EXPECT_TRUE(WindowWatch::anyWindowShown());
}

}  // namespace
}  // namespace quillmere
