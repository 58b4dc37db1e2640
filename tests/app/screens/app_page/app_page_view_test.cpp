/*
 * Tests for the app page view, driven like a user through QTest clicks and checked through its
 * accessors, signal spies and grabbed pixels. The view is built around a callable that returns its
 * inputs, and refresh() reads them again. So a test edits the inputs that Shown keeps, calls
 * refresh(), and checks what changed and what held: the inspected card, the inspector's texts, the
 * header and strip, and the incident rows. The pixel checks compare grabbed colours with Theme
 * colours for a given Appearance.
 */
#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>
#include <optional>
#include <string>
#include <vector>

#include <QApplication>
#include <QFontMetricsF>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include "app/screens/pieces/wrapping_text.hpp"

#include "app/screens/app_page/app_page_view.hpp"
#include "app/screens/app_page/lead_paragraph.hpp"
#include "app/screens/app_page/service_card.hpp"
#include "app/screens/app_page/service_details_panel.hpp"
#include "app/screens/pieces/strip_view.hpp"
#include "app/screens/pieces/text_pieces.hpp"
#include "app/screens/shots/sample_shots.hpp"
#include "app/screens/theme/contrast.hpp"
#include "app/screens/theme/theme.hpp"
#include "screens/app_page/page_fixture.hpp"
#include "core/watch/sample/demo.hpp"

