/*
 * Tests the studio screen's drawing and timing helpers one at a time. These cover the seeded grain
 * tile and how it is painted, spring and easing curves with the card, mark and glow timelines
 * built on them, and retargetable spring values. They also cover icon framing, the mark's
 * size-independent drawing, blurred shadows and their cache, and the filter that decides which
 * addresses may open in a browser. Each test calls the helper directly, either on plain numbers or
 * by painting into a small QImage and reading pixels back. None of them builds a window.
 */
#include <cstdint>
#include <numeric>
#include <optional>
#include <string>
#include <vector>

#include <QImage>
#include <QPainter>
#include <QRectF>

#include <gtest/gtest.h>

#include "app/screens/studio/grain.hpp"
#include "app/screens/studio/motion.hpp"
#include "app/screens/studio/shadow.hpp"
#include "app/screens/studio/studio_icon.hpp"
#include "app/screens/studio/studio_mark.hpp"
#include "app/screens/studio/web_link.hpp"

namespace quillmere {
namespace {

// The tile is pinned by its format, its size, its identity across calls and a fingerprint: its
// first and last four bytes plus the sum of all 25,600. Any change to the seed or the generator
// shows up here.
TEST(Grain, TileIsTheSeededNoise) {
    const QImage& tile = Grain::tile();
    ASSERT_EQ(tile.format(), QImage::Format_Grayscale8);
    ASSERT_EQ(tile.size(), QSize(160, 160));
    // Comparing addresses proves tile() hands back the same image each time rather than building a
    // new one per call.
    EXPECT_EQ(&tile, &Grain::tile());
    std::vector<int> bytes;
    // Each row is read through constScanLine, so the copy does not depend on the image's row
    // stride.
    for (int y = 0; y < 160; ++y) bytes.insert(bytes.end(), tile.constScanLine(y), tile.constScanLine(y) + 160);
    EXPECT_EQ(std::vector<int>(bytes.begin(), bytes.begin() + 4), (std::vector<int>{239, 212, 108, 104}));
    EXPECT_EQ(std::vector<int>(bytes.end() - 4, bytes.end()), (std::vector<int>{125, 143, 96, 18}));
    // accumulate keeps its running total in the type of its start value, so the std::int64_t start
    // makes the sum 64-bit.
    EXPECT_EQ(std::accumulate(bytes.begin(), bytes.end(), std::int64_t{0}), 3269601);
}

// Pixel x must equal pixel x + 80 for x from 0 to 159, which covers the whole 240-pixel width.
// Whatever scale paint uses for the 160-pixel tile, its period on the canvas must be 80.
TEST(Grain, RepeatsEveryEightyPixels) {
    QImage canvas(240, 100, QImage::Format_RGB32);
    canvas.fill(QColor(11, 31, 36));
    QPainter painter(&canvas);
    Grain::paint(painter, QRectF(0, 0, 240, 100));
    painter.end();
    int differs = 0;
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 160; ++x) {
            EXPECT_EQ(canvas.pixel(x, y), canvas.pixel(x + 80, y)) << x << "," << y;
            // A plain fill would pass the repeat check trivially, so this counts the pixels that
            // differ from the top-left one.
            differs += canvas.pixel(x, y) != canvas.pixel(0, 0);
        }
    }
    EXPECT_GT(differs, 0);  // the grain shows, faintly
}

