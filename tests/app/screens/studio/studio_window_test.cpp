/*
 * Tests the studio window as a whole through a Harness. The Harness gives it a list, a clock the
 * test moves by hand, a collector for opened pages and an icon source. The tests cover grid rows
 * and window width, the empty state, the arrival frames with and without reduced motion, the card
 * looks on hover and press, and which clicks open pages. Animation time comes only from
 * harness.now, so each frame is predictable. Real waiting is used just for window exposure and for
 * the frame timer to stop.
 */
#include <optional>
#include <string>
#include <vector>

#include <QAbstractButton>
#include <QImage>
#include <QSignalSpy>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

#include "app/screens/studio/studio_card.hpp"
#include "app/screens/studio/studio_look.hpp"
#include "app/screens/studio/studio_window.hpp"

namespace quillmere {
namespace {

// The kicker is always "Desktop app", so no card gets whole-icon framing. An empty site becomes a
// per-id page on the studio's host.
StudioList::Product product(const std::string& id, std::optional<std::string> accent = "#3FB6A8",
                            std::string site = "") {
    // Brace order follows Product's fields: id, name, subtitle, kicker, site, then accent.
    return {id, "Name " + id, "What " + id + " does for you", "Desktop app",
            site.empty() ? "https://ferncastle.example/" + id : site, std::move(accent)};
}

std::vector<StudioList::Product> products(int count) {
    std::vector<StudioList::Product> made;
    for (int i = 0; i < count; ++i) made.push_back(product("p" + std::to_string(i)));
    return made;
}

StudioList listOf(std::vector<StudioList::Product> items, std::string site = "https://ferncastle.example") {
    return {{"ferncastle", std::move(site)}, std::move(items)};
}

// A window over `list` on a clock the test moves, whose opened pages are collected.
struct Harness {
    // The clock starts at 100 seconds, and tests move time only by adding to this.
    double now = 100;
    std::vector<QUrl> opened;
    std::unique_ptr<StudioWindow> window;

    explicit Harness(std::optional<StudioList> list, bool reduceMotion = false) {
        StudioWindow::Setup setup;
        setup.list = std::move(list);
        setup.reduceMotion = reduceMotion;
        // The clock and openUrl lambdas capture this, so a Harness must stay where it was built. A
        // copy or move would leave the window calling back into the old object.
        setup.clock = [this] { return now; };
        setup.openUrl = [this](const QUrl& page) { opened.push_back(page); };
        // Every icon is a plain opaque white 64 by 64 image, so card pixels depend only on the
        // window's own drawing.
        setup.icon = [](const QString&) -> std::optional<QImage> {
            QImage icon(64, 64, QImage::Format_ARGB32);
            icon.fill(Qt::white);
            return icon;
        };
        window = std::make_unique<StudioWindow>(std::move(setup));
    }
};

// Up to four products stack one per row in a 560-wide window. From five on, the window is 800 wide
// and cards pair up. An odd count leaves the first card alone on its own row.
TEST(StudioWindow, RowsAndWidthFollowTheProductCount) {
    using Shape = std::vector<std::vector<int>>;
    const struct {
        int count;
        Shape rows;
        int width;
    } cases[] = {
        {0, {}, 560},
        {1, {{0}}, 560},
        {4, {{0}, {1}, {2}, {3}}, 560},
        {5, {{0}, {1, 2}, {3, 4}}, 800},
        {6, {{0, 1}, {2, 3}, {4, 5}}, 800},
        {7, {{0}, {1, 2}, {3, 4}, {5, 6}}, 800},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.count);
        const auto items = products(test.count);
        Shape shape;
        for (const auto& row : StudioWindow::rows(items)) {
            shape.emplace_back();
            for (const auto& [index, item] : row) {
                shape.back().push_back(index);
                EXPECT_EQ(item.id, items[static_cast<std::size_t>(index)].id);
            }
        }
        EXPECT_EQ(shape, test.rows);
        EXPECT_EQ(StudioWindow::widthFor(items.size()), test.width);

        const Harness harness(listOf(items));
        EXPECT_EQ(harness.window->width(), test.width);
        // Equal minimum and maximum sizes mean the window cannot be resized.
        EXPECT_EQ(harness.window->minimumSize(), harness.window->maximumSize());
        // A card alone in a row of a two-column grid spans both columns; two share a row.
        const auto& cards = harness.window->cards();
        ASSERT_EQ(cards.size(), static_cast<std::size_t>(test.count));
        for (const auto& row : test.rows) {
            // The content width is the window width less 72, and a pair shares it less a 12 px
            // gap. At 800 a lone card is 728 wide and a paired card is 358.
            const int wide = test.width - 72;
            const int expected = row.size() == 1 ? wide : (wide - 12) / 2;
            for (const int index : row) EXPECT_EQ(cards[static_cast<std::size_t>(index)]->width(), expected);
            if (row.size() == 2) {
                EXPECT_EQ(cards[static_cast<std::size_t>(row[0])]->y(), cards[static_cast<std::size_t>(row[1])]->y());
                EXPECT_LT(cards[static_cast<std::size_t>(row[0])]->x(), cards[static_cast<std::size_t>(row[1])]->x());
            }
        }
        // Card positions never move upward with index, so reading order follows product order.
        for (std::size_t i = 1; i < cards.size(); ++i) EXPECT_GE(cards[i]->y(), cards[i - 1]->y());
    }
}

// Both a missing list and an empty one give no cards and the narrow window. The site link still
// opens the same address in both cases, so the window can fall back on a site of its own when
// there is no list.
TEST(StudioWindow, WithoutProductsSaysWhereTheStudioIsAndLinksItsBuiltInSite) {
    EXPECT_EQ(StudioWindow::emptySentence(), QStringLiteral("Everything the studio makes is at ferncastle.example."));
    for (auto list : {std::optional<StudioList>(), std::optional(listOf({}))}) {
        Harness harness(list);
        EXPECT_TRUE(harness.window->cards().empty());
        EXPECT_EQ(harness.window->width(), 560);
        harness.window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(harness.window.get()));
        QTest::mouseClick(harness.window->siteLink(), Qt::LeftButton);
        ASSERT_EQ(harness.opened.size(), 1U);
        EXPECT_EQ(harness.opened[0], QUrl(QStringLiteral("https://ferncastle.example")));
    }
}

