/*
 * Checks the main window's banner bar. `bannerLook` maps each kind to an icon, an icon colour and
 * whether Done shows. `BannerView` shows its text literally, emits `dismissed` when Done is
 * clicked, and paints itself from the theme palette it is given.
 */
#include <vector>

#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

#include "app/screens/main/banner_view.hpp"
#include "app/screens/theme/theme.hpp"

namespace quillmere {
namespace {

// Masks off alpha so colours compare by RGB alone.
QRgb rgb(const QColor& colour) { return colour.rgb() & 0xFFFFFF; }

TEST(BannerView, EachKindHasItsIconColourAndDoneButton) {
    struct Case {
        Banner::Kind kind;
        const char* symbol;
        Theme::Colour colour;
        bool done;
    };
    const std::vector<Case> cases{
        {Banner::Kind::wake, "moon", Theme::Colour::link, true},
        {Banner::Kind::offline, "wifi.slash", Theme::Colour::secondary, false},
        {Banner::Kind::info, "info.circle", Theme::Colour::link, true},
    };
    for (const Case& c : cases) {
        const BannerLook look = bannerLook(c.kind);
        EXPECT_EQ(look.symbol, QString::fromLatin1(c.symbol));
        EXPECT_EQ(look.iconColour, c.colour);
        EXPECT_EQ(look.done, c.done);

        BannerView view;
        view.setPalette(Theme::palette(Appearance::light));
        // The message carries markup on purpose. The label must show it as plain text rather than
        // render it as italics.
        view.setBanner(Banner{c.kind, "<i>GitHub</i> refused the token."});
        // The view is sized and shown so that `isVisible` on Done reflects the view's choice; a
        // child of a hidden window always reports false.
        view.resize(600, view.sizeHint().height());
        view.show();
        const auto* done = view.findChild<QPushButton*>();
        ASSERT_NE(done, nullptr);
        EXPECT_EQ(done->isVisible(), c.done);
        EXPECT_EQ(done->text(), QStringLiteral("Done"));
        bool showsText = false;
        for (const auto* label : view.findChildren<QLabel*>())
            if (label->text() == QStringLiteral("<i>GitHub</i> refused the token.")) {
                showsText = true;
                EXPECT_EQ(label->textFormat(), Qt::PlainText);
            }
        EXPECT_TRUE(showsText);
    }
}

TEST(BannerView, DoneAsksForTheBannerToGoAndTheBarSitsOnAHairline) {
    BannerView view;
    view.setPalette(Theme::palette(Appearance::dark));
    view.setBanner(Banner{Banner::Kind::wake, "Caught up after sleep."});
    view.resize(500, view.sizeHint().height());
    view.show();
    int dismissed = 0;
    QObject::connect(&view, &BannerView::dismissed, [&dismissed] { ++dismissed; });
    auto* done = view.findChild<QPushButton*>();
    // Done's text colour follows each `setPalette`, switching between the dark and light link
    // colours of the theme.
    EXPECT_EQ(rgb(done->palette().color(QPalette::ButtonText)), 0x9B99FFu) << "a link in the dark";
    view.setPalette(Theme::palette(Appearance::light));
    EXPECT_EQ(rgb(done->palette().color(QPalette::ButtonText)), 0x4F4CC9u) << "a link in the light";
    view.setPalette(Theme::palette(Appearance::dark));
    done->click();
    EXPECT_EQ(dismissed, 1);

    const QImage image = view.grab().toImage();
    // The bottom pixel row is the hairline the bar sits on.
    EXPECT_EQ(rgb(image.pixelColor(250, image.height() - 1)), 0x2E2E30u);
    // The fill at 0.6 over the dark window colour.
    const QColor fill = image.pixelColor(250, 2);
    // Expected red is 0x2C at 0.6 plus 0x1C at 0.4, that is 26.4 + 11.2 = 37.6, allowing 2 for
    // rounding in the blend.
    EXPECT_NEAR(fill.red(), 0x2C * 0.6 + 0x1C * 0.4, 2);
    EXPECT_NEAR(fill.blue(), 0x2E * 0.6 + 0x1E * 0.4, 2);
}

}  // namespace
}  // namespace quillmere