// Every spring must stay at 0 at and before its start, pass 0.3 by half its response and reach
// exactly 1 at settleTime, which is under three seconds. Both easings clamp inputs outside 0 to 1.
TEST(Motion, SpringsSettleAtTheirEndAndEasingsSpanZeroToOne) {
    for (const Spring spring : {arrivalSpring, markSpring, hoverSpring, pressSpring}) {
        SCOPED_TRACE(spring.response);
        EXPECT_EQ(spring.progress(-1), 0);
        EXPECT_EQ(spring.progress(0), 0);
        EXPECT_GT(spring.progress(spring.response / 2), 0.3);
        // An exact 1 here means progress snaps to the end at settleTime instead of only
        // approaching it.
        EXPECT_EQ(spring.progress(spring.settleTime()), 1);
        EXPECT_LT(spring.settleTime(), 3);
        // Close to the end well before it is called settled.
        EXPECT_NEAR(spring.progress(spring.settleTime() * 0.99), 1, 1e-2);
    }
    EXPECT_GT(markSpring.progress(0.45), 1);  // a damping of 0.62 overshoots
    for (const auto ease : {easeOut, easeInOut}) {
        EXPECT_EQ(ease(0), 0);
        EXPECT_EQ(ease(1), 1);
        EXPECT_EQ(ease(-1), 0);
        EXPECT_EQ(ease(2), 1);
    }
    // easeOut runs ahead of linear at the midpoint, while easeInOut is symmetric and lands exactly
    // on 0.5.
    EXPECT_GT(easeOut(0.5), 0.5);
    EXPECT_DOUBLE_EQ(easeInOut(0.5), 0.5);
}

// The delays fit 0.28 s plus 0.08 s per card index: card 3 gives 0.28 + 3 × 0.08 = 0.52. The
// footer after four cards takes the next slot, 0.60. The card under test has index 2, so its delay
// is 0.44 and its rise is 16.
TEST(Motion, ArrivalsFollowTheirDelays) {
    EXPECT_DOUBLE_EQ(cardDelay(0), 0.28);
    EXPECT_DOUBLE_EQ(cardDelay(3), 0.52);
    EXPECT_DOUBLE_EQ(footerDelay(4), cardDelay(3) + 0.08);
    const Arrive card{cardDelay(2), 16};
    // With motion: waiting, lowered by its rise, until its delay; rising with the spring; in place at the end.
    EXPECT_EQ(card.at(0.43, false), (Arrival{0, 16}));
    // This samples 0.59 s, which is 0.15 s into the rise: the card is partly visible and partly
    // lowered.
    const Arrival rising = card.at(0.44 + 0.15, false);
    EXPECT_GT(rising.opacity, 0);
    EXPECT_GT(rising.offset, 0);
    EXPECT_LT(rising.offset, 16);
    EXPECT_EQ(card.at(card.endsAt(false), false), (Arrival{1, 0}));
    // Reduce motion: a 0.3-second fade after half the delay, never lowered.
    EXPECT_EQ(card.at(0.22, true), (Arrival{0, 0}));
    // With reduced motion the fade starts at half the delay, 0.22 s, and lasts 0.3 s. Halfway
    // through, the opacity is easeOut of the linear fraction 0.5.
    EXPECT_NEAR(card.at(0.22 + 0.15, true).opacity, easeOut(0.5), 1e-9);
    EXPECT_EQ(card.at(0.22 + 0.3, true), (Arrival{1, 0}));
    // The reduced fade therefore ends at 0.22 + 0.3 = 0.52 s.
    EXPECT_DOUBLE_EQ(card.endsAt(true), 0.52);
    // The mark grows and turns with motion, and only fades without.
    EXPECT_EQ(markAt(0, false), (MarkArrival{0, 0.82, -8, 0}));
    // With motion the mark goes from scale 0.82 at -8 degrees at time 0 to full size and upright
    // at markSpring's settle time.
    EXPECT_EQ(markAt(markSpring.settleTime(), false), (MarkArrival{1, 1, 0, 0.55}));
    const MarkArrival fading = markAt(0.1, true);
    EXPECT_EQ(fading.scale, 1);
    EXPECT_EQ(fading.degrees, 0);
    EXPECT_GT(fading.opacity, 0);
    EXPECT_LT(fading.opacity, 1);
}

