/*
 * Drives the application shell over a RecordingModel that logs calls and holds whatever state each
 * test sets. The model and setup callbacks replace the desktop's quit, browser, login, settings
 * and export hooks, so tests can count and steer them. LaunchedShell::launch builds a fresh model
 * from parsed arguments and a tray-mode setting, then builds and launches a new Application over
 * it. Tests then act through menu actions, windows and keys and read back the model's log, the
 * fixture's counters and the shell's windows. Some effects, such as quitting and window
 * visibility, arrive on a later turn of the event loop, so those tests spin the loop before
 * checking.
 */
#include <memory>
#include <string>
#include <vector>

#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QWidget>

#include <QTest>

#include <gtest/gtest.h>

#include "app/screens/theme/theme.hpp"
#include "app/shell/background/background_question.hpp"
#include "app/platform/defaults.hpp"
#include "app/shell/entry/appearance.hpp"
#include "app/shell/entry/application.hpp"
#include "app/platform/options.hpp"
#include "app/shell/tray/tray_item.hpp"
#include "app/shell/window/main_window.hpp"
#include "support/event_loop.hpp"
#include "support/scratch_settings.hpp"
#include "support/watched_app.hpp"

namespace quillmere {
namespace {

using testing::ScratchSettings;
using testing::watchedApp;

// A model that writes down what the shell asks of it.
class RecordingModel final : public ShellModel {
public:
    RecordingModel(Options options, const QString& settingsFile)
        : options_(std::move(options)), defaults_(settingsFile) {}

    // Calls logged in order, so tests can check both which calls were made and in what sequence,
    // e.g. hook, rating, start at launch.
    std::vector<std::string> asked;
    std::vector<WatchedApp> appList;
    Screen current;
    bool demo = false;
    bool ask = false;
    bool notificationsMissing = false;
    std::function<void()> showMainWindow;

    const Options& options() const override { return options_; }
    Defaults& defaults() override { return defaults_; }
    // A fixed clock, so anything drawn from the date is the same on every run.
    Date now() const override { return *civilDate(2026, 10, 28, 15); }
    const Calendar& calendar() const override { return calendar_; }
    const Screen& screen() const override { return current; }
    const std::vector<WatchedApp>& apps() const override { return appList; }
    bool isDemo() const override { return demo; }
    bool askBackground() const override { return ask; }
    // Built afresh from the public fields on each call, so a test that changes appList or
    // notificationsMissing only has to call modelChanged for the shell to see it.
    PanelInput panelInput() const override {
        PanelInput input;
        input.apps = appList;
        input.notificationsMissing = notificationsMissing;
        return input;
    }
    std::vector<StripDay> strip(const WatchedApp&, int days) const override {
        // Returns one default-made day for each day asked for; the contents do not matter to these
        // tests, only the count.
        return std::vector<StripDay>(static_cast<std::size_t>(days));
    }
    void setScreen(Screen screen) override {
        asked.push_back("screen");
        current = std::move(screen);
    }
    void setAskBackground(bool value) override { ask = value; }
    // Logged as "hook" so the order shows the shell hands over its show-window callback before
    // loading ratings and starting.
    void setShowMainWindow(std::function<void()> show) override {
        asked.push_back("hook");
        showMainWindow = std::move(show);
    }
    void loadRatingRecord() override { asked.push_back("rating"); }
    void start() override { asked.push_back("start"); }
    void readEverythingNow() override { asked.push_back("read"); }
    void startAddingApp() override { asked.push_back("add"); }
    void openFromMenuBar(const AttentionItem& item) override { asked.push_back("open " + item.id); }
    // Not logged in asked; kept as plain state so tests can poll it while the event loop runs.
    void setWindowsShown(bool shown) override { windowsShown = shown; }
    void setBanner(std::optional<Banner> shown) override { banner = std::move(shown); }
    bool windowsShown = false;
    std::optional<Banner> banner;

private:
    Options options_;
    Defaults defaults_;
    // Calendar is a default-initialised member, so it needs no constructor argument.
    Calendar calendar_ = Calendar::utc();
};

// The shell over a recording model, launched with the given arguments and tray mode, on a desktop whose tray
// and quitting the test controls.
class LaunchedShell : public ::testing::Test {
protected:
    // Gives each test its own settings file, so tray mode and window geometry saved by one test
    // cannot leak into another.
    ScratchSettings settings;
    std::unique_ptr<RecordingModel> model;
    std::unique_ptr<Application> shell;
    // Incremented by the setup's quit callback instead of ending the process; tests compare it
    // with the number of quits expected so far.
    int quits = 0;
    std::vector<bool> logins;
    // Set before launching to give the shell its exports; each export asked for is written down.
    bool withExports = false;
    struct Export {
        ReportExport::Kind kind;
        bool pdf;
        QWidget* window;
        friend bool operator==(const Export&, const Export&) = default;
    };
    std::vector<Export> exports;
    // The pages the shell asked to open, and whether a browser starts for them.
    std::vector<QUrl> opened;
    bool browserStarts = true;
    // Set before launching to give the shell a settings window; how often one was made.
    bool withSettings = false;
    int settingsMade = 0;

