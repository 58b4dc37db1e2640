#include <QGuiApplication>
#include <QScreen>

#include <gtest/gtest.h>

#include "app/platform/defaults.hpp"
#include "app/shell/window/main_window.hpp"
#include "support/scratch_settings.hpp"

namespace quillmere {
namespace {

using testing::ScratchSettings;

TEST(MainWindow, OpensAtItsFirstSizeWithItsMinimum) {
    MainWindow window(nullptr);
    window.bringToFront();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Quillmere"));
    EXPECT_EQ(window.size(), QSize(1280, 800));
    EXPECT_EQ(window.minimumSize(), QSize(1000, 640));
    EXPECT_TRUE(window.isVisible());
}

TEST(MainWindow, RemembersItsSizeUnlessScreenshotsAreTaken) {
    ScratchSettings scratch;
    Defaults defaults(scratch.path());
    {
        MainWindow window(&defaults);
        window.bringToFront();
        window.resize(1100, 700);
        window.close();
    }
    EXPECT_TRUE(defaults.windowGeometry(QStringLiteral("Quillmere main window")));
    MainWindow again(&defaults);
    EXPECT_EQ(again.size(), QSize(1100, 700));

    ScratchSettings shotScratch;
    Defaults shotDefaults(shotScratch.path());
    shotDefaults.setWindowGeometry(QStringLiteral("Quillmere main window"), again.saveGeometry());
    {
        MainWindow shot(nullptr);
        EXPECT_EQ(shot.size(), QSize(1280, 800)) << "a shot never takes a remembered size";
        shot.bringToFront();
        shot.resize(1200, 700);
        shot.close();
    }
    EXPECT_EQ(shotDefaults.windowGeometry(QStringLiteral("Quillmere main window")), again.saveGeometry());
}

TEST(MainWindow, KeepsItsRememberedPlaceAndStaysOnAScreen) {
    ScratchSettings scratch;
    Defaults defaults(scratch.path());
    QRect placed;
    {
        MainWindow window(&defaults);
        window.bringToFront();
        window.move(QPoint(20, 30));
        placed = window.geometry();
        window.close();
    }
    MainWindow again(&defaults);
    EXPECT_EQ(again.geometry(), placed) << "the remembered place, not the centre";

    again.move(QPoint(-50000, -50000));
    defaults.setWindowGeometry(QStringLiteral("Quillmere main window"), again.saveGeometry());
    MainWindow lost(&defaults);
    EXPECT_TRUE(QGuiApplication::primaryScreen()->availableGeometry().intersects(lost.frameGeometry()))
        << "a place off every screen is not kept";
}

TEST(MainWindow, ClosingOnlyHidesTheSameWindow) {
    MainWindow window(nullptr);
    int closed = 0;
    QObject::connect(&window, &MainWindow::closed, [&closed] { ++closed; });
    window.bringToFront();
    window.resize(1111, 777);
    EXPECT_TRUE(window.close());
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(closed, 1);
    window.bringToFront();
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.size(), QSize(1111, 777));
}

}  // namespace
}  // namespace quillmere