// With motion the glow swings linearly between radius 360 at opacity 0.82 and radius 420 at
// opacity 1. It peaks at 7 s, is back at 14 s and peaks again at 21 s, so each way takes seven
// seconds.
TEST(Motion, TheGlowBreathesOverSevenSecondsEachWay) {
    const struct {
        double seconds;
        Glow glow;
    } cases[] = {{0, {360, 0.82}}, {3.5, {390, 0.91}}, {7, {420, 1}}, {10.5, {390, 0.91}}, {14, {360, 0.82}},
                 {21, {420, 1}}};
    for (const auto& test : cases) {
        SCOPED_TRACE(test.seconds);
        const Glow glow = glowAt(test.seconds, true);
        EXPECT_NEAR(glow.radius, test.glow.radius, 1e-9);
        EXPECT_NEAR(glow.opacity, test.glow.opacity, 1e-9);
        // glowAt's flag has the opposite sense to Arrive::at's. Here true means the glow breathes,
        // and false holds it at its smallest values whatever the time.
        EXPECT_EQ(glowAt(test.seconds, false), (Glow{360, 0.82}));
    }
}

// A SpringValue starts settled at 0. setTarget takes the time the move begins. Retargeting
// mid-flight starts the new move from the current value, so the value read at the switch instant
// does not jump. Ten seconds later it has settled at 0, well past hoverSpring's settle time.
TEST(Motion, SpringValuesRetargetFromWhereTheyAre) {
    SpringValue hover(hoverSpring);
    EXPECT_TRUE(hover.settled(0));
    hover.setTarget(1, 10);
    EXPECT_FALSE(hover.settled(10.1));
    const double halfway = hover.at(10.1);
    EXPECT_GT(halfway, 0);
    hover.setTarget(0, 10.1);
    EXPECT_DOUBLE_EQ(hover.at(10.1), halfway);
    EXPECT_EQ(hover.at(20), 0);
    EXPECT_TRUE(hover.settled(20));
}

// framesWhole is a case-sensitive prefix check at position 0: a lower-case kicker, a leading space
// and an empty kicker all fail. A whole icon's rect keeps the square's centre and is scaled by
// 1024/824, so 52 grows to about 64.6 and reaches about 6.3 px past each side.
TEST(StudioIcon, FramesMacIconsWholeAndClipsTheRest) {
    const struct {
        std::string kicker;
        bool whole;
    } cases[] = {{"Mac", true}, {"Mac app", true}, {"MacBook tool", true}, {"mac app", false},
                 {"Desktop app", false}, {" Mac app", false}, {"", false}};
    for (const auto& test : cases) {
        SCOPED_TRACE(test.kicker);
        EXPECT_EQ(StudioIcon::framesWhole(test.kicker), test.whole);
    }
    const QRectF square(10, 20, 52, 52);
    EXPECT_EQ(StudioIcon::imageRect(square, false), square);
    const QRectF whole = StudioIcon::imageRect(square, true);
    EXPECT_DOUBLE_EQ(whole.width(), 52.0 * 1024 / 824);
    EXPECT_EQ(whole.center(), square.center());

    // Drawn: the clipped icon leaves its corners clear; the whole one reaches past its square.
    QImage blue(100, 100, QImage::Format_ARGB32);
    blue.fill(Qt::blue);
    for (const bool framedWhole : {false, true}) {
        QImage canvas(80, 80, QImage::Format_ARGB32);
        canvas.fill(Qt::transparent);
        QPainter painter(&canvas);
        // The square spans 14 to 66. Pixel (11, 40) lies 3 px outside it, inside the whole icon's
        // extra 6.3 px. Pixel (15, 15) sits in the square's corner, which clipping rounds away.
        StudioIcon::paint(painter, QRectF(14, 14, 52, 52), blue, framedWhole);
        painter.end();
        EXPECT_EQ(qAlpha(canvas.pixel(40, 40)), 255);
        EXPECT_EQ(qAlpha(canvas.pixel(15, 15)), framedWhole ? 255 : 0);
        EXPECT_EQ(qAlpha(canvas.pixel(11, 40)), framedWhole ? 255 : 0);
    }
}

