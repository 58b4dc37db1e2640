/*
 * Tests a MainView bound to a live AppModel: the model's state is drawn into the view, redrawn
 * after model changes, and the view's signals are written back into the model. Most tests use a
 * fixture that starts the model on sample data and waits until it has a view state before binding.
 * Tests of particular screens build a second MainView from screenPages(*model) so real pages are
 * built, switch screens through model->setScreen and spin the event loop until the page has the
 * expected type. The link tests pass in an opener that records each URL and reports whether a
 * browser started, so no real browser is launched.
 */
#include <algorithm>
#include <memory>
#include <optional>

#include <QApplication>
#include <QLabel>
#include <QStyle>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include "app/model/app_model.hpp"
#include "app/model/screen_reads.hpp"
#include "app/platform/defaults.hpp"
#include "app/screens/theme/themed.hpp"
#include "app/screens/main/main_view.hpp"
#include "app/screens/main/main_view_binding.hpp"
#include "app/screens/cards/item_row.hpp"
#include "app/screens/cards/app_card.hpp"
#include "app/screens/calendar/calendar_view.hpp"
#include "app/screens/history/history_chart.hpp"
#include "app/screens/history/history_view.hpp"
#include "app/screens/incident/incident_view.hpp"
#include "app/screens/incident/notice_panel.hpp"
#include "app/screens/needs/needs_you_view.hpp"
#include "app/screens/overview/overview_view.hpp"
#include "app/screens/pieces/strip_view.hpp"
#include "app/screens/pieces/text_pieces.hpp"
#include "app/screens/app_page/app_page_view.hpp"
#include "app/screens/changes/change_actions.hpp"
#include "app/screens/app_page/service_details_panel.hpp"
#include "app/screens/sidebar/sidebar_row.hpp"
#include "app/screens/sidebar/sidebar_view.hpp"
#include "support/event_loop.hpp"
#include "support/held_store.hpp"
#include "support/model_setup.hpp"
#include "core/watch/state/store.hpp"

namespace quillmere {
namespace {

class MainViewBindingTest : public ::testing::Test {
protected:
    // The model's view state arrives after start rather than during it, so the test waits for it
    // before binding; the ASSERT stops the test if it never arrives.
    void SetUp() override {
        Options options;
        options.demo = true;
        model = std::make_unique<AppModel>(parts.setup(options));
        model->start();
        ASSERT_TRUE(testing::spinUntil([&] { return model->view().has_value(); }));
        bindToModel(view, *model);
    }

