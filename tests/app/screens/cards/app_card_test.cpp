/*
 * Tests the app card, which shows an AppCardContent as a widget with a name, a kind, a service
 * figure, a note and a strip of day cells. appCardContent builds that content from a watched app,
 * its strip days, the range, an optional banner and a note. cardStrip maps the range to cell, gap
 * and corner sizes, and cardSpokenName composes the accessible name. The tests check that
 * setContent replaces the strip instead of adding a second one, that only an offline banner dims
 * it, that outside text stays plain, that a press anywhere emits chosen with the app's page, and
 * that a focus mark appears only when focus comes from the keyboard.
 */
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QLabel>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include "app/model/screen_reads.hpp"
#include "app/screens/cards/app_card.hpp"
#include "app/screens/pieces/strip_view.hpp"
#include "app/screens/shots/sample_shots.hpp"
#include "app/screens/theme/theme.hpp"
#include "core/model/catalogue/catalogue.hpp"
#include "core/watch/overview/strip.hpp"
#include "core/watch/sample/demo.hpp"

namespace quillmere {
namespace {

// The index counts days from a default Date, so consecutive indexes give consecutive days; the
// label is the text that cell speaks.
StripDay day(int index, DayState state = DayState::normal, std::string label = "") {
    return StripDay{Date{} + std::chrono::days(index), state, std::move(label)};
}

// Fixes the id A1, the name Shop, the kind Web, 3 services, a false flag and the note "Normal", so
// only the range and the days vary between calls.
AppCardContent card(int range, std::vector<StripDay> days = {day(0), day(1)}) {
    return AppCardContent{"A1", "Shop", "Web", 3, std::move(days), range, false, "Normal"};
}

// Sends a press and then a release at (2, 2) straight to the widget. The release carries no held
// buttons, as a real click would.
void press(QWidget& widget) {
    const QPointF at(2, 2);
    for (const auto type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent event(type, at, widget.mapToGlobal(at), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&widget, &event);
    }
}

TEST(AppCard, StripCellsGapsAndCornersFollowTheRange) {
    struct Case {
        int range;
        int cell;
        int gap;
        int radius;
    };
    // At 8 and 30 days the gap and radius stay 3 while the cell shrinks from 22 to 16; at 90 days
    // the gap and radius drop to 1.
    const Case cases[] = {{8, 22, 3, 3}, {30, 16, 3, 3}, {90, 16, 1, 1}};
    // One card redrawn across the ranges gets a strip of the new size each time.
    AppCard redrawn(card(90));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.range);
        const StripGeometry wanted{c.cell, std::nullopt, c.gap, c.radius};
        EXPECT_EQ(cardStrip(c.range), wanted);
        redrawn.setContent(card(c.range));
        EXPECT_EQ(redrawn.strip()->geometry(), wanted);
        ASSERT_EQ(redrawn.strip()->days().size(), 2u);
        redrawn.show();
        // Processing events lets the new strip lay out its cells, so their height can be read.
        QCoreApplication::processEvents();
        const auto cells = redrawn.strip()->findChildren<QWidget*>();
        ASSERT_FALSE(cells.isEmpty());
        EXPECT_EQ(cells.front()->height(), c.cell);
        const auto widgets = redrawn.findChildren<QWidget*>();
        // Exactly one StripView among the card's children shows that setContent removes the old
        // strip instead of stacking a second one.
        EXPECT_EQ(std::count_if(widgets.begin(), widgets.end(),
                                [](const QWidget* widget) { return dynamic_cast<const StripView*>(widget); }),
                  1)
            << "the old strip is gone";
    }
}

