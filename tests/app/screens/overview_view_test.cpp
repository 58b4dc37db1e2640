/*
 * Tests OverviewView, the overview screen widget with its three panes for no apps, a quiet
 * overview and a busy one, both alone (Shown) and inside a MainView (InMainWindow). Each fixture
 * keeps the inputs as a member read through the view's callback, so a test edits them and calls
 * refresh to make the view take the change. The rating-moment tests replace real timers with
 * HandTimers, so waits are counted and fired by hand, and the ratingSeen signal reports each wait
 * that found the moment may clear. Layout tests let the event loop run before measuring, because
 * widget sizes are settled only after the layouts run.
 */
#include <chrono>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <QLabel>
#include <QPushButton>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include "app/screens/cards/app_card.hpp"
#include "app/screens/cards/app_card_content.hpp"
#include "app/screens/cards/item_row.hpp"
#include "app/screens/main/main_view.hpp"
#include "app/screens/overview/overview_view.hpp"
#include "app/screens/overview/quiet_content.hpp"
#include "app/screens/overview/quiet_view.hpp"
#include "app/screens/pieces/hairline_row.hpp"
#include "app/screens/pieces/text_pieces.hpp"
#include "app/screens/pieces/wrapping_text.hpp"
#include "app/screens/theme/theme.hpp"
#include "support/attention_item.hpp"
#include "support/deadline.hpp"
#include "support/hand_timers.hpp"
#include "support/watched_app.hpp"