    testing::ModelParts parts;
    std::unique_ptr<AppModel> model;
    // Declared after the model, so the view is destroyed first.
    MainView view;
};

// Runs once without and once with a state file, so the first screen after loading can be told
// apart as welcome or overview.
TEST(MainViewBinding, AWindowOpenedWhileTheStateIsReadStaysPlainUntilItIsThenShowsTheFirstScreen) {
    struct Case {
        const char* name;
        bool savedApps;
    };
    for (const Case c : {Case{"no saved apps: the welcome screen", false}, Case{"saved apps: the overview", true}}) {
        SCOPED_TRACE(c.name);
        testing::ModelParts parts;
        if (c.savedApps) {
            Saved saved;
            WatchedApp shop;
            shop.id = "shop";
            shop.name = "Shop";
            saved.apps = {shop};
            // Writes one app to the state file before the model exists; the assertion expects save
            // to return a false value when it succeeds.
            ASSERT_FALSE(Store(parts.folders.stateFile()).save(saved));
        }
        // The held store keeps each load pending until release, which freezes the model in the
        // moment before its state is read.
        auto store = std::make_shared<testing::HeldStore>(parts.folders.stateFile());
        store->holdLoads();
        parts.store = store;

        // Neither building the model nor starting it waits for the disk.
        AppModel model(parts.setup());
        MainView view;
        bindToModel(view, model);
        model.start();
        // Exactly one pending load shows that start queued the read without blocking on it.
        ASSERT_TRUE(testing::spinUntil([&] { return store->loadsWaiting() == 1; }));
        // The window shows its "waitingForState" placeholder and not the welcome screen while the
        // read is pending.
        const auto* waiting = view.findChild<QWidget*>(QStringLiteral("waitingForState"));
        ASSERT_NE(waiting, nullptr);
        EXPECT_TRUE(waiting->isVisibleTo(&view));
        EXPECT_FALSE(view.showsWelcome());

        // Once the load finishes, the placeholder hides, and the welcome screen shows only when no
        // apps were saved.
        store->release();
        ASSERT_TRUE(testing::spinUntil([&] { return !waiting->isVisibleTo(&view); }));
        EXPECT_EQ(view.showsWelcome(), !c.savedApps);
        EXPECT_EQ(model.apps().size(), c.savedApps ? 1u : 0u);
    }
}

TEST_F(MainViewBindingTest, DrawsTheModelAndRedrawsOnItsChanges) {
    const std::size_t apps = model->apps().size();
    ASSERT_GT(apps, 1u);
    // The sidebar lists the five fixed screens before the apps, so its row count is five plus the
    // app count.
    EXPECT_EQ(view.sidebar()->rows().size(), 5 + apps) << "the five screens, then one row per app";
    // Non-breaking spaces are replaced with ordinary ones so the prefix comparison does not depend
    // on how the footer text is spaced.
    const QString footer = view.sidebar()->footer()->text().replace(QChar(0x00A0), QLatin1Char(' '));
    EXPECT_TRUE(footer.startsWith(QStringLiteral("Sample data")));

    model->remove(model->apps().front().id);
    EXPECT_TRUE(testing::spinUntil([&] { return view.sidebar()->rows().size() == 5 + apps - 1; }))
        << "the change is drawn on a later turn";
}

TEST_F(MainViewBindingTest, WritesWhatTheUserAsksForBackToTheModel) {
    // Choosing a screen and dismissing the banner reach the model at once, with no spin needed,
    // while leaving sample data re-reads state and must be waited for.
    Q_EMIT view.screenChosen(Screen::of(Screen::Kind::needs));
    EXPECT_EQ(model->screen(), Screen::of(Screen::Kind::needs));

    model->setBanner(Banner{Banner::Kind::info, "Checked"});
    Q_EMIT view.bannerDismissed();
    EXPECT_EQ(model->banner(), std::nullopt) << "\"Done\" clears the banner";

    Q_EMIT view.leaveSampleAsked();
    EXPECT_TRUE(testing::spinUntil([&] { return model->stateRead() && !model->isDemo(); }))
        << "the user's own apps, read again off the main thread";
}

TEST_F(MainViewBindingTest, TheSidebarsStopWatchingAsksFirstAndOnlyAConfirmedAnswerRemovesTheApp) {
    view.show();
    const std::size_t apps = model->apps().size();
    const WatchedApp& last = model->apps().back();
    const std::string id = last.id;
    const QString name = QString::fromStdString(last.name);
    // Opens the context menu of the last app row in the sidebar, triggers its first action and
    // returns the confirmation box it raised, if any.
    const auto ask = [&]() -> QPointer<QMessageBox> {
        QMenu* menu = view.sidebar()->rows().back()->makeMenu();
        EXPECT_NE(menu, nullptr);
        if (menu) menu->actions().front()->trigger();
        return view.findChild<QMessageBox*>();
    };

    QPointer<QMessageBox> box = ask();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text(), QStringLiteral("Stop watching ") + name + QStringLiteral("?"));
    EXPECT_EQ(box->informativeText(),
              QStringLiteral("Quillmere will remove ") + name + QStringLiteral(" and its history. This can't be undone."));
    // Cancel is the default button, so pressing Return leaves the app in place.
    EXPECT_EQ(box->defaultButton(), box->button(QMessageBox::Cancel));
    QTest::keyClick(box, Qt::Key_Escape);
    // Delivering deferred deletes destroys the box if it was scheduled for deletion, which lets
    // the QPointer report it gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(box.isNull());
    // A short spin gives any queued removal time to run, so the count check shows that cancelling
    // removed nothing.
    testing::spinFor(std::chrono::milliseconds(50));
    EXPECT_EQ(model->apps().size(), apps);
    EXPECT_TRUE(model->app(id).has_value());