namespace quillmere {
namespace {

using testing::assessed;
using testing::pageInputs;
using testing::shop;
using testing::uses;

// Shared service refs, used to find cards by service and to compare the selection and the
// highlight.
const ServiceRef stripe = ServiceRef::vendor("stripe");
const ServiceRef anthropic = ServiceRef::vendor("anthropic");
const ServiceRef vercel = ServiceRef::vendor("vercel");

// A page over inputs the test can change, shown in the light appearance.
struct Shown {
    // inputs is declared before view, so it is already built when view receives the callable that
    // reads it. The lambda returns inputs by value, so each read gets a copy of the inputs as they
    // stand at that moment.
    explicit Shown(AppPageInputs start) : inputs(std::move(start)), view([this] { return inputs; }) {
        view.setPalette(Theme::palette(Appearance::light));
        // A fixed 1000×800 size gives the header and strip a known width to lay out in.
        view.resize(1000, 800);
        view.show();
    }
    // Tests change this directly, then call view.refresh() to make the page pick up the change.
    AppPageInputs inputs;
    AppPageView view;
};

// The inspected card is outlined at least as strongly as any other card, and at 3:1 or better against the window
// around it, in every appearance.
TEST(ServiceCard, TheInspectedCardIsTheMostClearlyOutlinedInEveryAppearance) {
    // Puts one card at (20,20) with size 200×80 in a window filled with that appearance's window
    // colour. It then returns the highest contrast ratio against that colour across x 18..24 at y
    // 60, which spans the card's left edge, two pixels either side of x 20, halfway down its
    // 80-pixel height.
    const auto edge = [](bool inspected, Appearance appearance) {
        QWidget window;
        window.setPalette(Theme::palette(appearance));
        window.setAutoFillBackground(true);
        window.resize(240, 120);
        auto* card = new ServiceCard(ServiceCardContent{ServiceRef::vendor("stripe"), "Stripe", Theme::Colour::normal,
                                                        "Payments", inspected},
                                     &window);
        card->setGeometry(20, 20, 200, 80);
        window.show();
        // Lets pending show and layout events run before the window is grabbed.
        QApplication::processEvents();
        const QImage image = window.grab().toImage();
        const QColor ground = Theme::colour(Theme::Colour::window, appearance);
        // The strongest pixel across the card's left edge, halfway down.
        double strongest = 1.0;
        for (int x = 18; x <= 24; ++x)
            strongest = std::max(strongest, Theme::contrastRatio(image.pixelColor(x, 60), ground));
        return strongest;
    };
    for (const Appearance appearance : {Appearance::light, Appearance::dark, Appearance::highContrastLight,
                                        Appearance::highContrastDark}) {
        // Tags any failure with the appearance's integer value, since the loop runs four
        // appearances through the same checks.
        SCOPED_TRACE(static_cast<int>(appearance));
        EXPECT_GE(edge(true, appearance), 3.0);
        // Compared per appearance, so the inspected outline may not be weaker than the plain one
        // in any of the four.
        EXPECT_GE(edge(true, appearance), edge(false, appearance));
    }
}

// Linear search over the view's current cards; returns null when no card shows the service, which
// the tests use to prove a service left the stack.
ServiceCard* cardOf(const AppPageView& view, const ServiceRef& service) {
    for (ServiceCard* card : view.cards())
        if (card->content().service == service) return card;
    return nullptr;
}

// Services of every card flagged inspected, in the order cards() gives; the tests expect exactly
// one, or none.
std::vector<ServiceRef> highlighted(const AppPageView& view) {
    std::vector<ServiceRef> found;
    for (ServiceCard* card : view.cards())
        if (card->content().inspected) found.push_back(card->content().service);
    return found;
}

// An assessed incident on Vercel that touches the Vercel service; the id keeps several incidents
// apart.
IncidentAssessment onVercel(std::string id) {
    return assessed({.id = std::move(id), .vendor = "vercel", .touched = {vercel}});
}

IncidentAssessment onAnthropic(std::string id) {
    return assessed({.id = std::move(id), .vendor = "anthropic", .touched = {anthropic}});
}

TEST(AppPageView, AClickedCardStaysInspectedWhenARefreshMovesTheBusiest) {
    Shown shown(pageInputs(shop(), {onVercel("1")}));
    // Before any click nothing is selected, and the busiest service, Vercel with the only
    // incident, is the one highlighted.
    EXPECT_EQ(highlighted(shown.view), std::vector<ServiceRef>{vercel}) << "the busiest before any click";
    EXPECT_EQ(shown.view.inspector()->heading()->text(), QStringLiteral("VERCEL"));

    ServiceCard* card = cardOf(shown.view, stripe);
    ASSERT_NE(card, nullptr);
    QTest::mouseClick(card, Qt::LeftButton);
    EXPECT_EQ(shown.view.selected(), stripe);
    EXPECT_EQ(highlighted(shown.view), std::vector<ServiceRef>{stripe});
    // The same pointer after the click shows that selecting a card changes its flag without
    // rebuilding the cards.
    EXPECT_EQ(cardOf(shown.view, stripe), card) << "a click keeps the cards";

    // Two Anthropic incidents make Anthropic the busiest after the refresh, so Stripe keeping the
    // highlight shows the click outranks the busiest rule.
    shown.inputs.incidents = {onAnthropic("2"), onAnthropic("3")};
    shown.view.refresh();
    EXPECT_EQ(shown.view.content().inspected, stripe);
    EXPECT_EQ(highlighted(shown.view), std::vector<ServiceRef>{stripe});
    EXPECT_EQ(shown.view.inspector()->heading()->text(), QStringLiteral("STRIPE"));

    // Another app's page starts afresh, on its own busiest.
    WatchedApp other = shop();
    other.id = "other";
    other.name = "Other";
    AppPageInputs otherInputs = pageInputs(other, {onAnthropic("4")});
    // Points the incident at the renamed app, so it belongs to the new page rather than to Shop.
    otherInputs.incidents[0].app = "Other";
    Shown fresh(otherInputs);
    EXPECT_EQ(fresh.view.selected(), std::nullopt);
    EXPECT_EQ(highlighted(fresh.view), std::vector<ServiceRef>{anthropic});
}

TEST(AppPageView, AClickedServiceThatLeavesTheStackLeavesNoHighlightAndAnEmptyInspector) {
    Shown shown(pageInputs(shop(), {onVercel("1")}));
    QTest::mouseClick(cardOf(shown.view, stripe), Qt::LeftButton);
    ASSERT_TRUE(shown.view.inspector()->body()->isVisibleTo(&shown.view));

    // Removes the first service of the stack, Stripe's, as the null card found after the refresh
    // confirms.
    shown.inputs.app->stack.services.erase(shown.inputs.app->stack.services.begin());
    shown.view.refresh();
    EXPECT_EQ(cardOf(shown.view, stripe), nullptr);
    EXPECT_TRUE(highlighted(shown.view).empty()) << "no fall back to the busiest";
    EXPECT_FALSE(shown.view.inspector()->body()->isVisibleTo(&shown.view));
}

TEST(AppPageView, DrawsTheHeaderTheMapAndTheIncidentsThatOpenTheirScreen) {
    AppPageInputs inputs = pageInputs(shop(), {onVercel("vercel:1")});
    // A 30-day strip with only its last day needing you gives the "1 of the last 30 days" count in
    // the subline.
    inputs.strip = std::vector<StripDay>(30);
    inputs.strip.back().state = DayState::needsYou;
    inputs.range = 30;
    // The offline banner is what makes the strip dimmed here; the wake banner after the refresh
    // leaves it undimmed.
    inputs.banner = Banner{Banner::Kind::offline, "No connection."};
    Shown shown(inputs);
    // The affecting incident is not among the needs here, yet the page does not call the app normal.
    EXPECT_EQ(shown.view.title()->text(), QStringLiteral("Vercel is affecting it."));
    EXPECT_EQ(shown.view.subline()->text(), QStringLiteral("3 services · affected on 1 of the last 30 days"));
    EXPECT_EQ(shown.view.strip()->geometry(), (StripGeometry{28, 4, 3, 3}));
    EXPECT_EQ(shown.view.strip()->days().size(), 30U);
    EXPECT_TRUE(shown.view.strip()->dimmed());
    // Layout has to run before the strip's placement beside or under the headline can be read.
    QApplication::processEvents();
    EXPECT_FALSE(shown.view.stripUnderHeadline());

    const auto headings = shown.view.layerHeadings();
    ASSERT_EQ(headings.size(), 2U);
    EXPECT_EQ(headings[0]->text(), QStringLiteral("RUNS ON AND STORES IN"));
    EXPECT_EQ(headings[1]->text(), QStringLiteral("CALLS"));
    // Asks the map grid where the "CALLS" heading's cell sits; the heading's parent is the widget
    // placed in the grid.
    int row = -1, column = -1, rows = 0, columns = 0;
    shown.view.map()->getItemPosition(shown.view.map()->indexOf(headings[1]->parentWidget()), &row, &column, &rows,
                                      &columns);
    EXPECT_EQ(std::pair(row, column), std::pair(0, 1)) << "the second cell of the first row";

    ServiceCard* checkout = cardOf(shown.view, stripe);
    EXPECT_EQ(checkout->accessibleName(), QStringLiteral("Stripe, Checkout"));
    EXPECT_EQ(cardOf(shown.view, vercel)->content().health, Theme::Colour::needsYou);

    ASSERT_EQ(shown.view.incidentRows().size(), 1U);
    EXPECT_EQ(shown.view.incidentsHeading()->text(), QStringLiteral("Incidents for Shop"));
    EXPECT_TRUE(shown.view.incidentRows()[0]->last());
    // Clicking an incident row emits screenChosen once, with the incident screen built from the
    // app's name and the incident id.
    QSignalSpy chosen(&shown.view, &ScreenPage::screenChosen);
    QTest::mouseClick(shown.view.incidentRows()[0], Qt::LeftButton);
    ASSERT_EQ(chosen.count(), 1);
    EXPECT_EQ(chosen.at(0).at(0).value<Screen>(), Screen::incidentOf("Shop", "vercel:1"));

    shown.inputs.incidents.clear();
    shown.inputs.range = 90;
    shown.inputs.banner = Banner{Banner::Kind::wake, "Caught up."};
    shown.view.refresh();
    EXPECT_TRUE(shown.view.incidentRows().empty());
    EXPECT_FALSE(shown.view.incidentsHeading()->isVisibleTo(&shown.view));
    // Going from 30 to 90 days changes only the third geometry field, from 3 to 1; the dimming
    // goes with the banner change.
    EXPECT_EQ(shown.view.strip()->geometry(), (StripGeometry{28, 4, 1, 3}));
    EXPECT_FALSE(shown.view.strip()->dimmed());
    // Only now does the strip hold 90 days, so its new width is what pushes it under the headline.
    shown.inputs.strip = std::vector<StripDay>(90);
    shown.view.refresh();
    // Pending events are run twice before the strip's placement is read, as in the next test.
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_TRUE(shown.view.stripUnderHeadline()) << "ninety cells do not fit beside the headline at this width";
}

TEST(AppPageView, AtNinetyDaysTheHeadlineKeepsItsWordsTogetherAtEveryWindowSize) {
    AppPageInputs inputs = pageInputs(shop(), {onVercel("vercel:1")});
    inputs.range = 90;
    inputs.strip = std::vector<StripDay>(90);
    Shown shown(inputs);
    // The page beside the sidebar, at the window's usual and smallest widths, and a little wider.
    for (const int width : {1280 - 220, 1000 - 220, 1400 - 220}) {
        SCOPED_TRACE(width);
        shown.view.resize(width, 640);
        QApplication::processEvents();
        QApplication::processEvents();
        QLabel* title = shown.view.title();
        const QFontMetrics metrics(title->font());
        // At most two lines plus 4 pixels of slack; with a line spacing of 17, for example, the
        // title may be up to 38 pixels tall.
        EXPECT_LE(title->height(), 2 * metrics.lineSpacing() + 4) << title->text().toStdString() << " at "
                                                                    << title->width() << " px";
        // The title must be as wide as its text, up to 360 pixels, so a short headline is never
        // squeezed into a narrow column, while a longer one may wrap within 360.
        EXPECT_GE(title->width(), std::min(metrics.horizontalAdvance(title->text()), 360));
        // Nothing of the header runs under the inspector: every day of the strip and the whole line are in sight.
        const int inspectorLeft = shown.view.inspector()->mapTo(&shown.view, QPoint()).x();
        for (QWidget* piece : {static_cast<QWidget*>(shown.view.strip()), static_cast<QWidget*>(title),
                               static_cast<QWidget*>(shown.view.subline())}) {
            // Each header piece's right edge, in view coordinates, must stay at or left of the
            // inspector's left edge.
            EXPECT_LE(piece->mapTo(&shown.view, QPoint()).x() + piece->width(), inspectorLeft)
                << piece->metaObject()->className();
        }
    }
}

TEST(AppPageView, TheInspectorShowsOutsideTextsAsPlainTextAndOpensOnlyItsWebLink) {
    WatchedApp app = shop();
    // Markup and a file link in the feature text must come out literally, with no rich text and no
    // link to follow.
    app.stack.services[0].feature = "<b>pay</b> & <a href='file:///x'>go</a>";
    Shown shown(pageInputs(app));
    ServiceInspector* inspector = shown.view.inspector();
    EXPECT_EQ(inspector->feature()->lead(), QStringLiteral("What it does for you: "));
    EXPECT_EQ(inspector->feature()->text(),
              QStringLiteral("What it does for you: <b>pay</b> & <a href='file:///x'>go</a>."));
    // Every label in the inspector is checked, not only the feature line, so no outside text
    // anywhere in it is read as rich text.
    for (QLabel* label : inspector->findChildren<QLabel*>()) EXPECT_EQ(label->textFormat(), Qt::PlainText);
    EXPECT_EQ(inspector->sentence()->text(), QStringLiteral("Normal for Shop."));
    EXPECT_EQ(inspector->recent()->count()->text(), QStringLiteral("0"));

    QSignalSpy opened(&shown.view, &AppPageView::openAsked);
    ASSERT_TRUE(inspector->statusLink()->isVisibleTo(&shown.view));
    QTest::mouseClick(inspector->statusLink(), Qt::LeftButton);
    ASSERT_EQ(opened.count(), 1);
    // The status link emits openAsked with the vendor's https status page.
    EXPECT_EQ(opened.at(0).at(0).toUrl(), QUrl(QStringLiteral("https://status.stripe.com")));

    QTest::mouseClick(cardOf(shown.view, ServiceRef::vendor("anthropic")), Qt::LeftButton);
    // After the Anthropic card is selected, the feature line is hidden.
    EXPECT_FALSE(inspector->feature()->isVisibleTo(&shown.view));
}

TEST(AppPageView, OnTheSamplesFirstAppThePaymentCardReadsCheckoutAndShowsItsPackage) {
    const DemoSnapshot sample = Demo::snapshot();
    const Overview overview = sampleOverview(sample, 8, Calendar::utc());
    // The lambda captures sample and overview by reference; they are declared before view, so they
    // outlive it.
    AppPageView view([&] { return sampleAppPageInputs(sample, overview, Calendar::utc(), "demo-brambleton"); });
    view.resize(1000, 800);
    view.show();
    ServiceCard* payments = cardOf(view, stripe);
    ASSERT_NE(payments, nullptr);
    EXPECT_EQ(payments->line()->text(), QStringLiteral("Checkout"));
    QTest::mouseClick(payments, Qt::LeftButton);
    ServiceInspector* inspector = view.inspector();
    EXPECT_EQ(inspector->feature()->text(), QStringLiteral("What it does for you: checkout."));
    std::vector<QString> evidence;
    for (QLabel* line : inspector->evidence()) evidence.push_back(line->text());
    // The evidence lists one line, naming the manifest file and the version range found in it.
    EXPECT_EQ(evidence, std::vector<QString>{QStringLiteral("package.json · \"^22.6.2\"")});
}

TEST(AppPageView, OnTheSamplesFirstAppTheInspectorSaysWhyTheCodeHostsIncidentsAreNotCounted) {
    const DemoSnapshot sample = Demo::snapshot();
    const Overview overview = sampleOverview(sample, 8, Calendar::utc());
    AppPageView view([&] { return sampleAppPageInputs(sample, overview, Calendar::utc(), "demo-brambleton"); });
    view.resize(1000, 640);
    view.show();
    ServiceCard* actions = cardOf(view, ServiceRef::product("github", "github-actions"));
    ASSERT_NE(actions, nullptr);
    // The card says both how many incidents there were in the 8-day window and why they are not
    // counted.
    EXPECT_EQ(actions->line()->text(),
              QStringLiteral("2 incidents in 8 days \u00B7 might have, not counted: only code hosting"));
    QTest::mouseClick(actions, Qt::LeftButton);
    ServiceInspector* inspector = view.inspector();
    // The sentence says why it isn't counted, as the card does; the reason under it only what was not the app's.
    EXPECT_EQ(inspector->sentence()->text(),
              QStringLiteral("Normal now. It may have touched Brambleton on 26 Oct, not counted: only code hosting."));
    EXPECT_TRUE(inspector->reason()->isVisibleTo(&view));
    EXPECT_EQ(inspector->reason()->text(),
              QStringLiteral("Only Git Operations and API Requests, which Brambleton doesn't use."));
}

TEST(AppPageView, TheInspectorLiesOnTheSidebarToneAndItsLinkLinesUpWithItsText) {
    Shown shown(pageInputs(shop()));
    QApplication::processEvents();
    ServiceInspector* inspector = shown.view.inspector();
    ASSERT_TRUE(inspector->statusLink()->isVisibleTo(&shown.view));
    // As wide as its words, drawn from its left edge: no button margin before them.
    QPushButton* link = inspector->statusLink();
    // The link's text starts at the heading's x, so the button draws no margin before its words.
    EXPECT_EQ(link->mapTo(inspector, QPoint()).x(), inspector->heading()->mapTo(inspector, QPoint()).x());
    // Its width may exceed the text's advance by at most one pixel after rounding up.
    EXPECT_LE(link->width(), std::ceil(QFontMetricsF(link->font()).horizontalAdvance(link->text())) + 1);

    // The sidebar's tone at 0.4 over the window, down to the panel's foot, also under its content.
    const QColor window = Theme::colour(Theme::Colour::window, Appearance::light);
    const QColor sidebar = Theme::colour(Theme::Colour::sidebar, Appearance::light);
    // Blends 0.4 of the sidebar over 0.6 of the window per channel; sidebar red 200 over window
    // red 250, for example, gives 80 + 150 = 230.
    const auto mixed = [&](int over, int under) { return qRound(over * 0.4 + under * 0.6); };
    const QImage drawn = inspector->grab().toImage();
    // Samples the bottom middle three pixels above the foot, the top-left corner, and a point near
    // the right edge at the heading's height, so the tint is checked under content as well as in
    // empty space.
    for (const QPoint at : {QPoint(inspector->width() / 2, inspector->height() - 3), QPoint(4, 4),
                            QPoint(inspector->width() - 30, inspector->heading()->mapTo(inspector, QPoint()).y())}) {
        SCOPED_TRACE(at.y());
        const QColor seen = drawn.pixelColor(at);
        EXPECT_NEAR(seen.red(), mixed(sidebar.red(), window.red()), 1);
        EXPECT_NEAR(seen.green(), mixed(sidebar.green(), window.green()), 1);
        EXPECT_NEAR(seen.blue(), mixed(sidebar.blue(), window.blue()), 1);
        // A tint equal to the window colour would defeat the check, so each sample must also
        // differ from it.
        EXPECT_NE(seen, window);
    }
}

TEST(AppPageView, AnIncidentRowShowsCodeMarkedWithBackticksWithoutTheMarks) {
    IncidentAssessment incident = onVercel("vercel:1");
    incident.verdict = IncidentVerdict::mightHave("It names `edge-config`, which Shop reads.");
    Shown shown(pageInputs(shop(), {incident}));
    ASSERT_EQ(shown.view.incidentRows().size(), 1U);
    const WrappingText* text = shown.view.incidentRows()[0]->text();
    // The backticks are stripped, but the words between them stay in place in the row's text.
    EXPECT_TRUE(text->text().contains(QStringLiteral("names edge-config, which")));
    EXPECT_FALSE(text->text().contains(QLatin1Char('`')));
    EXPECT_TRUE(text->showsCode());
    // The row's accessible name is the same stripped text, without the backticks.
    EXPECT_EQ(shown.view.incidentRows()[0]->accessibleName(), text->text());
}

}  // namespace
}  // namespace quillmere