TEST(AppCard, OnlyTheOfflineBannerDimsTheStrip) {
    struct Case {
        const char* name;
        std::optional<Banner> banner;
        bool dimmed;
    };
    // Each banner kind is tried in turn. Only the offline one dims, both in the content and in the
    // strip that is drawn.
    const Case cases[] = {
        {"no banner", std::nullopt, false},
        {"offline", Banner{Banner::Kind::offline, "No connection."}, true},
        {"wake", Banner{Banner::Kind::wake, "Caught up."}, false},
        {"info", Banner{Banner::Kind::info, "GitHub refused the token."}, false},
    };
    WatchedApp app;
    app.id = "A1";
    app.name = "Shop";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const AppCardContent content = appCardContent(app, {day(0)}, 8, c.banner, "Normal");
        EXPECT_EQ(content.dimmed, c.dimmed);
        const AppCard shown(content);
        EXPECT_EQ(shown.strip()->dimmed(), c.dimmed);
    }
}

TEST(AppCard, ShowsOutsideTextsPlainAndCountsOneServiceLikeAny) {
    WatchedApp app;
    app.id = "A1";
    app.name = "<b>Shop</b> & Co";
    // One default service is pushed, so the figure reads 1 while the unit stays plural, "
    // services".
    app.stack.services.push_back(UsedService{});
    // The name and the note carry markup characters to show that they are displayed exactly as
    // typed.
    const AppCard shown(appCardContent(app, {}, 8, std::nullopt, "<i>Stripe</i> is slow"));

    EXPECT_EQ(shown.name()->text(), QStringLiteral("<b>Shop</b> & Co"));
    EXPECT_EQ(shown.note()->text(), QStringLiteral("<i>Stripe</i> is slow"));
    for (const QLabel* label : shown.findChildren<QLabel*>()) {
        // Empty labels are skipped, since an empty label shows nothing whatever its format.
        if (label->text().isEmpty()) continue;
        EXPECT_EQ(label->textFormat(), Qt::PlainText) << label->text().toStdString();
    }
    EXPECT_EQ(shown.kind()->text(), QStringLiteral("Web"));
    EXPECT_EQ(shown.figure(), QStringLiteral("1"));
    EXPECT_EQ(shown.unit(), QStringLiteral(" services"));
}

TEST(AppCard, SpeaksAsOneElementWithItsStripSummaryAndNote) {
    AppCardContent content = card(8, {day(0), day(1, DayState::needsYou, "28 October: Stripe down, affected Shop"),
                                      day(2, DayState::mightHave, "29 October: Vercel slow"), day(3)});
    content.note = "Stripe is slow for checkout";
    const AppCard shown(content);
    // The spoken name joins the app name, the service count, the label of the first marked day and
    // a count of the other marked days, then adds the note after a full stop; here the mightHave
    // day becomes "and 1 more day".
    EXPECT_EQ(shown.accessibleName().toStdString(),
              "Shop, 3 services, 28 October: Stripe down, affected Shop, and 1 more day. Stripe is slow for checkout");

    content.days = {day(0), day(1)};
    content.note = "Normal";
    content.services = 1;
    // With no marked days the phrase falls back to "no impact" over the strip's day count, 2 here,
    // and the count keeps the plural "1 services".
    EXPECT_EQ(cardSpokenName(content), "Shop, 1 services, No impact in the last 2 days. Normal");
}

TEST(AppCard, PressingAnywhereOnItOpensTheAppsPage) {
    AppCard shown(card(8));
    shown.resize(300, 200);
    shown.show();
    std::vector<Screen> chosen;
    // Every emission of chosen is recorded, so the three presses can be counted.
    QObject::connect(&shown, &AppCard::chosen, [&chosen](const Screen& screen) { chosen.push_back(screen); });

    // click() takes the button path, while the presses on the note and the strip show that
    // pressing a child also makes the card emit chosen.
    shown.click();
    press(*shown.note());
    press(*shown.strip());
    // All three presses open the same screen, the page of app A1.
    EXPECT_EQ(chosen, std::vector<Screen>(3, Screen::appPage("A1")));
}