    box = ask();
    ASSERT_NE(box, nullptr);
    for (QAbstractButton* button : box->buttons()) {
        // Buttons are matched by their text, so renaming "Stop Watching" breaks this step silently
        // and the removal checks then fail.
        if (button->text() == QStringLiteral("Stop Watching")) QTest::mouseClick(button, Qt::LeftButton);
    }
    // A confirmed answer removes the app at once, before any spin.
    EXPECT_FALSE(model->app(id).has_value());
    EXPECT_EQ(model->apps().size(), apps - 1);
}

TEST_F(MainViewBindingTest, TheTintFollowsTheAccentSettingWithoutARestart) {
    const QColor indigo = Theme::colour(Theme::Colour::indigo, view);
    const QColor desktop = QApplication::style()->standardPalette().color(QPalette::Highlight);
    // If the desktop highlight happened to equal indigo, the switches below would prove nothing,
    // so the test stops there.
    ASSERT_NE(indigo, desktop) << "the two tints must differ to be told apart";
    EXPECT_EQ(view.palette().color(QPalette::Highlight), indigo);
    // The palette changes as soon as the setting is written, without a spin or a restart.
    model->defaults().setFollowMacAccent(true);
    EXPECT_EQ(view.palette().color(QPalette::Highlight), desktop);
    model->defaults().setFollowMacAccent(false);
    EXPECT_EQ(view.palette().color(QPalette::Highlight), indigo);
}

TEST_F(MainViewBindingTest, TheNeedsScreenReadsTheModelAndItsRowsNavigateIt) {
    MainViewParts pages;
    pages.screen = screenPages(*model);
    MainView shown(std::move(pages));
    bindToModel(shown, *model);
    model->setScreen(Screen::of(Screen::Kind::needs));
    ASSERT_TRUE(testing::spinUntil([&] { return dynamic_cast<NeedsYouView*>(shown.page()) != nullptr; }));

    auto* needs = dynamic_cast<NeedsYouView*>(shown.page());
    ASSERT_NE(needs, nullptr);
    const auto items = model->needs();
    ASSERT_FALSE(items.empty());
    // The page title is checked against needsTitle for the model's item count, so it follows the
    // function's wording.
    EXPECT_EQ(needs->title()->text().toStdString(), needsTitle(items.size()));
    ASSERT_FALSE(needs->rows().empty());
    const AttentionItem first = needs->rows().front()->item();
    EXPECT_NE(std::find(items.begin(), items.end(), first), items.end());

    needs->rows().front()->click();
    // Clicking a row goes to the screen for its item, or stays on the needs screen when the item
    // has none.
    EXPECT_EQ(model->screen(), ScreenReads::screenForItem(first).value_or(Screen::of(Screen::Kind::needs)));
}

TEST_F(MainViewBindingTest, TheOverviewReadsTheModelClearsItsRatingMomentAndItsCardsNavigateIt) {
    MainViewParts pages;
    pages.screen = screenPages(*model);
    MainView shown(std::move(pages));
    bindToModel(shown, *model);

    // No screen has been set, so the first page built is the overview.
    auto* overview = dynamic_cast<OverviewView*>(shown.page());
    ASSERT_NE(overview, nullptr);
    EXPECT_EQ(overview->content().state, OverviewState::normal);
    EXPECT_EQ(overview->cards().size(), model->apps().size());
    // The overview lists at most five items that need the user, however many the model holds.
    EXPECT_EQ(overview->needRows().size(), std::min<std::size_t>(5, model->needs().size()));

    model->setRatingPending(true);
    Q_EMIT overview->ratingSeen();
    EXPECT_FALSE(model->ratingPending());

    overview->cards().back()->click();
    EXPECT_EQ(model->screen(), Screen::appPage(model->apps().back().id));
}

TEST_F(MainViewBindingTest, OnlyTheOfflineBannerDimsTheSidebarsAndTheCardsStrips) {
    MainViewParts pages;
    pages.screen = screenPages(*model);
    MainView shown(std::move(pages));
    bindToModel(shown, *model);
    struct Case {
        Banner::Kind kind;
        bool dimmed;
    };
    // Offline comes last again so the test sees dimming return after the other kinds have cleared
    // it.
    for (const Case c : {Case{Banner::Kind::offline, true}, Case{Banner::Kind::wake, false},
                         Case{Banner::Kind::info, false}, Case{Banner::Kind::offline, true}}) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        model->setBanner(Banner{c.kind, "A line."});
        // Waits on the last sidebar row's strip, then checks that every overview card's strip
        // agrees.
        ASSERT_TRUE(testing::spinUntil([&] { return shown.sidebar()->rows().back()->strip()->dimmed() == c.dimmed; }));
        auto* overview = dynamic_cast<OverviewView*>(shown.page());
        ASSERT_NE(overview, nullptr);
        ASSERT_FALSE(overview->cards().empty());
        for (const AppCard* card : overview->cards()) EXPECT_EQ(card->strip()->dimmed(), c.dimmed);
    }
}