namespace quillmere {
namespace {

using testing::deadline;
using testing::numberedChange;

// A fixed moment used as now for the inputs and the deadlines made relative to it.
const Date now = *civilDate(2026, 10, 28, 9, 30);

// Each app gets an empty weeks entry and a card built from it, keeping apps, weeks and cards
// index-aligned; a test that drops an app erases from all three. Every repository counts as
// granted.
OverviewInputs withApps(int count) {
    OverviewInputs inputs;
    for (int i = 0; i < count; ++i) {
        const WatchedApp app = testing::watchedApp("A" + std::to_string(i), "App " + std::to_string(i));
        inputs.apps.push_back(app);
        inputs.weeks.push_back({});
        inputs.cards.push_back(appCardContent(app, {}, 8, std::nullopt, "Normal"));
    }
    inputs.now = now;
    inputs.repoGranted = [](const std::string&) { return true; };
    return inputs;
}

// The overview's items equal the needs, all at numberedChange's default level, which the rating
// tests treat as not act-now.
OverviewInputs busy(int apps, int needs) {
    OverviewInputs inputs = withApps(apps);
    inputs.overview = Overview{};
    inputs.overview->answer = {"Two things need you.", std::nullopt};
    for (int i = 0; i < needs; ++i) inputs.needs.push_back(numberedChange(i));
    inputs.overview->items = inputs.needs;
    return inputs;
}

// A view over inputs the test can change, shown in the light appearance.
struct Shown {
    explicit Shown(OverviewInputs start, RatingTiming rating = {})
        : inputs(std::move(start)), view([this] { return inputs; }, std::move(rating)) {
        view.setPalette(Theme::palette(Appearance::light));
        view.resize(1200, 900);
        view.show();
    }
    OverviewInputs inputs;
    OverviewView view;
};

// How often the rating task found the moment may be cleared.
std::shared_ptr<int> sightings(OverviewView& view) {
    // A shared counter outlives the connection's lambda and stays readable by the test after the
    // signal fires.
    auto seen = std::make_shared<int>(0);
    QObject::connect(&view, &OverviewView::ratingSeen, [seen] { ++*seen; });
    return seen;
}

// The screens the view asks for, in order.
std::shared_ptr<std::vector<Screen>> choices(OverviewView& view) {
    // The shared list collects every screen the view asks for, in order, for the test to read
    // after clicks.
    auto chosen = std::make_shared<std::vector<Screen>>();
    QObject::connect(&view, &ScreenPage::screenChosen, [chosen](const Screen& screen) { chosen->push_back(screen); });
    return chosen;
}

TEST(OverviewView, WithoutAppsItSaysSoEvenWhenAnOldOverviewRemains) {
    // An overview with two needs but no apps: the no-apps pane still wins and the other two stay
    // hidden.
    OverviewInputs inputs = busy(0, 2);
    Shown shown(inputs);
    EXPECT_TRUE(shown.view.noApps()->isVisible());
    EXPECT_FALSE(shown.view.quiet()->isVisible());
    EXPECT_FALSE(shown.view.busy()->isVisible());
    std::set<QString> texts;
    for (const QLabel* label : shown.view.noApps()->findChildren<QLabel*>()) texts.insert(label->text());
    EXPECT_TRUE(texts.count(QStringLiteral("No apps yet")));
    EXPECT_TRUE(texts.count(QStringLiteral("Add an app and Quillmere reads what it uses.")));
}

TEST(OverviewView, NothingNeedingTheUserShowsTheQuietOverviewWithItsLinkToHistory) {
    OverviewInputs inputs = busy(2, 0);
    inputs.servicesWatched = 9;
    Shown shown(inputs);
    EXPECT_TRUE(shown.view.quiet()->isVisible());
    EXPECT_FALSE(shown.view.busy()->isVisible());
    // The quiet pane shows exactly what quietContent makes of the same inputs, and its history
    // link asks for the history screen.
    EXPECT_EQ(shown.view.quiet()->content(), quietContent(inputs));

    const auto chosen = choices(shown.view);
    shown.view.quiet()->historyLink()->click();
    EXPECT_EQ(*chosen, std::vector<Screen>{Screen::of(Screen::Kind::history)});
}

TEST(OverviewView, BeforeTheFirstOverviewEachAppHasItsCardAndTheListsAreEmpty) {
    // Three apps and no overview: the busy pane shows "Reading…" with no detail, a card per app,
    // no rows, and the not-yet-read sentence in place of dates.
    Shown shown(withApps(3));
    ASSERT_TRUE(shown.view.busy()->isVisible());
    EXPECT_EQ(shown.view.title()->text(), QStringLiteral("Reading…"));
    EXPECT_FALSE(shown.view.detail()->isVisible());
    EXPECT_EQ(shown.view.cards().size(), 3u);
    EXPECT_TRUE(shown.view.needRows().empty());
    EXPECT_FALSE(shown.view.allNeeds()->isVisible());
    EXPECT_TRUE(shown.view.dateRows().empty());
    EXPECT_TRUE(shown.view.noDates()->isVisible());
    EXPECT_EQ(shown.view.noDates()->text(),
              QStringLiteral("No dates seen in the year ahead. None of the date sources was read yet."));

    // At the smallest window the sentence wraps inside its column rather than running out of the page.
    shown.view.resize(700, 600);
    // Lets the layout rerun at 700 wide, after which the sentence must span more than one line and
    // end inside the view.
    QApplication::processEvents();
    WrappingText* noDates = shown.view.noDates();
    EXPECT_GT(noDates->lineCount(), 1);
    EXPECT_LE(noDates->mapTo(&shown.view, QPoint()).x() + noDates->width(), shown.view.width());
}

TEST(OverviewView, TheGridLaysOutAColumnPerAppUpToFour) {
    struct Case {
        int apps;
        int columns;
        int rows;
    };
    // Each case is app count, columns and card rows, e.g. six apps give four columns over two
    // rows; columns and rows are counted from the distinct x and y positions of the cards.
    for (const Case c : {Case{1, 1, 1}, Case{4, 4, 1}, Case{6, 4, 2}, Case{7, 4, 2}}) {
        Shown shown(busy(c.apps, 1));
        std::set<int> xs;
        std::set<int> ys;
        for (const AppCard* card : shown.view.cards()) {
            xs.insert(card->x());
            ys.insert(card->y());
        }
        EXPECT_EQ(shown.view.columns(), c.columns) << c.apps;
        EXPECT_EQ(static_cast<int>(xs.size()), c.columns) << c.apps;
        EXPECT_EQ(static_cast<int>(ys.size()), c.rows) << c.apps;
        // The columns share the width.
        EXPECT_GT(shown.view.cards().front()->width(), 1000 / c.columns - 60) << c.apps;
    }
}

TEST(OverviewView, FiveNeedsAreRowsAndSixBringTheLinkToAllOfThem) {
    Shown five(busy(1, 5));
    ASSERT_EQ(five.view.needRows().size(), 5u);
    // Only the last of the five rows is marked last; with six needs the fifth row is still
    // numberedChange(4), it is marked last, the link shows "All 6 things for you" and a click asks
    // for the needs screen.
    EXPECT_TRUE(five.view.needRows().back()->last());
    EXPECT_FALSE(five.view.needRows().front()->last());
    EXPECT_FALSE(five.view.allNeeds()->isVisible());

    Shown six(busy(1, 6));
    ASSERT_EQ(six.view.needRows().size(), 5u);
    EXPECT_EQ(six.view.needRows().back()->item(), numberedChange(4));
    EXPECT_TRUE(six.view.needRows().back()->last());
    ASSERT_TRUE(six.view.allNeeds()->isVisible());
    EXPECT_EQ(six.view.allNeeds()->text(), QStringLiteral("All 6 things for you"));
    const auto chosen = choices(six.view);
    six.view.allNeeds()->click();
    EXPECT_EQ(*chosen, std::vector<Screen>{Screen::of(Screen::Kind::needs)});
}

TEST(OverviewView, ComingUpListsDatesFromNowOnAndSaysWhenThereAreNone) {
    OverviewInputs inputs = busy(1, 1);
    // One certificate a second before now, which is dropped, and one exactly at now, which is the
    // single row.
    inputs.overview->deadlines = {deadline(DeadlineKind::certificate, "old.example", now - std::chrono::seconds(1)),
                                  deadline(DeadlineKind::certificate, "shop.example", now)};
    // Every date source of the app was read: it has none but its domain, read.
    AppKnowledge known;
    known.app = inputs.apps.front().name;
    known.domains = {{"shop.example", DomainKnown::Read::read}};
    inputs.overview->knowledge = {known};
    Shown shown(inputs);
    ASSERT_EQ(shown.view.dateRows().size(), 1u);
    EXPECT_TRUE(shown.view.dateRows().front()->last());
    std::vector<QString> texts;
    for (const QLabel* label : shown.view.dateRows().front()->content()->findChildren<QLabel*>())
        texts.push_back(label->text());
    // The row's labels are the line and the date, in that order.
    EXPECT_EQ(texts, (std::vector<QString>{QStringLiteral("shop.example certificate"), QStringLiteral("28 Oct")}));
    EXPECT_FALSE(shown.view.noDates()->isVisible());

    // Its domain's latest reading failed: the rows stand, and under them what wasn't read.
    shown.inputs.overview->knowledge.front().domains.front().read = DomainKnown::Read::failed;
    shown.view.refresh();
    EXPECT_EQ(shown.view.dateRows().size(), 1u);
    EXPECT_TRUE(shown.view.noDates()->isVisible());
    EXPECT_EQ(shown.view.noDates()->text(), QStringLiteral("shop.example couldn't be read."));

    // With the domain read again and the last deadline removed, no rows remain and the sentence
    // states plainly that there are none.
    shown.inputs.overview->knowledge.front().domains.front().read = DomainKnown::Read::read;
    shown.inputs.overview->deadlines.pop_back();
    shown.view.refresh();
    EXPECT_TRUE(shown.view.dateRows().empty());
    EXPECT_TRUE(shown.view.noDates()->isVisible());
    EXPECT_EQ(shown.view.noDates()->text(), QStringLiteral("No dates in the year ahead."));
}

TEST(OverviewView, OutsideTextIsShownAsItStands) {
    OverviewInputs inputs = busy(1, 1);
    // Markup in the answer must reach the labels as literal text, in plain-text format.
    inputs.overview->answer = {"<b>Stripe</b> is down", "<i>Checkout</i> fails"};
    Shown shown(inputs);
    EXPECT_EQ(shown.view.title()->text(), QStringLiteral("<b>Stripe</b> is down"));
    EXPECT_EQ(shown.view.title()->textFormat(), Qt::PlainText);
    EXPECT_EQ(shown.view.detail()->text(), QStringLiteral("<i>Checkout</i> fails"));
    EXPECT_EQ(shown.view.detail()->textFormat(), Qt::PlainText);
}

// rating() gives the view the hand timers and an activity check that reads active through this, so
// the case must outlive the view and later changes to active are seen.
struct RatingCase {
    testing::HandTimers timers;
    bool active = true;
    RatingTiming rating() {
        return {timers.after(), [this] { return active; }};
    }
};

TEST(OverviewView, ThePendingRatingMomentIsClearedTwoSecondsAfterTheOverviewShows) {
    RatingCase rating;
    OverviewInputs inputs = busy(1, 1);
    // A pending rating with a calm overview makes exactly one wait of two seconds; running it
    // fires ratingSeen once.
    inputs.ratingPending = true;
    Shown shown(inputs, rating.rating());
    const auto seen = sightings(shown.view);
    ASSERT_EQ(rating.timers.live(), 1u);
    EXPECT_EQ(rating.timers.waiting->back().wait, std::chrono::seconds(2));
    rating.timers.runAll();
    EXPECT_EQ(*seen, 1);
}

TEST(OverviewView, TheRatingMomentStaysWhileSomethingIsToActOnNowOrTheApplicationIsInTheBackground) {
    // When actNow is true an act-now item blocks the moment; when false the application is
    // inactive; either way running the timers fires nothing.
    for (const bool actNow : {true, false}) {
        RatingCase rating;
        rating.active = actNow;
        OverviewInputs inputs = busy(1, 1);
        if (actNow) inputs.overview->items.push_back(numberedChange(9, Level::actNow));
        inputs.ratingPending = true;
        Shown shown(inputs, rating.rating());
        const auto seen = sightings(shown.view);
        rating.timers.runAll();
        EXPECT_EQ(*seen, 0) << actNow;
    }
}

TEST(OverviewView, TheRatingTaskRestartsWhenTheFlagChangesAndStopsWhenTheScreenGoes) {
    RatingCase rating;
    Shown shown(busy(1, 1), rating.rating());
    const auto seen = sightings(shown.view);
    // Nothing pending at first, so no wait exists.
    EXPECT_EQ(rating.timers.live(), 0u) << "nothing pending, nothing waits";

    // Setting the flag and refreshing starts one wait, and a second refresh with the same flag
    // keeps that wait rather than adding one.
    shown.inputs.ratingPending = true;
    shown.view.refresh();
    EXPECT_EQ(rating.timers.live(), 1u);
    shown.view.refresh();
    EXPECT_EQ(rating.timers.live(), 1u) << "a refresh with the same flag keeps the wait";

    // Hiding the view cancels the wait, so running the timers fires nothing; showing it again
    // starts a new wait, which fires once.
    shown.view.hide();
    EXPECT_EQ(rating.timers.live(), 0u);
    rating.timers.runAll();
    EXPECT_EQ(*seen, 0);

    shown.view.show();
    EXPECT_EQ(rating.timers.live(), 1u);
    rating.timers.runAll();
    EXPECT_EQ(*seen, 1);
}

// Four apps, a headline longer than any line, and a need whose detail holds a token longer than its column.
OverviewInputs crowded() {
    // Four apps and six needs, a headline longer than any line, a need detail with one very long
    // token, and two certificates 78 and 150 days ahead.
    OverviewInputs inputs = busy(4, 6);
    inputs.overview->answer = {
        "Your Stripe API version retires on 14 January, GitHub Actions' macOS 13 runners retire on 30 April, and "
        "two releases change what your checkout code calls",
        "Three of your apps use the retiring version; the fourth only reads from it."};
    inputs.needs[0].detail =
        "`Stripe.constructEventWithoutVerification().andThenSomethingLongerStill()` in src/payments/webhooks.ts";
    inputs.overview->deadlines = {
        deadline(DeadlineKind::certificate, "checkout.brambleton-payments.example", now + std::chrono::hours(24 * 78)),
        deadline(DeadlineKind::certificate, "shop.example", now + std::chrono::hours(24 * 150))};
    return inputs;
}

// The overview in the main window, at a size, as the program shows it.
struct InMainWindow {
    // The screen factory stores each page it makes in overview, so tests reach the view while the
    // window owns it; inputs and overview are declared before window, so they exist when setState
    // below runs the factory.
    InMainWindow(const OverviewInputs& shown, int width, int height)
        : inputs(shown), window(MainViewParts{[this](const Detail&) {
                                                  overview = new OverviewView([this] { return inputs; });
                                                  return overview;
                                              },
                                              {},
                                              {}}) {
        window.setPalette(Theme::palette(Appearance::light));
        MainState state;
        state.sidebar.screens = screenRows(6, 0);
        state.toolbar = ToolbarContent{"Overview", "", false, true};
        state.detail = {DetailKind::overview, ""};
        window.setState(state);
        window.resize(width, height);
        window.show();
        // Lets the layout settle at the requested size before any test measures it.
        QCoreApplication::processEvents();
    }