    // The shell goes first, while the model it refers to still exists, and then the light palette
    // is put back for the next test.
    void TearDown() override {
        shell.reset();
        QApplication::setPalette(Theme::palette(Appearance::light));
    }

    void launch(std::vector<std::string> arguments, bool menuBar, bool trayAvailable = true) {
        // The old shell must go before the model is replaced, because the Application is built
        // over a reference to *model.
        shell.reset();
        arguments.insert(arguments.begin(), "quillmere");
        model = std::make_unique<RecordingModel>(Options::parse(arguments), settings.path());
        // The menu-bar setting is tray mode: when it is on, closing the main window keeps the
        // program running, as the quit tests show.
        model->defaults().setMenuBar(menuBar);
        ShellSetup setup;
        setup.trayAvailable = trayAvailable;
        setup.quit = [this] { ++quits; };
        // The return value tells the shell whether a browser started; flipping browserStarts lets
        // a test force the failure banner.
        setup.openUrl = [this](const QUrl& page) {
            opened.push_back(page);
            return browserStarts;
        };
        // Logins are recorded and always reported as applied, so a test sees exactly which login
        // changes the shell asked for.
        setup.setLogin = [this](bool on) {
            logins.push_back(on);
            return true;
        };
        // Left unset unless withSettings is true; the counter shows how many windows the shell
        // actually asked the factory for.
        if (withSettings) {
            setup.settings = [this]() -> QWidget* {
                ++settingsMade;
                return new QWidget;
            };
        }
        // Without this hook the export menu items stay disabled, as
        // TheExportItemsAreDisabledUntilTheirWindowsExist shows.
        if (withExports) {
            setup.exportReport = [this](ReportExport::Kind kind, bool pdf, QWidget* window) {
                exports.push_back({kind, pdf, window});
            };
        }
        shell = std::make_unique<Application>(*model, setup);
        shell->launch(*qobject_cast<QApplication*>(QCoreApplication::instance()));
    }
};

// With autostart in tray mode nothing is shown at launch, but the model still starts. Calling the
// hook the model was handed must then create and show the window.
TEST_F(LaunchedShell, ALoginLaunchInTrayModeShowsNoWindowButStartsTheModel) {
    launch({"--autostart"}, true);
    EXPECT_EQ(shell->mainWindow(), nullptr);
    EXPECT_EQ(model->asked, (std::vector<std::string>{"hook", "rating", "start"}));
    EXPECT_TRUE(shell->trayShown());

    model->showMainWindow();
    ASSERT_NE(shell->mainWindow(), nullptr) << "the panel and notifications reach the window through the hook";
    EXPECT_TRUE(shell->mainWindow()->isVisible());
}

// The first size is 1280 by 800, with a minimum of 1000 by 640. The tray item is shown only when
// tray mode is on and a tray is available. Each case relaunches, so asked holds just that launch's
// three calls.
TEST_F(LaunchedShell, OtherLaunchesShowTheWindowAtItsFirstSizeBeforeStarting) {
    struct Case {
        bool menuBar;
        std::vector<std::string> arguments;
        bool trayAvailable;
    };
    const Case cases[] = {
        {false, {"--autostart"}, true},
        {true, {}, true},
        {true, {"--autostart"}, false},  // without a tray there would be no way in
    };
    for (const Case& c : cases) {
        launch(c.arguments, c.menuBar, c.trayAvailable);
        ASSERT_NE(shell->mainWindow(), nullptr);
        EXPECT_TRUE(shell->mainWindow()->isVisible());
        EXPECT_EQ(shell->mainWindow()->size(), QSize(1280, 800));
        EXPECT_EQ(shell->mainWindow()->minimumSize(), QSize(1000, 640));
        EXPECT_EQ(model->asked, (std::vector<std::string>{"hook", "rating", "start"}));
        EXPECT_EQ(shell->trayShown(), c.menuBar && c.trayAvailable);
    }
}

// After a --shot launch, closing leaves no geometry under the window's key. A normal launch with
// the same resize does store it.
TEST_F(LaunchedShell, AShotRemembersNoWindowSize) {
    launch({"--shot"}, false);
    shell->mainWindow()->resize(1200, 700);
    shell->mainWindow()->close();
    EXPECT_FALSE(model->defaults().windowGeometry(QStringLiteral("Quillmere main window")));

    launch({}, true);
    shell->mainWindow()->resize(1200, 700);
    shell->mainWindow()->close();
    EXPECT_TRUE(model->defaults().windowGeometry(QStringLiteral("Quillmere main window")));
}

// The go actions by index line up with the screens array. Each one must bring back the same closed
// window object, not a new one, and then switch the model's screen.
TEST_F(LaunchedShell, GoCommandsOpenAClosedWindowFirstThenTheScreen) {
    launch({}, true);
    MainWindow* window = shell->mainWindow();
    const Screen::Kind screens[] = {Screen::Kind::overview, Screen::Kind::needs, Screen::Kind::changes,
                                    Screen::Kind::calendar, Screen::Kind::history};
    for (std::size_t index = 0; index < 5; ++index) {
        window->close();
        ASSERT_FALSE(window->isVisible());
        shell->menus().go[index]->trigger();
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(shell->mainWindow(), window) << "the same window comes back";
        EXPECT_EQ(model->screen(), Screen::of(screens[index]));
    }
}

// Enablement is only re-read on modelChanged: no apps gives off, one app gives on and triggering
// logs "read", and sample data turns it off again.
TEST_F(LaunchedShell, ReadEverythingNowIsOffWithSampleDataAndWithNoApps) {
    launch({}, false);
    QAction* read = shell->menus().readEverythingNow;
    EXPECT_FALSE(read->isEnabled()) << "no apps";

    model->appList = {watchedApp("a1", "Shop")};
    shell->modelChanged();
    EXPECT_TRUE(read->isEnabled());
    read->trigger();
    EXPECT_EQ(model->asked.back(), "read");

    model->demo = true;
    shell->modelChanged();
    EXPECT_FALSE(read->isEnabled()) << "sample data";
}

// With no export hook given, all three export items are off, while Add App and Settings are on
// even with no settings factory.
TEST_F(LaunchedShell, TheExportItemsAreDisabledUntilTheirWindowsExist) {
    launch({}, false);
    const MenuActions& menus = shell->menus();
    for (QAction* item : {menus.exportReportPdf, menus.exportReportMarkdown, menus.exportStackInventory}) {
        ASSERT_NE(item, nullptr);
        EXPECT_FALSE(item->isEnabled()) << item->text().toStdString();
    }
    EXPECT_TRUE(menus.addApp->isEnabled());
    EXPECT_TRUE(menus.settings->isEnabled());
}

// Expected order follows the triggers: the PDF report, then the Markdown report, both monthly,
// then the inventory, which is never PDF. Each is parented on the main window.
TEST_F(LaunchedShell, TheExportItemsExportOverTheMainWindow) {
    withExports = true;
    launch({}, false);
    const MenuActions& menus = shell->menus();
    for (QAction* item : {menus.exportReportPdf, menus.exportReportMarkdown, menus.exportStackInventory}) {
        EXPECT_TRUE(item->isEnabled()) << item->text().toStdString();
        item->trigger();
    }
    QWidget* window = shell->mainWindow();
    EXPECT_EQ(exports, (std::vector<Export>{{ReportExport::Kind::monthly, true, window},
                                            {ReportExport::Kind::monthly, false, window},
                                            {ReportExport::Kind::inventory, false, window}}));
}

TEST_F(LaunchedShell, HelpAndUpdatesSayInTheWindowWhenNoBrowserStarts) {
    launch({}, false);
    QMenuBar* bar = shell->mainWindow()->findChild<QMenuBar*>();
    ASSERT_NE(bar, nullptr);
    // Searches every submenu of the main window's menu bar for an action by its exact text; it
    // returns null if none matches.
    const auto item = [bar](const QString& title) -> QAction* {
        for (QAction* menu : bar->actions()) {
            if (!menu->menu()) continue;
            for (QAction* action : menu->menu()->actions()) {
                if (action->text() == title) return action;
            }
        }
        return nullptr;
    };
    for (const QString& title : {QStringLiteral("Quillmere Help"), QStringLiteral("Check for Updates…")}) {
        SCOPED_TRACE(title.toStdString());
        ASSERT_NE(item(title), nullptr);
        // Both outcomes are tried on the same item. When a browser starts, no banner is shown.
        // When none starts, the banner names the last URL opened and stays until it is dealt with.
        browserStarts = true;
        model->banner.reset();
        item(title)->trigger();
        ASSERT_FALSE(opened.empty());
        EXPECT_FALSE(model->banner) << "opened: nothing to say";

        browserStarts = false;
        item(title)->trigger();
        ASSERT_TRUE(model->banner);
        EXPECT_EQ(model->banner->text,
                  "Quillmere couldn't open " + opened.back().toString().toStdString() +
                      ": no web browser could be started.");
        EXPECT_TRUE(model->banner->untilDone) << "no pass takes it away unread";
    }
}

// The studio window's site link goes through the same openUrl hook, and its failure lands in the
// model's banner, not in the studio window.
TEST_F(LaunchedShell, TheStudioWindowsLinksSayInTheBannerWhenNoBrowserStarts) {
    launch({}, false);
    shell->studio().show();
    StudioWindow* studio = shell->studio().window();
    ASSERT_NE(studio, nullptr);
    ASSERT_NE(studio->siteLink(), nullptr);
    model->banner.reset();
    browserStarts = false;
    studio->siteLink()->click();
    ASSERT_FALSE(opened.empty());
    ASSERT_TRUE(model->banner);
    EXPECT_EQ(model->banner->text, "Quillmere couldn't open " + opened.back().toString().toStdString() +
                                       ": no web browser could be started.");
    studio->close();
}

// --settings opens the window at launch. Closing it and then triggering Settings must show that
// same widget again, so the factory runs only once.
TEST_F(LaunchedShell, SettingsOpenAsOneWindowBroughtForward) {
    withSettings = true;
    launch({"--settings"}, false);
    QWidget* settingsWindow = shell->settingsWindow();
    ASSERT_NE(settingsWindow, nullptr);
    EXPECT_TRUE(settingsWindow->isVisible());
    EXPECT_TRUE(settingsWindow->isWindow());
    EXPECT_EQ(settingsWindow->windowTitle(), QStringLiteral("Settings"));

    settingsWindow->close();
    EXPECT_EQ(shell->menus().settings->shortcut(), QKeySequence(QStringLiteral("Ctrl+,")));
    shell->menus().settings->trigger();
    EXPECT_EQ(shell->settingsWindow(), settingsWindow);
    EXPECT_TRUE(settingsWindow->isVisible());
    EXPECT_EQ(settingsMade, 1);
}

TEST_F(LaunchedShell, EscapeAndTheCloseKeyCloseTheSettingsWindow) {
    withSettings = true;
    launch({"--settings"}, false);
    QWidget* settingsWindow = shell->settingsWindow();
    ASSERT_NE(settingsWindow, nullptr);
    // Each key is tried after Settings reopens the window. Waiting for it to become active first
    // makes sure the key events reach it.
    for (const QKeySequence& keys : {QKeySequence(Qt::Key_Escape), QKeySequence(QKeySequence::Close)}) {
        SCOPED_TRACE(keys.toString().toStdString());
        shell->menus().settings->trigger();
        ASSERT_TRUE(settingsWindow->isVisible());
        ASSERT_TRUE(QTest::qWaitForWindowActive(settingsWindow));
        QTest::keySequence(settingsWindow, keys);
        EXPECT_FALSE(settingsWindow->isVisible());
    }
}

TEST_F(LaunchedShell, TheSettingsWindowOpensOverTheMainWindow) {
    withSettings = true;
    launch({}, false);
    ASSERT_NE(shell->mainWindow(), nullptr);
    ASSERT_TRUE(shell->mainWindow()->isVisible());
    // The main window is moved off its default place first, so matching centres show the settings
    // window was placed over it. The 2-pixel allowance absorbs rounding in the frame geometry.
    shell->mainWindow()->move(140, 90);
    shell->menus().settings->trigger();
    QWidget* settingsWindow = shell->settingsWindow();
    ASSERT_NE(settingsWindow, nullptr);
    const QPoint apart = settingsWindow->frameGeometry().center() - shell->mainWindow()->frameGeometry().center();
    EXPECT_LE(apart.manhattanLength(), 2);
}

// Changing the setting alone shows or hides the tray item, with no modelChanged call in between.
TEST_F(LaunchedShell, TheTrayItemFollowsTheMenuBarSettingAtOnce) {
    launch({}, false);
    EXPECT_FALSE(shell->trayShown());
    model->defaults().setMenuBar(true);
    EXPECT_TRUE(shell->trayShown());
    model->defaults().setMenuBar(false);
    EXPECT_FALSE(shell->trayShown());
}

// With nothing needing attention, the tooltip is the plain count line. A missing notification
// service adds a second line, which goes once modelChanged reports the service is back.
TEST_F(LaunchedShell, TheTrayTooltipSaysWhileNotificationsCannotBeShown) {
    launch({}, true);
    ASSERT_NE(shell->trayItem(), nullptr);
    const QString counted = QStringLiteral("Quillmere, nothing needs you");
    EXPECT_EQ(shell->trayItem()->toolTip(), counted);

    model->notificationsMissing = true;
    shell->modelChanged();
    EXPECT_EQ(shell->trayItem()->toolTip(),
              counted + QStringLiteral("\nNotifications can't be shown: no notification service is running."));

    model->notificationsMissing = false;
    shell->modelChanged();
    EXPECT_EQ(shell->trayItem()->toolTip(), counted) << "gone once a server answers";
}

// Window visibility reaches the model asynchronously, so each state is polled with spinUntil
// rather than read at once.
TEST_F(LaunchedShell, TellsTheModelWhetherAnyWindowIsOnScreen) {
    launch({}, false);
    EXPECT_TRUE(testing::spinUntil([&] { return model->windowsShown; })) << "the main window shows at launch";
    shell->mainWindow()->hide();
    EXPECT_TRUE(testing::spinUntil([&] { return !model->windowsShown; }));
    shell->showMainWindow();
    EXPECT_TRUE(testing::spinUntil([&] { return model->windowsShown; }));
}

// quits counts across relaunches, so the expected values climb 1, 1, 2, 3. Tray mode on keeps the
// program running. Turning it off then makes the next close quit. With no tray, closing quits even
// with tray mode on.
TEST_F(LaunchedShell, ClosingTheWindowQuitsExactlyWhenTrayModeIsOff) {
    // The quit rule runs once the close is handled, in the next turn of the event loop.
    const auto closeAndSettle = [this] {
        shell->mainWindow()->close();
        testing::spinFor(std::chrono::milliseconds(50));
    };
    launch({}, false);
    closeAndSettle();
    EXPECT_EQ(quits, 1);

    launch({}, true);
    closeAndSettle();
    EXPECT_EQ(quits, 1) << "tray mode keeps it running";
    model->defaults().setMenuBar(false);
    shell->mainWindow()->bringToFront();
    closeAndSettle();
    EXPECT_EQ(quits, 2) << "tray mode is read afresh";

    launch({}, true, false);
    closeAndSettle();
    EXPECT_EQ(quits, 3) << "without a tray, closing quits even in tray mode";
}

// Each option opens a second window beside the main one. Closing only the main window never quits.
// Closing the second one quits only when tray mode is off.
TEST_F(LaunchedShell, ClosingTheLastOfAnyWindowQuitsWhenTrayModeIsOff) {
    struct Case {
        const char* option;
        bool menuBar;
        int quits;
    };
    const Case cases[] = {
        {"--settings", false, 1}, {"--studio", false, 1}, {"--menubar", false, 1},
        {"--settings", true, 0},  {"--studio", true, 0},  {"--menubar", true, 0},
    };
    for (const Case& c : cases) {
        quits = 0;
        launch({c.option}, c.menuBar);
        QWidget* main = shell->mainWindow();
        ASSERT_NE(main, nullptr) << c.option;
        QWidget* other = nullptr;
        // Takes a visible top-level window other than the main one; the last such window found is
        // kept.
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (widget != main && widget->isVisible() && widget->isWindow()) other = widget;
        }
        ASSERT_NE(other, nullptr) << c.option << " opens a window of its own";

        main->close();
        testing::spinFor(std::chrono::milliseconds(50));
        EXPECT_EQ(quits, 0) << c.option << ": another window is still open";
        other->close();
        testing::spinFor(std::chrono::milliseconds(50));
        EXPECT_EQ(quits, c.quits) << c.option << (c.menuBar ? " with the tray on" : " with the tray off");
    }
}

// Both flags together give light, as forcedScheme does. Relaunching with --night alone shows the
// palette follows each new launch.
TEST_F(LaunchedShell, NightAndDayTogetherGiveTheLightPalette) {
    launch({"--night", "--day"}, false);
    EXPECT_EQ(Theme::appearanceOf(QApplication::palette()), Appearance::light);
    launch({"--night"}, false);
    EXPECT_EQ(Theme::appearanceOf(QApplication::palette()), Appearance::dark);
}

TEST_F(LaunchedShell, ThePanelOptionOpensThePanelInAWindowOfItsOwn) {
    launch({"--menubar"}, false);
    QWidget* panel = shell->panelWindow();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->windowTitle(), QStringLiteral("Tray panel"));
    EXPECT_TRUE(panel->isVisible());
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // The panel window sits 80 pixels right and 40 down from the top-left of the primary screen's
    // available area.
    EXPECT_EQ(panel->pos(), QPoint(area.left() + 80, area.top() + 40));

    // The panel's open button is found by its object name. Clicking it must bring back the main
    // window that was just closed.
    auto* open = panel->findChild<QPushButton*>(QStringLiteral("panelOpen"));
    ASSERT_NE(open, nullptr);
    shell->mainWindow()->close();
    open->click();
    EXPECT_TRUE(shell->mainWindow()->isVisible());
}

// The question appears once modelChanged sees ask set. Choosing menu bar and open at login clears
// ask, requests login once with true, turns tray mode on, and shows the tray item without another
// modelChanged.
TEST_F(LaunchedShell, TheBackgroundQuestionShowsOverTheWindowAndIsAnsweredOnce) {
    launch({}, false);
    model->ask = true;
    shell->modelChanged();
    auto* question = shell->mainWindow()->findChild<BackgroundQuestion*>();
    ASSERT_NE(question, nullptr);
    EXPECT_TRUE(question->isVisible());

    question->menuBarAndOpenAtLogin();
    EXPECT_FALSE(model->ask);
    EXPECT_EQ(logins, (std::vector<bool>{true}));
    EXPECT_TRUE(model->defaults().menuBar());
    EXPECT_TRUE(shell->trayShown()) << "the tray item comes at once";
}

}  // namespace
}  // namespace quillmere