TEST_F(MainViewBindingTest, TheCalendarAndHistoryReadTheModelAtTheSamplesMoment) {
    MainViewParts pages;
    pages.screen = screenPages(*model);
    MainView shown(std::move(pages));
    bindToModel(shown, *model);
    // The sample data carries its own moment, so the calendar and the history range below are
    // stable across runs.
    ASSERT_TRUE(model->demoNow().has_value());

    model->setScreen(Screen::of(Screen::Kind::calendar));
    ASSERT_TRUE(testing::spinUntil([&] { return dynamic_cast<CalendarView*>(shown.page()) != nullptr; }));
    auto* calendar = dynamic_cast<CalendarView*>(shown.page());
    // The page's content must equal a fresh calendarContent built from the model's inputs, so the
    // page adds nothing of its own.
    EXPECT_EQ(calendar->content(), calendarContent(calendarInputs(*model)));
    EXPECT_EQ(calendar->headings().back()->text(), QStringLiteral("Missing"));

    model->setScreen(Screen::of(Screen::Kind::history));
    ASSERT_TRUE(testing::spinUntil([&] { return dynamic_cast<HistoryView*>(shown.page()) != nullptr; }));
    auto* history = dynamic_cast<HistoryView*>(shown.page());
    // The history range is the fixed sample week, in UTC.
    EXPECT_EQ(history->range()->text(), QStringLiteral("21 October \u2013 28 October \u00B7 UTC"));
    ASSERT_FALSE(history->chart()->bars().empty());
    history->chart()->bars().front()->click();
    ASSERT_TRUE(history->selected().has_value());

    // Leaving the screen forgets the choice.
    model->setScreen(Screen::of(Screen::Kind::calendar));
    ASSERT_TRUE(testing::spinUntil([&] { return dynamic_cast<CalendarView*>(shown.page()) != nullptr; }));
    model->setScreen(Screen::of(Screen::Kind::history));
    ASSERT_TRUE(testing::spinUntil([&] { return dynamic_cast<HistoryView*>(shown.page()) != nullptr; }));
    EXPECT_FALSE(dynamic_cast<HistoryView*>(shown.page())->selected().has_value());
}