// The mark is drawn at 64 and at 256 pixels. Sample points multiplied by 4 must land on the same
// features at both sizes, and the far corner must stay transparent.
TEST(StudioMark, KeepsItsProportionsAtAnySize) {
    const auto draw = [](int side) {
        QImage canvas(side, side, QImage::Format_ARGB32);
        canvas.fill(Qt::transparent);
        QPainter painter(&canvas);
        StudioMark::paint(painter, QRectF(0, 0, side, side));
        painter.end();
        return canvas;
    };
    const QImage small = draw(64);
    const QImage large = draw(256);
    // The left eye's centre, turned -6 degrees about the middle, is dark in both; the face's middle is amber.
    for (const auto& [image, scale] : {std::pair{&small, 1}, std::pair{&large, 4}}) {
        const QColor eye = image->pixelColor(24 * scale, 31 * scale);
        EXPECT_LT(eye.red(), 60) << scale;
        const QColor face = image->pixelColor(32 * scale, 20 * scale);
        EXPECT_GT(face.red(), 240) << scale;
        EXPECT_EQ(qAlpha(image->pixel(2 * scale, 2 * scale)), 0) << scale;
    }
}

// A 12-pixel blur needs a margin over 6 on each side, and the image grows by twice that margin,
// truncated to whole pixels. The middle keeps the requested colour almost opaque, the corner is
// empty, and 3 px inside the margin is partly covered.
TEST(Shadow, BlursTheShapeIntoAMarginAndKeepsItsColour) {
    QImage square(40, 40, QImage::Format_ARGB32_Premultiplied);
    square.fill(Qt::black);
    const Shadow shadow = blurredShadow(square, 12, QColor(255, 0, 0));
    EXPECT_GT(shadow.margin, 6);
    EXPECT_EQ(shadow.image.width(), static_cast<int>(40 + 2 * shadow.margin));
    // The shadow image is premultiplied, so the pixel is unpremultiplied before its colour is
    // compared. Otherwise the red channel would read scaled down by alpha.
    const QColor middle = QColor::fromRgba(qUnpremultiply(shadow.image.pixel(shadow.image.width() / 2, shadow.image.height() / 2)));
    EXPECT_EQ(middle.red(), 255);
    EXPECT_EQ(middle.green(), 0);
    EXPECT_GT(middle.alpha(), 200);
    EXPECT_EQ(qAlpha(shadow.image.pixel(0, 0)), 0);
    const int beside = qAlpha(shadow.image.pixel(static_cast<int>(shadow.margin) - 3, shadow.image.height() / 2));
    EXPECT_GT(beside, 0);
    EXPECT_LT(beside, middle.alpha());

    // The make callback counts how often the cache asks for a source image, so each miss can be
    // seen.
    ShadowCache cache;
    int made = 0;
    const auto make = [&] {
        ++made;
        return square;
    };
    const ShadowCache::Key key{"card", 40, 40, 12, qRgb(0, 0, 0), 1};
    const Shadow* first = &cache.shadow(key, make);
    // A hit returns the same stored Shadow without calling make, so the reference stays valid
    // across lookups.
    EXPECT_EQ(&cache.shadow(key, make), first);
    // Changing only the blur radius is a different key, so it makes a second entry and a second
    // call to make.
    cache.shadow({"card", 40, 40, 22, qRgb(0, 0, 0), 1}, make);
    EXPECT_EQ(made, 2);
    EXPECT_EQ(cache.size(), 2U);
}

// browserAddress returns a URL only for the http and https schemes, matched case-insensitively,
// and only when there is a non-empty host. Other schemes, an empty host, a bare path, a lone
// fragment and empty text give nothing.
TEST(WebLink, OpensOnlyHttpAndHttpsAddressesWithAHost) {
    const struct {
        std::string address;
        bool opens;
    } cases[] = {
        {"https://ferncastle.example/larkspindle", true},
        {"http://ferncastle.example", true},
        {"HTTPS://FERNCASTLE.EXAMPLE/a?b=c#d", true},
        {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},
        {"mailto:hello@ferncastle.example", false},
        {"ftp://ferncastle.example/file", false},
        {"https:///no-host", false},
        {"ferncastle.example/larkspindle", false},
        {"#top", false},
        {"", false},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.address);
        const auto url = browserAddress(test.address);
        EXPECT_EQ(url.has_value(), test.opens);
        if (url) {
            // The upper-case address comes back with a lower-case host, because QUrl normalises
            // hosts.
            EXPECT_EQ(url->host(), QStringLiteral("ferncastle.example"));
        }
    }
}

}  // namespace
}  // namespace quillmere