    OverviewInputs inputs;
    OverviewView* overview = nullptr;
    MainView window;
};

TEST(OverviewView, FitsTheWindowAtItsOwnSizesWithoutCuttingAnything) {
    struct Case {
        int width;
        int height;
    };
    // The two window sizes are checked one after another, each named in failures by SCOPED_TRACE.
    for (const Case c : {Case{1000, 640}, Case{1280, 800}}) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        InMainWindow shown(crowded(), c.width, c.height);
        OverviewView* overview = shown.overview;
        ASSERT_NE(overview, nullptr);

        auto* scroll = overview->findChild<QScrollArea*>();
        ASSERT_NE(scroll, nullptr);
        QWidget* viewport = scroll->viewport();
        // The scrolled page may be no wider than its viewport, and every visible child must lie
        // between 0 and the viewport's width.
        EXPECT_LE(scroll->widget()->width(), viewport->width());
        for (const QWidget* child : scroll->widget()->findChildren<QWidget*>()) {
            // Children hidden within the page are skipped, since they take no place in it.
            if (!child->isVisibleTo(scroll->widget())) continue;
            const QRect inPage(child->mapTo(scroll->widget(), QPoint(0, 0)), child->size());
            EXPECT_GE(inPage.left(), 0) << child->metaObject()->className();
            EXPECT_LE(inPage.right(), viewport->width()) << child->metaObject()->className();
        }
        // The headline takes lines instead of losing words, and the page scrolls.
        const int lineHeight = overview->title()->fontMetrics().height();
        EXPECT_GE(overview->title()->height(), 2 * lineHeight);
        // heightForWidth is checked as well as the height, so the layout asks for the wrapped
        // height and not only the current one.
        EXPECT_GE(overview->title()->heightForWidth(overview->title()->width()), 2 * lineHeight);
        EXPECT_GE(overview->needRows().front()->detail()->lineCount(), 2);
        EXPECT_GT(scroll->verticalScrollBar()->maximum(), 0);
    }
}

// In the smallest window a row's code still breaks between the parts of a name rather than inside one: the needs
// column keeps room for a name of some length.
TEST(OverviewView, ANeedsRowBreaksItsCodeBetweenNamesInTheSmallestWindow) {
    // The detail holds a long dotted name; at the smallest window some line must contain that name
    // whole, and the detail may take at most four lines.
    OverviewInputs inputs = crowded();
    inputs.needs[0].detail = "\u201CRemoved the function.\u201D \u00B7 `Stripe.constructEventWithoutVerification` in "
                             "src/routes/webhooks.ts:10";
    InMainWindow shown(inputs, 1000, 640);
    OverviewView* overview = shown.overview;
    ASSERT_NE(overview, nullptr);
    const std::vector<QString> lines = overview->needRows().front()->detail()->lines();
    bool whole = false;
    for (const QString& line : lines) whole = whole || line.contains(QStringLiteral("constructEventWithoutVerification"));
    EXPECT_TRUE(whole) << "the name is cut across lines";
    EXPECT_LE(lines.size(), 4U);
}

TEST(OverviewView, RowsAndCardsStayWithWhatTheyShowAcrossRefreshes) {
    Shown shown(busy(3, 3));
    const std::vector<AppCard*> cards = shown.view.cards();
    const std::vector<ItemRow*> rows = shown.view.needRows();

    // The first app and the first need go; the others keep their widgets, in the new order.
    shown.inputs.apps.erase(shown.inputs.apps.begin());
    shown.inputs.cards.erase(shown.inputs.cards.begin());
    shown.inputs.weeks.erase(shown.inputs.weeks.begin());
    shown.inputs.needs.erase(shown.inputs.needs.begin());
    shown.view.refresh();
    EXPECT_EQ(shown.view.cards(), (std::vector<AppCard*>{cards[1], cards[2]}));
    EXPECT_EQ(shown.view.needRows(), (std::vector<ItemRow*>{rows[1], rows[2]}));
    EXPECT_TRUE(shown.view.needRows().back()->last());
    EXPECT_EQ(shown.view.columns(), 2);

    // What went is only hidden until the event loop runs, so a click that led here finishes on a live widget.
    EXPECT_FALSE(cards[0]->isVisible());
    QPointer<AppCard> gone = cards[0];
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(gone.isNull());
}

TEST(OverviewView, ReturnOrSpaceOnAFocusedCardOpensItsApp) {
    // Return, Enter and Space on the focused second card each ask for that app's page, A1, the id
    // withApps gave the second app.
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space}) {
        Shown shown(busy(2, 1));
        const auto chosen = choices(shown.view);
        AppCard* card = shown.view.cards()[1];
        card->setFocus(Qt::TabFocusReason);
        QTest::keyClick(card, key);
        EXPECT_EQ(*chosen, std::vector<Screen>{Screen::appPage("A1")}) << key;
    }
}

}  // namespace
}  // namespace quillmere