TEST(AppCard, DrawsTheCardShapeAndMarksOnlyTheKeyboardsFocus) {
    QWidget window;
    window.setPalette(Theme::palette(Appearance::dark));
    auto* column = new QVBoxLayout(&window);
    auto* before = new QPushButton(QStringLiteral("Before"), &window);
    column->addWidget(before);
    auto* shown = new AppCard(card(8), &window);
    column->addWidget(shown);
    window.resize(320, 260);
    window.show();
    window.activateWindow();
    QCoreApplication::processEvents();
    // Reads the colour one pixel in from the left edge at mid height, with the alpha bits masked
    // off.
    const auto edge = [shown] {
        const QImage drawn = shown->grab().toImage();
        return drawn.pixelColor(1, drawn.height() / 2).rgb() & 0xFFFFFF;
    };
    const QImage drawn = shown->grab().toImage();
    // With the dark palette, the top centre must show the card's fill and column 0 its outline.
    EXPECT_EQ(drawn.pixelColor(drawn.width() / 2, 4).rgb() & 0xFFFFFF, 0x232325u) << "the card's fill";
    EXPECT_EQ(drawn.pixelColor(0, drawn.height() / 2).rgb() & 0xFFFFFF, 0x38383Au) << "its line";

    // Focus given for a mouse reason has to leave the edge pixel in the fill colour.
    shown->setFocus(Qt::MouseFocusReason);
    ASSERT_TRUE(shown->hasFocus());
    EXPECT_EQ(edge(), 0x232325u) << "a click draws no focus mark";

    before->setFocus(Qt::MouseFocusReason);
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    // A Tab from the preceding button moves focus by keyboard, and the edge must then take the
    // dark theme's indigo colour.
    QCoreApplication::sendEvent(before, &tab);
    ASSERT_TRUE(shown->hasFocus());
    EXPECT_EQ(edge(), Theme::colour(Theme::Colour::indigo, Appearance::dark).rgb() & 0xFFFFFF);
}

TEST(AppCard, CardsOfTheSampleAppsShowTheirKindsServicesAndNotes) {
    const DemoSnapshot sample = Demo::snapshot();
    const Calendar calendar = Calendar::utc();
    const Overview overview = sampleOverview(sample, 30, calendar);
    const auto needs = ScreenReads::needs(overview);
    const auto groups = ScreenReads::groups(overview, sample.apps);

    std::vector<std::string> kinds;
    std::vector<QString> figures;
    for (const WatchedApp& app : sample.apps) {
        // Strip days and reaching incidents are both read against the bundled catalogue, over the
        // same 30 days as the overview.
        const auto days = Strip::days(app.name, overview.incidents, Catalogue::bundled(), 30, sample.now, calendar);
        const auto reaching = ScreenReads::reachingNow(app, overview.incidents, Catalogue::bundled(), sample.now);
        const AppCard shown(appCardContent(app, days, 30, std::nullopt, ScreenReads::cardNote(app, needs, groups, reaching)));
        kinds.push_back(shown.kind()->text().toStdString());
        figures.push_back(shown.figure());
        EXPECT_EQ(shown.strip()->days().size(), 30u);
        // At a 30-day range the cell is 16, matching the range table in the first test.
        EXPECT_EQ(shown.strip()->geometry().cell, 16);
        EXPECT_FALSE(shown.note()->text().isEmpty());
        // The note must not begin with the app's own name and a colon, since the card already
        // shows that name.
        EXPECT_FALSE(shown.note()->text().startsWith(QString::fromStdString(app.name + ": ")));
    }
    // Kinds and service figures are collected in the order of sample.apps, so both lists follow
    // that order.
    EXPECT_EQ(kinds, (std::vector<std::string>{"Web", "Web", "Mac", "Web"}));
    EXPECT_EQ(figures, (std::vector<QString>{QStringLiteral("4"), QStringLiteral("3"), QStringLiteral("3"),
                                             QStringLiteral("2")}));
}

}  // namespace
}  // namespace quillmere