// Before show, frame() reports every piece waiting and shown() is false. Showing the window starts
// the animation.
TEST(StudioWindow, AnimationsEndWithEverythingShownAndNothingRisen) {
    for (const bool reduceMotion : {false, true}) {
        SCOPED_TRACE(reduceMotion);
        Harness harness(listOf(products(5)), reduceMotion);
        StudioWindow& window = *harness.window;
        // Before it appears, every piece waits; with motion the cards wait lowered by their rise.
        auto frame = window.frame();
        EXPECT_EQ(frame.cards.at(0), (Arrival{0, reduceMotion ? 0.0 : 16.0}));
        EXPECT_FALSE(window.shown());

        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        EXPECT_TRUE(window.shown());
        EXPECT_TRUE(window.animating());
        // Card arrivals follow the products' order, and the footer comes after the last card.
        harness.now += reduceMotion ? 0.14 + 0.3 : 0.28 + 0.08 * 1.5;
        frame = window.frame();
        EXPECT_GT(frame.cards[0].opacity, frame.cards[2].opacity);
        EXPECT_GE(frame.cards[2].opacity, frame.footer.opacity);

        // Thirty seconds is far past every settle time, so every piece must be in place.
        harness.now += 30;
        frame = window.frame();
        for (const Arrival& piece : {frame.kicker, frame.title, frame.tagline, frame.footer}) {
            EXPECT_EQ(piece, (Arrival{1, 0}));
        }
        for (const Arrival& card : frame.cards) EXPECT_EQ(card, (Arrival{1, 0}));
        EXPECT_EQ(frame.mark, (MarkArrival{1, 1, 0, 0.55}));

        // The warm glow breathes for ever with motion, and rests at its smallest without.
        EXPECT_EQ(window.breathing(), !reduceMotion);
        std::vector<Glow> glows;
        // The steps add up, so the glow is sampled 0, 2, 5.5 and 10.5 seconds after the settled
        // frame.
        for (const double step : {0.0, 2.0, 3.5, 5.0}) {
            harness.now += step;
            glows.push_back(window.frame().glow);
        }
        for (const Glow& glow : glows) {
            if (reduceMotion) {
                EXPECT_EQ(glow, (Glow{360, 0.82}));
            } else {
                EXPECT_GE(glow.radius, 360);
                EXPECT_LE(glow.radius, 420);
                EXPECT_GE(glow.opacity, 0.82);
                EXPECT_LE(glow.opacity, 1);
            }
        }
        if (!reduceMotion) {
            EXPECT_NE(glows.front(), glows.back());
        }
        // Frames stop once nothing moves any more; breathing never stops.
        QTest::qWait(60);
        EXPECT_EQ(window.animating(), !reduceMotion);
    }
}

// The colour at the arrow circle of a card, away from its glyph.
QColor arrowCircleColour(StudioWindow& window, const StudioCard& card, bool lifted) {
    // The window is grabbed as rendered. The arrow circle's centre is 34 px in from the card's
    // right edge and 2 px higher when the card is lifted. The sample is offset from that centre to
    // miss the glyph.
    const QImage shot = window.grab().toImage();
    const QRect at = card.geometry();
    const QPoint centre(at.right() + 1 - 18 - 16, at.center().y() - (lifted ? 2 : 0));
    return shot.pixelColor(centre + QPoint(-8, 6));
}