TEST_F(MainViewBindingTest, ALinkThatNoBrowserOpensSaysSoInTheBanner) {
    std::vector<QUrl> opened;
    bool starts = true;
    MainViewParts pages;
    // The second argument is left null and the third replaces the browser opener with one that
    // records the address and returns the current value of starts.
    pages.screen = screenPages(*model, nullptr, [&](const QUrl& address) {
        opened.push_back(address);
        return starts;
    });
    MainView shown(std::move(pages));
    bindToModel(shown, *model);
    model->setScreen(Screen::appPage(model->apps().front().id));
    ASSERT_TRUE(testing::spinUntil([&] { return dynamic_cast<AppPageView*>(shown.page()) != nullptr; }));
    auto* page = dynamic_cast<AppPageView*>(shown.page());
    model->setBanner(std::nullopt);

    // "Open the status page" of the service inspector.
    Q_EMIT page->inspector()->openAsked(QUrl(QStringLiteral("https://status.stripe.com")));
    // A browser that starts leaves the banner empty; the banner was cleared first so any earlier
    // banner cannot confuse the check.
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_FALSE(model->banner());
    starts = false;
    Q_EMIT page->inspector()->openAsked(QUrl(QStringLiteral("https://status.stripe.com")));
    // A failed start puts the address and the reason in the banner.
    ASSERT_TRUE(model->banner());
    EXPECT_EQ(model->banner()->text,
              "Quillmere couldn't open https://status.stripe.com: no web browser could be started.");
}

TEST_F(MainViewBindingTest, TheChangeDetailsReleaseLinksSayInTheBannerWhenNoBrowserStarts) {
    std::vector<QUrl> opened;
    bool starts = true;
    const auto actions = changeActions(*model, [&](const QUrl& address) {
        opened.push_back(address);
        return starts;
    });
    model->setBanner(std::nullopt);
    const QUrl release(QStringLiteral("https://github.com/stripe/stripe-node/releases/tag/v17.0.0"));
    actions->openPage(release);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_FALSE(model->banner());
    starts = false;
    actions->openPage(release);
    ASSERT_TRUE(model->banner());
    EXPECT_EQ(model->banner()->text, "Quillmere couldn't open " + release.toString().toStdString() +
                                         ": no web browser could be started.");
    // The banner stays until the user dismisses it.
    EXPECT_TRUE(model->banner()->untilDone);
    // Nothing but web pages is handed over.
    actions->openPage(QUrl(QStringLiteral("javascript:alert(1)")));
    // The javascript URL never reaches the opener, so the count stays at the two web pages.
    EXPECT_EQ(opened.size(), 2u);
}

TEST_F(MainViewBindingTest, AnIncidentScreenReadsTheModelAndKeepsItsViewAcrossRefreshes) {
    MainViewParts pages;
    pages.screen = screenPages(*model);
    MainView shown(std::move(pages));
    bindToModel(shown, *model);
    std::optional<IncidentAssessment> open;
    for (const WatchedApp& app : model->apps()) {
        for (const IncidentAssessment& assessment : model->incidentsFor(app)) {
            // Takes the first incident, across all apps, whose verdict is not "not you"; the test
            // then expects its incident page to show the notice panel.
            if (!open && !assessment.verdict.isNotYou()) open = assessment;
        }
    }
    ASSERT_TRUE(open);
    model->setScreen(Screen::incidentOf(open->app, open->incident.id));
    ASSERT_TRUE(testing::spinUntil([&] { return dynamic_cast<IncidentView*>(shown.page()) != nullptr; }));
    auto* page = dynamic_cast<IncidentView*>(shown.page());
    EXPECT_EQ(page->title()->text().toStdString(), open->incident.title);
    ASSERT_TRUE(page->notice()->isVisibleTo(page));

    page->notice()->titleField()->setText(QStringLiteral("Typed by the user"));
    QTest::mouseClick(page->notice()->actionButton(), Qt::LeftButton);
    // In sample data the notice action reports that nothing was posted.
    EXPECT_EQ(page->notice()->outcome()->text().toStdString(), "Sample data: nothing was posted.");
    bool refreshed = false;
    model->refresh([&refreshed] { refreshed = true; });
    ASSERT_TRUE(testing::spinUntil([&] { return refreshed; }));
    // After the refresh finishes, a short spin lets any queued redraw run before the page is
    // compared.
    testing::spinFor(std::chrono::milliseconds(20));
    // A refresh that keeps the same incident must reuse the page, which keeps the text the user
    // typed.
    EXPECT_EQ(shown.page(), page) << "the same incident keeps its view";
    EXPECT_EQ(page->notice()->notice().title, "Typed by the user");
}

}  // namespace
}  // namespace quillmere
