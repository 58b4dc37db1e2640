#include <gtest/gtest.h>

#include "app/shell/tray/menu_bar_glyph.hpp"

namespace quillmere {
namespace {

// The opacity of the picture at a point in logical pixels.
double alphaAt(const QImage& image, double x, double y) {
    const double scale = image.devicePixelRatio();
    return qAlpha(image.pixel(static_cast<int>(x * scale), static_cast<int>(y * scale))) / 255.0;
}

// Whether anything is drawn in a column range of the picture.
bool inkBetween(const QImage& image, double fromX, double toX) {
    const double scale = image.devicePixelRatio();
    for (int x = static_cast<int>(fromX * scale); x < static_cast<int>(toX * scale) && x < image.width(); ++x) {
        for (int y = 0; y < image.height(); ++y) {
            if (qAlpha(image.pixel(x, y)) > 0) return true;
        }
    }
    return false;
}

TEST(MenuBarGlyph, IsTwentyTwoWideWithoutANumberAndWiderWithOne) {
    for (const double scale : {1.0, 2.0}) {
        const QImage none = MenuBarGlyph::draw(0, Qt::black, scale);
        EXPECT_EQ(none.width(), static_cast<int>(22 * scale));
        EXPECT_EQ(none.height(), static_cast<int>(18 * scale));
        EXPECT_FALSE(inkBetween(none, 21, 22));

        const QImage ten = MenuBarGlyph::draw(10, Qt::black, scale);
        EXPECT_EQ(ten.height(), static_cast<int>(18 * scale));
        const double width = ten.width() / scale;
        EXPECT_GT(width, 25 + 8);  // two digits of a 12.5-point font
        EXPECT_LE(width, 25 + 20);
        EXPECT_EQ(width, std::floor(width)) << "the number's width is rounded up to a whole pixel";
        EXPECT_FALSE(inkBetween(ten, 22, 24.5)) << "three pixels of space before the number";
        EXPECT_TRUE(inkBetween(ten, 25, width));
    }
    EXPECT_EQ(MenuBarGlyph::draw(-1).width(), 22);
}

TEST(MenuBarGlyph, DrawsThreeBarsAtTheirOpacities) {
    const QImage glyph = MenuBarGlyph::draw(3);
    struct Probe {
        double x, y, opacity;
    };
    const Probe probes[] = {
        {11, 3.8, 0.45},   // top bar's middle
        {11, 9.0, 0.72},   // middle bar
        {11, 14.2, 1.0},   // bottom bar
        {3, 3.8, 0.0},     // left of the top bar, which starts at 5
        {11, 6.4, 0.0},    // the gap between the top and middle bars
        {2.5, 9.0, 0.0},   // left of the middle bar, which starts at 3.5
        {20.5, 14.2, 0.0}, // right of the bottom bar, which ends at 20
    };
    for (const Probe& probe : probes) {
        EXPECT_NEAR(alphaAt(glyph, probe.x, probe.y), probe.opacity, 0.02) << probe.x << "," << probe.y;
    }
    EXPECT_GT(alphaAt(glyph, 19.5, 14.2), 0.5) << "the bottom bar is the widest, 2 to 20";
    EXPECT_EQ(alphaAt(glyph, 19.5, 9.0), 0.0) << "the middle bar ends at 18.5";
}

TEST(MenuBarGlyph, SaysHowManyThingsAreForTheUser) {
    EXPECT_EQ(MenuBarGlyph::accessibleText(0), QStringLiteral("Quillmere, nothing needs you"));
    EXPECT_EQ(MenuBarGlyph::accessibleText(1), QStringLiteral("Quillmere, 1 thing for you"));
    EXPECT_EQ(MenuBarGlyph::accessibleText(2), QStringLiteral("Quillmere, 2 things for you"));
    EXPECT_EQ(MenuBarGlyph::accessibleText(10), QStringLiteral("Quillmere, 10 things for you"));
    EXPECT_EQ(MenuBarGlyph::countText(0), QString());
    EXPECT_EQ(MenuBarGlyph::countText(10), QStringLiteral("10"));
}

}  // namespace
}  // namespace quillmere