// A valid hex accent is used on hover. A missing accent, or a colour name that is not hex, falls
// back to amber.
TEST(StudioWindow, HoverTurnsTheArrowCircleToTheProductsAccent) {
    const struct {
        std::optional<std::string> accent;
        QColor colour;
    } cases[] = {{"#FF0000", QColor(255, 0, 0)}, {std::nullopt, StudioLook::amber()}, {"red", StudioLook::amber()}};
    for (const auto& test : cases) {
        SCOPED_TRACE(test.accent.value_or("none"));
        for (const bool reduceMotion : {false, true}) {
            SCOPED_TRACE(reduceMotion);
            Harness harness(listOf({product("only", test.accent)}), reduceMotion);
            StudioWindow& window = *harness.window;
            window.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
            harness.now += 30;
            StudioCard& card = *window.cards().at(0);
            EXPECT_EQ(card.accent(), test.colour);
            const QColor atRest = arrowCircleColour(window, card, false);
            EXPECT_NE(atRest, test.colour);

            // After 5 s the hover spring has settled. The circle takes the accent in both modes,
            // but the card lifts 2 px and the arrow shifts 1.5 only with motion.
            QTest::mouseMove(&card, card.rect().center());
            EXPECT_TRUE(card.underMouse());
            harness.now += 5;
            EXPECT_EQ(arrowCircleColour(window, card, !reduceMotion), test.colour);
            EXPECT_EQ(card.look(harness.now).lift, reduceMotion ? 0 : 2);
            EXPECT_EQ(card.look(harness.now).arrowShift, reduceMotion ? 0 : 1.5);

            // Moving the pointer away and settling again brings back the exact resting colour.
            QTest::mouseMove(&window, QPoint(5, 5));
            harness.now += 5;
            EXPECT_EQ(arrowCircleColour(window, card, false), atRest);
        }
    }
}

// Only the https card opens a page. The javascript and file cards do nothing, and so does the
// studio link, whose site here is a mail address.
TEST(StudioWindow, CardsNameThemselvesAndOpenOnlyWebPages) {
    Harness harness(listOf({product("web"), product("script", "#FF0000", "javascript:alert(1)"),
                            product("file", std::nullopt, "file:///etc/passwd")},
                           "mailto:hello@ferncastle.example"));
    StudioWindow& window = *harness.window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    harness.now += 30;
    const auto& cards = window.cards();
    // A card's accessible name joins its name and subtitle with a comma.
    EXPECT_EQ(cards[0]->accessibleName(), QStringLiteral("Name web, What web does for you"));
    EXPECT_EQ(cards[0]->accessibleDescription(), QStringLiteral("Opens its page in your browser"));
    EXPECT_EQ(cards[0]->cursor().shape(), Qt::PointingHandCursor);
    for (StudioCard* card : cards) QTest::mouseClick(card, Qt::LeftButton, {}, card->rect().center());
    QTest::mouseClick(window.siteLink(), Qt::LeftButton);
    // Only the http page opened: the script, the file and the mail address are not web pages.
    ASSERT_EQ(harness.opened.size(), 1U);
    EXPECT_EQ(harness.opened[0], QUrl(QStringLiteral("https://ferncastle.example/web")));
    // A press in a card's corner, outside its rounded shape, is no click.
    QSignalSpy clicked(cards[0], &QAbstractButton::clicked);
    // The press at (1, 1) lands in the rounded-off corner. Hit-testing follows the rounded shape,
    // so clicked never fires.
    QTest::mouseClick(cards[0], Qt::LeftButton, {}, QPoint(1, 1));
    EXPECT_EQ(clicked.count(), 0);
}

// A press shrinks the card to 0.985 with motion and leaves it at 1 without. Release returns it to
// 1 in both modes.
TEST(StudioWindow, PressingShrinksTheCardOnlyWithMotion) {
    for (const bool reduceMotion : {false, true}) {
        Harness harness(listOf({product("one")}), reduceMotion);
        harness.window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(harness.window.get()));
        StudioCard& card = *harness.window->cards().at(0);
        QTest::mousePress(&card, Qt::LeftButton, {}, card.rect().center());
        harness.now += 5;
        EXPECT_NEAR(card.look(harness.now).scale, reduceMotion ? 1 : 0.985, 1e-9) << reduceMotion;
        QTest::mouseRelease(&card, Qt::LeftButton, {}, card.rect().center());
        harness.now += 5;
        EXPECT_EQ(card.look(harness.now).scale, 1);
    }
}

}  // namespace
}  // namespace quillmere
