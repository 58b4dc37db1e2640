/*
 * Tests MainView on its own, fed hand-built MainState values through setState and observed through
 * its widgets and signals. MainViewParts takes three factories: the first builds the screen page
 * for a Detail, the third builds the dialog for a Sheet, and the welcome test fills the second
 * with a plain widget. A factory left empty is replaced by the view's own. onScreen builds the
 * minimal state most tests start from, and the layout tests show the window and process events
 * before measuring.
 */
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include <QAction>
#include <QCoreApplication>
#include <QDialog>
#include <QMenu>
#include <QPushButton>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include "app/screens/main/banner_view.hpp"
#include "app/screens/main/main_toolbar.hpp"
#include "app/screens/main/main_view.hpp"
#include "app/screens/pieces/screen_page.hpp"
#include "app/screens/pieces/segmented_control.hpp"
#include "app/screens/sidebar/sidebar_row.hpp"
#include "app/screens/sidebar/sidebar_view.hpp"
#include "app/screens/theme/theme.hpp"
#include "support/watched_app.hpp"

namespace quillmere {
namespace {

// A screen view that counts how often it was asked to refresh.
class CountingPage : public ScreenPage {
public:
    // Counting refreshes lets a test tell a reused page that was refreshed from a rebuilt one.
    void refresh() override { ++refreshes; }
    int refreshes = 0;
};

// The toolbar is titled "Shop" with no subtitle and no leave-sample offer, and the range flag
// defaults to shown.
MainState onScreen(Detail detail, bool range = true) {
    MainState state;
    state.sidebar.screens = screenRows(0, 0);
    state.toolbar = ToolbarContent{"Shop", "", false, range};
    state.detail = std::move(detail);
    return state;
}

// While the welcome screen is asked for, the sidebar is hidden; it returns when the flag clears.
TEST(MainView, TheWelcomeScreenStandsAloneWhileAskedFor) {
    MainView view(MainViewParts{{}, [] { return new QWidget; }, {}});
    MainState state = onScreen({DetailKind::appPage, "a1"});
    state.welcome = true;
    view.setState(state);
    EXPECT_TRUE(view.showsWelcome());
    EXPECT_FALSE(view.sidebar()->isVisibleTo(&view));
    state.welcome = false;
    view.setState(state);
    EXPECT_FALSE(view.showsWelcome());
    EXPECT_TRUE(view.sidebar()->isVisibleTo(&view));
}

// The first entry in built is the overview, built before any state is set; repeating a detail only
// refreshes its page, and any change of kind or id, even between two incidents of one app, builds
// a new one.
TEST(MainView, TheScreenViewIsRebuiltOnlyWhenItsIdentityChanges) {
    std::vector<Detail> built;
    MainView view(MainViewParts{[&built](const Detail& detail) {
                                    built.push_back(detail);
                                    return new CountingPage;
                                },
                                {}, {}});
    view.setState(onScreen({DetailKind::appPage, "a1"}));
    auto* first = dynamic_cast<CountingPage*>(view.page());
    ASSERT_NE(first, nullptr);
    view.setState(onScreen({DetailKind::appPage, "a1"}));
    view.setState(onScreen({DetailKind::appPage, "a1"}));
    EXPECT_EQ(view.page(), first);
    EXPECT_EQ(first->refreshes, 2);

    // Each new detail builds once, so the list ends with these three after the earlier two.
    view.setState(onScreen({DetailKind::appPage, "a2"}));
    view.setState(onScreen({DetailKind::incident, "Shop|stripe:1"}));
    view.setState(onScreen({DetailKind::incident, "Shop|stripe:2"}));
    EXPECT_EQ(built, (std::vector<Detail>{{DetailKind::overview, ""},
                                          {DetailKind::appPage, "a1"},
                                          {DetailKind::appPage, "a2"},
                                          {DetailKind::incident, "Shop|stripe:1"},
                                          {DetailKind::incident, "Shop|stripe:2"}}));
}

// Clicking the range already set only asks for a refresh; picking a different one emits
// rangeChanged and then refreshes.
TEST(MainView, PickingARangeWritesOnlyAChangedOneAndAlwaysRefreshes) {
    MainView view;
    MainState state = onScreen({DetailKind::overview, ""});
    state.range = 8;
    view.setState(state);
    std::vector<std::string> asked;
    QObject::connect(&view, &MainView::rangeChanged,
                     [&asked](int days) { asked.push_back("range " + std::to_string(days)); });
    QObject::connect(&view, &MainView::refreshAsked, [&asked] { asked.push_back("refresh"); });

    view.toolbar()->rangeButton(8)->click();
    EXPECT_EQ(asked, (std::vector<std::string>{"refresh"}));
    view.toolbar()->rangeButton(90)->click();
    EXPECT_EQ(asked, (std::vector<std::string>{"refresh", "range 90", "refresh"}));

    // A state whose toolbar has the range flag off hides the range picker.
    view.setState(onScreen({DetailKind::needs, ""}, false));
    EXPECT_FALSE(view.toolbar()->rangePicker()->isVisibleTo(&view));
}

// The banner row shows only while the state has a banner, and its button emits bannerDismissed.
TEST(MainView, TheBannerRowComesAndGoesWithTheBanner) {
    MainView view;
    int dismissed = 0;
    QObject::connect(&view, &MainView::bannerDismissed, [&dismissed] { ++dismissed; });
    MainState state = onScreen({DetailKind::overview, ""});
    view.setState(state);
    EXPECT_FALSE(view.banner()->isVisibleTo(&view));

    state.banner = Banner{Banner::Kind::info, "GitHub refused the token."};
    view.setState(state);
    ASSERT_TRUE(view.banner()->isVisibleTo(&view));
    view.banner()->findChild<QPushButton*>()->click();
    EXPECT_EQ(dismissed, 1);

    state.banner = Banner{Banner::Kind::offline, "No connection."};
    view.setState(state);
    // The offline banner has no dismiss button.
    EXPECT_FALSE(view.banner()->findChild<QPushButton*>()->isVisibleTo(&view)) << "the offline banner stays";
    state.banner.reset();
    view.setState(state);
    EXPECT_FALSE(view.banner()->isVisibleTo(&view));
}

// The view builds the addApp sheet once, however often the same state is set, and holds the
// background sheet back.
TEST(MainView, TheSecondSheetWaitsUntilTheFirstHasClosed) {
    std::vector<Sheet> made;
    MainView view(MainViewParts{{}, {}, [&made](Sheet sheet) {
                                    made.push_back(sheet);
                                    return new QDialog;
                                }});
    std::vector<Sheet> closed;
    QObject::connect(&view, &MainView::sheetClosed, [&closed](Sheet sheet) { closed.push_back(sheet); });
    MainState state = onScreen({DetailKind::overview, ""});
    state.showAddApp = true;
    state.askBackground = true;
    view.setState(state);
    view.setState(state);
    EXPECT_EQ(made, (std::vector<Sheet>{Sheet::addApp}));
    ASSERT_NE(view.sheetDialog(), nullptr);

    // Rejecting the first sheet reports it closed and at once builds the waiting background sheet.
    view.sheetDialog()->reject();
    EXPECT_EQ(closed, (std::vector<Sheet>{Sheet::addApp}));
    EXPECT_EQ(made, (std::vector<Sheet>{Sheet::addApp, Sheet::background}));
    EXPECT_EQ(view.openSheet(), Sheet::background);

    // The model stops asking: the sheet goes down.
    state.showAddApp = false;
    state.askBackground = false;
    view.setState(state);
    EXPECT_EQ(view.openSheet(), std::nullopt);
    EXPECT_EQ(closed, (std::vector<Sheet>{Sheet::addApp, Sheet::background}));
}

TEST(MainView, SidebarAndToolbarRequestsReachTheModel) {
    MainView view;
    MainState state = onScreen({DetailKind::overview, ""});
    state.toolbar.leaveSample = true;
    state.sidebar.apps = {AppRow{"a1", "Shop", {}}};
    view.setState(state);
    std::vector<std::string> asked;
    QObject::connect(&view, &MainView::leaveSampleAsked, [&asked] { asked.push_back("leave"); });
    QObject::connect(&view, &MainView::addAsked, [&asked] { asked.push_back("add"); });
    // Removal carries the app id of the sidebar row whose menu was used.
    QObject::connect(&view, &MainView::removeAsked, [&asked](const std::string& id) { asked.push_back("remove " + id); });
    view.toolbar()->leaveSample()->click();
    view.sidebar()->addButton()->click();
    QMenu* menu = view.sidebar()->rows().back()->makeMenu();
    menu->actions().front()->trigger();
    EXPECT_EQ(asked, (std::vector<std::string>{"leave", "add", "remove a1"}));
}

// A screen page whose content starts on the detail column's edge, as every screen's does.
class EdgePage : public ScreenPage {
public:
    // The left and right margins are the theme's detail edge, so the label shows where screen
    // content starts.
    EdgePage() : text(new QLabel(QStringLiteral("Content"), this)) {
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(Theme::detailEdge, 30, Theme::detailEdge, 30);
        column->addWidget(text);
    }
    void refresh() override {}
    QLabel* text;
};

// Twelve combinations of range, leave-sample offer and banner kind must all give one toolbar
// height and one banner height.
TEST(MainView, ToolbarAndBannerKeepOneHeightOnEveryScreenAndForEveryKind) {
    MainView view;
    view.resize(1000, 640);
    view.show();
    std::set<int> toolbars;
    std::set<int> banners;
    for (const bool range : {true, false}) {
        for (const bool leave : {true, false}) {
            for (const auto kind : {Banner::Kind::wake, Banner::Kind::offline, Banner::Kind::info}) {
                MainState state = onScreen({range ? DetailKind::overview : DetailKind::needs, ""}, range);
                state.toolbar.leaveSample = leave;
                state.banner = Banner{kind, "Caught up after sleep."};
                view.setState(state);
                // Processing events lets the layout settle before heights are read.
                QCoreApplication::processEvents();
                toolbars.insert(view.toolbar()->height());
                banners.insert(view.banner()->height());
            }
        }
    }
    EXPECT_EQ(toolbars.size(), 1u);
    EXPECT_EQ(banners.size(), 1u);
}

TEST(MainView, TheToolbarTitleTheBannerIconAndTheContentShareOneLeftEdge) {
    EdgePage* page = nullptr;
    MainView view(MainViewParts{[&page](const Detail&) { return page = new EdgePage; }, {}, {}});
    MainState state = onScreen({DetailKind::overview, ""});
    state.toolbar.title = "Overview";
    state.banner = Banner{Banner::Kind::info, "GitHub refused the token."};
    view.setState(state);
    view.resize(1000, 640);
    view.show();
    QCoreApplication::processEvents();
    ASSERT_NE(page, nullptr);
    // Measures each widget's left edge in the view's coordinates so that widgets in different
    // parents can be compared.
    const auto leftOf = [&view](const QWidget* widget) { return widget->mapTo(&view, QPoint(0, 0)).x(); };
    const auto labels = view.toolbar()->findChildren<QLabel*>();
    const auto title = std::find_if(labels.begin(), labels.end(),
                                    [](const QLabel* label) { return label->text() == QStringLiteral("Overview"); });
    ASSERT_NE(title, labels.end());
    // The banner's first label is taken to be its icon.
    const QLabel* icon = view.banner()->findChildren<QLabel*>().front();
    EXPECT_EQ(leftOf(*title), leftOf(page->text));
    EXPECT_EQ(leftOf(icon), leftOf(page->text));
}

}  // namespace
}  // namespace quillmere
