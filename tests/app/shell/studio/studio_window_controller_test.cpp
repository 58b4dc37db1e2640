/*
 * Checks that StudioWindowController builds its StudioWindow only on the first show, through the
 * Setup callbacks, and reuses that window on every later show. The harness wires each callback to
 * note what it was asked: it counts font registrations, keeps the reduce-motion value the window
 * factory received, and gives the window a clock the test moves by hand. The first test also
 * checks the window's fixed size and title-bar buttons. It then checks that the arrivals read from
 * the frame stay the same after closing and showing again.
 */
#include <QTest>

#include <gtest/gtest.h>

#include "app/screens/studio/studio_card.hpp"
#include "app/shell/studio/studio_window_controller.hpp"

namespace quillmere {
namespace {

// The controller is declared last, so the fields its callbacks capture through this are already
// set up when setup() runs in its initialiser.
struct ControllerHarness {
    // Clock value the window reads; tests add to it to move time forward before reading a frame.
    double now = 50;
    int fontRegistrations = 0;
    // Stays empty until the window factory runs, so a test can tell whether it ran and with what
    // value.
    std::optional<bool> reduceMotionAsked;
    StudioWindowController controller{setup()};

    StudioWindowController::Setup setup() {
        StudioWindowController::Setup made;
        made.registerFonts = [this] { ++fontRegistrations; };
        // Always true, so expecting true at the factory shows the controller passes this answer on
        // to it.
        made.reduceMotion = [] { return true; };
        made.window = [this](bool reduceMotion) {
            reduceMotionAsked = reduceMotion;
            StudioWindow::Setup window;
            window.list = StudioList{{"ferncastle", "https://ferncastle.example"},
                                     {{"one", "One", "The first", "Mac app", "https://ferncastle.example/one", {}}}};
            window.reduceMotion = reduceMotion;
            // Reads now at call time, so changes to harness.now reach the window's frame.
            window.clock = [this] { return now; };
            window.openUrl = [](const QUrl&) {};
            window.icon = [](const QString&) { return std::optional<QImage>(); };
            return window;
        };
        return made;
    }
};

TEST(StudioWindowController, ShowsOneFixedWindowAndBringsItBackAsItWas) {
    ControllerHarness harness;
    // Nothing is built before the first show: there is no window and no fonts are registered.
    EXPECT_EQ(harness.controller.window(), nullptr);
    EXPECT_EQ(harness.fontRegistrations, 0);

    harness.controller.show();
    StudioWindow* window = harness.controller.window();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    EXPECT_EQ(harness.fontRegistrations, 1);
    EXPECT_EQ(harness.reduceMotionAsked, true);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("More from ferncastle"));
    EXPECT_TRUE(window->isWindow());
    // Its size is its content's, and fixed; it has no minimise or maximise button.
    EXPECT_EQ(window->size(), window->sizeHint());
    EXPECT_EQ(window->minimumSize(), window->maximumSize());
    EXPECT_EQ(window->width(), 560);
    const Qt::WindowFlags flags = window->windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
    // The width stays 560 because the minimum and maximum sizes are equal.
    window->resize(900, 900);
    EXPECT_EQ(window->width(), 560);

    // A second show gives the same window, made once.
    harness.controller.show();
    EXPECT_EQ(harness.controller.window(), window);
    EXPECT_EQ(harness.fontRegistrations, 1);

    // Moves the clock from 50 to 80 before reading the first card's arrival.
    harness.now += 30;
    const auto arrived = window->frame();
    EXPECT_EQ(arrived.cards.at(0), (Arrival{1, 0}));

    // Closing hides it; showing again brings back the same window with everything in place, no arrivals replayed.
    EXPECT_TRUE(window->close());
    EXPECT_FALSE(window->isVisible());
    // A small step forward; an unchanged frame after showing again means the arrivals were not
    // replayed.
    harness.now += 1;
    harness.controller.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    EXPECT_EQ(harness.controller.window(), window);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->frame().cards.at(0), (Arrival{1, 0}));
    EXPECT_EQ(window->frame().footer, (Arrival{1, 0}));
}

TEST(StudioWindowController, EscapeAndTheCloseKeyCloseTheWindow) {
    ControllerHarness harness;
    // Both keys use one harness, so each pass shows again the window the last pass closed.
    for (const QKeySequence& keys : {QKeySequence(Qt::Key_Escape), QKeySequence(QKeySequence::Close)}) {
        SCOPED_TRACE(keys.toString().toStdString());
        harness.controller.show();
        StudioWindow* window = harness.controller.window();
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        QTest::keySequence(window, keys);
        EXPECT_FALSE(window->isVisible());
    }
}

}  // namespace
}  // namespace quillmere
