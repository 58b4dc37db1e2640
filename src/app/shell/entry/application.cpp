/*
 * Builds the shell around the one model and runs its launch. At launch it applies the appearance,
 * gives the model a guarded way to show the main window, decides whether that window appears,
 * starts the model, and opens any panel, studio or settings window the options ask for. Windows
 * are made on first need and kept in unique_ptr members. modelChanged is the single place that
 * pushes model state into whichever of them exist, and it may then pose the background question.
 * WindowWatch reports shown windows to the model and reports the last close, where windowClosed
 * chooses between staying in the tray and quitting.
 */
#include "app/shell/entry/application.hpp"

#include <QApplication>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QScreen>
#include <QVBoxLayout>

#include "app/model/browser_failure.hpp"
#include "app/platform/qt_text.hpp"
#include "app/shell/background/background_question.hpp"
#include "app/shell/background/login_item.hpp"
#include "app/platform/defaults.hpp"
#include "app/shell/entry/appearance.hpp"
#include "app/shell/entry/window_watch.hpp"
#include "app/platform/options.hpp"
#include "app/platform/quiet_hours.hpp"
#include "app/screens/tray_panel/menu_bar_panel.hpp"
#include "app/screens/tray_panel/panel_content.hpp"
#include "app/shell/tray/tray_item.hpp"
#include "app/shell/window/closing_keys.hpp"
#include "app/shell/window/main_window.hpp"
#include "app/shell/window/web_pages.hpp"

namespace quillmere {

namespace {

// The number of days of history the panel's strip asks of the model.
constexpr int panelStripDays = 8;

// The title of the place a screen has in the main window, shown there until the screen itself is built.
QString placeTitle(const Screen& screen, const std::vector<WatchedApp>& apps) {
    switch (screen.kind) {
    // Overview leaves the switch and gets the shared fallback title.
    case Screen::Kind::overview:
        break;
    case Screen::Kind::needs:
        return QStringLiteral("Needs You");
    case Screen::Kind::changes:
        return QStringLiteral("Changes");
    case Screen::Kind::calendar:
        return QStringLiteral("Calendar");
    case Screen::Kind::history:
        return QStringLiteral("History");
    // An app screen shows its app's name. When no watched app has that id, it falls through to the
    // Overview title.
    case Screen::Kind::app:
        for (const WatchedApp& app : apps) {
            if (app.id == screen.app) return qt(app.name);
        }
        break;
    case Screen::Kind::incident:
        return QStringLiteral("Incident");
    }
    return QStringLiteral("Overview");
}

// Where the "--menubar" panel window's top-left corner goes: 80 from the left and 40 below the top of the
// primary screen's available area, or (80, 860) without a screen.
QPoint panelWindowCorner() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return {80, 860};
    const QRect area = screen->availableGeometry();
    return {area.left() + 80, area.top() + 40};
}

// Where the main window's screens go until they are drawn: the current place's title.
QWidget* titlePlace(QWidget* window) {
    auto* place = new QLabel(window);
    // modelChanged finds this label again by this name to retitle it. Content from
    // setup_.mainContent is retitled only if it holds a QLabel with the same name.
    place->setObjectName(QStringLiteral("screenPlace"));
    // Plain text keeps an app name from being read as rich-text markup.
    place->setTextFormat(Qt::PlainText);
    place->setAlignment(Qt::AlignCenter);
    QFont font = place->font();
    font.setPixelSize(26);
    font.setWeight(QFont::DemiBold);
    place->setFont(font);
    return place;
}

}  // namespace

ShellSetup ShellSetup::system() {
    ShellSetup setup;
    // Tray availability and login possibility are read once here; later changes on the desktop are
    // not picked up.
    setup.trayAvailable = TrayItem::available();
    setup.quit = [] { QCoreApplication::quit(); };
    setup.openUrl = [](const QUrl& page) { return QDesktopServices::openUrl(page); };
    setup.setLogin = [](bool on) { return Background::setLogin(on); };
    setup.loginPossible = Background::loginPossible();
    setup.studio = StudioWindowController::Setup::system();
    return setup;
}

// studio_ is built from setup_.studio after setup_ has received the moved setup. This works
// because setup_ is declared before studio_.
Application::Application(ShellModel& model, ShellSetup setup, QObject* parent)
    : QObject(parent), model_(model), setup_(std::move(setup)), studio_(studioThroughShell(setup_.studio)),
      windows_(new WindowWatch(this)) {
    connect(windows_, &WindowWatch::shownChanged, this, [this](bool shown) { model_.setWindowsShown(shown); });
    connect(windows_, &WindowWatch::lastWindowClosed, this, [this] { windowClosed(); });
    // The tray item follows "Keep watching from the tray" at once.
    connect(&model_.defaults(), &Defaults::changed, this, [this](const QString& key) {
        if (key == DefaultsKey::menuBar) modelChanged();
    });
    // Without a tray the tray item is never made. tray_ then stays null, and every tray step in
    // modelChanged and trayShown is skipped.
    if (setup_.trayAvailable) {
        tray_ = std::make_unique<TrayItem>();
        connect(tray_.get(), &TrayItem::openRequested, this, [this] { showMainWindow(); });
        connect(tray_.get(), &TrayItem::itemChosen, this,
                [this](const AttentionItem& item) { model_.openFromMenuBar(item); });
        // Quitting from the tray calls the quit hook directly and does not set quitAsked_.
        connect(tray_.get(), &TrayItem::quitRequested, this, [this] {
            if (setup_.quit) setup_.quit();
        });
    }
}

Application::~Application() = default;

bool Application::trayShown() const { return tray_ && tray_->visible(); }

void Application::launch(QApplication& application) {
    // A forced scheme takes precedence over the desktop's. Contrast always comes from the desktop.
    applyAppearance(application, appearanceFor(forcedScheme(model_.options()).value_or(desktopScheme()),
                                               desktopPrefersHighContrast()));
    // The model may outlive the shell and still ask: the shell's own guard, not the model's.
    QPointer<Application> self(this);
    model_.setShowMainWindow([self] {
        if (self) self->showMainWindow();
    });
    model_.loadRatingRecord();

    // A login launch in tray mode lives in its tray item; without a tray there would be no way in, so the
    // window shows.
    const bool trayOnly = model_.options().autostart && model_.defaults().menuBar() && setup_.trayAvailable;
    // For example, a launch with --autostart, tray mode on and a tray present shows no window. If
    // any one of the three is missing, the main window opens.
    if (!trayOnly) showMainWindow();

    // The model hears whether any window is on screen before it starts.
    model_.setWindowsShown(WindowWatch::anyWindowShown());
    model_.start();

    if (model_.options().menubar) {
        // This is the only place the panel window is made, so it exists only for --menubar
        // launches. It is a top-level window with its own title and close button.
        panelWindow_ = std::make_unique<QWidget>(nullptr, Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
        panelWindow_->setWindowTitle(QStringLiteral("Tray panel"));
        auto* column = new QVBoxLayout(panelWindow_.get());
        column->setContentsMargins(0, 0, 0, 0);
        auto* panel = new MenuBarPanel(panelWindow_.get());
        panel->setObjectName(QStringLiteral("panelWindowPanel"));
        column->addWidget(panel);
        // Fixed size makes the window take the panel's size hint and prevents resizing by hand.
        column->setSizeConstraint(QLayout::SetFixedSize);
        connect(panel, &MenuBarPanel::openRequested, this, [this] { showMainWindow(); });
        connect(panel, &MenuBarPanel::itemChosen, this,
                [this](const AttentionItem& item) { model_.openFromMenuBar(item); });
        panelWindow_->move(panelWindowCorner());
        panelWindow_->show();
        panelWindow_->raise();
        panelWindow_->activateWindow();
    }
    if (model_.options().studio) studio_.show();
    if (model_.options().settings) showSettings();
    // modelChanged runs last, after every window the launch asked for exists, so the tray, panel
    // window and main window all get their first content together.
    modelChanged();
}

void Application::showMainWindow() {
    // The window is built only once. Later calls skip to bringing it to the front.
    if (!window_) {
        window_ = std::make_unique<MainWindow>(model_.options().shot ? nullptr : &model_.defaults());
        window_->setCentralWidget(setup_.mainContent ? setup_.mainContent(window_.get()) : titlePlace(window_.get()));
        // The menus receive hooks that capture this, so every menu command calls back into the
        // shell.
        menus_ = installMenus(*window_->menuBar(), hooks());
        // Right after building, this fills in the place title and the command state, which the new
        // window would otherwise lack until the next model change.
        modelChanged();
    }
    window_->bringToFront();
    // The background question needs a visible main window, so showing the window is a moment to
    // ask it.
    askBackgroundIfAsked();
}

CommandHooks Application::hooks() {
    CommandHooks hooks;
    hooks.showMainWindow = [this] { showMainWindow(); };
    hooks.startAddingApp = [this] { model_.startAddingApp(); };
    // Without an export hook the three export hooks stay unset.
    if (setup_.exportReport) {
        // Each call makes one hook with its own kind and PDF flag. window_ is read when the item
        // is chosen, not when the hook is made.
        const auto exporting = [this](ReportExport::Kind kind, bool pdf) {
            return [this, kind, pdf] { setup_.exportReport(kind, pdf, window_.get()); };
        };
        hooks.exportReportPdf = exporting(ReportExport::Kind::monthly, true);
        hooks.exportReportMarkdown = exporting(ReportExport::Kind::monthly, false);
        hooks.exportStackInventory = exporting(ReportExport::Kind::inventory, false);
    }
    hooks.showSettings = [this] { showSettings(); };
    hooks.quit = [this] {
        if (setup_.quit) setup_.quit();
    };
    // Choosing a destination replaces the model's screen with the plain screen of that kind.
    hooks.go = [this](Screen::Kind kind) { model_.setScreen(Screen::of(kind)); };
    hooks.readEverythingNow = [this] { model_.readEverythingNow(); };
    hooks.openHelp = [this] { openPage(supportPage()); };
    // The update page is built from the running version string.
    hooks.checkForUpdates = [this] { openPage(updatePage(QCoreApplication::applicationVersion())); };
    hooks.showAbout = [this] {
        QMessageBox::about(window_.get(), QStringLiteral("About Quillmere"),
                           QStringLiteral("Quillmere %1").arg(QCoreApplication::applicationVersion()));
    };
    hooks.showStudio = [this] { studio_.show(); };
    return hooks;
}

void Application::modelChanged() {
    if (window_) {
        if (auto* place = window_->findChild<QLabel*>(QStringLiteral("screenPlace"))) {
            place->setText(placeTitle(model_.screen(), model_.apps()));
        }
        // The command state is true only outside the demo and with at least one watched app. For
        // example, an empty app list turns it false even outside the demo.
        menus_.registry.enableFor(CommandState{!model_.isDemo() && !model_.apps().empty()});
    }
    // Panel content is computed only when a tray item or panel window exists to show it, and it is
    // computed once for both.
    if (tray_ || panelWindow_) {
        const PanelInput input = model_.panelInput();
        const PanelContent content =
            panelContent(input, model_.now(), model_.calendar(), QuietHours::read(model_.defaults()));
        // A strip is fetched only when the content names an app for it; otherwise an empty strip
        // is passed on.
        const std::vector<StripDay> strip =
            content.stripApp ? model_.strip(*content.stripApp, panelStripDays) : std::vector<StripDay>{};
        if (tray_) {
            // Visibility follows the menuBar default on every change. Together with the
            // Defaults::changed connection, this shows or hides the tray as soon as the setting
            // changes.
            tray_->setVisible(model_.defaults().menuBar());
            tray_->update(static_cast<int>(input.needs.size()), content, strip, input.notificationsMissing);
        }
        if (panelWindow_) {
            if (auto* panel = panelWindow_->findChild<MenuBarPanel*>()) panel->setContent(content, strip);
        }
    }
    // Every model change re-checks the background question, so it appears as soon as the model
    // asks and a main window is visible.
    askBackgroundIfAsked();
}

void Application::askBackgroundIfAsked() {
    // Only one question is open at a time. question_ is a QPointer, so it clears itself once the
    // dialog is deleted on close, and a later request can open a new one.
    if (!model_.askBackground() || question_ || !window_ || !window_->isVisible()) return;
    auto* question = new BackgroundQuestion(model_.defaults(), setup_.setLogin, setup_.trayAvailable,
                                            setup_.loginPossible, window_.get());
    question->setAttribute(Qt::WA_DeleteOnClose);
    question->setWindowModality(Qt::WindowModal);
    question_ = question;
    // However the dialog finishes, the model stops asking. The following modelChanged calls
    // askBackgroundIfAsked again, which now returns at once.
    connect(question, &QDialog::finished, this, [this] {
        model_.setAskBackground(false);
        modelChanged();
    });
    question->open();
}

void Application::windowClosed() {
    // Nothing happens once a quit has been asked, or while another window is still open.
    if (quitAsked_ || WindowWatch::anyWindowOpen()) return;
    // Tray mode keeps the application running after its last window, read afresh; a desktop without a tray
    // gives no way back, so closing quits there.
    if (model_.defaults().menuBar() && setup_.trayAvailable) return;
    // This is set before calling quit, so a repeated last-window signal does not call quit again.
    quitAsked_ = true;
    if (setup_.quit) setup_.quit();
}

StudioWindowController::Setup Application::studioThroughShell(StudioWindowController::Setup studio) {
    // The studio window's links open as the shell's own do, so a browser that does not start is said in the main
    // window's banner.
    studio.window = [this, made = std::move(studio.window)](bool reduceMotion) {
        // Any window setup the caller gave is kept, with only its openUrl replaced. Without one, a
        // default setup still gets the shell's openUrl.
        StudioWindow::Setup window = made ? made(reduceMotion) : StudioWindow::Setup{};
        window.openUrl = [this](const QUrl& page) { openPage(page); };
        return window;
    };
    return studio;
}

void Application::openPage(const QUrl& page) {
    // No banner appears when there is no openUrl hook or when the browser started; only a false
    // result reports a failure.
    if (!setup_.openUrl || setup_.openUrl(page)) return;
    model_.setBanner(browserFailure(page.toString().toStdString()));
    // Showing the main window makes the banner visible even when the page was requested from the
    // tray or the studio window.
    showMainWindow();
}

void Application::showSettings() {
    // Without a settings factory, a placeholder titled Settings is shown instead, kept in the same
    // member.
    if (!setup_.settings) {
        titleOnlyWindow(settingsWindow_, QStringLiteral("Settings"));
        return;
    }
    if (!settingsWindow_) {
        settingsWindow_.reset(setup_.settings());
        // The made widget is detached from any parent and becomes a top-level window owned only by
        // settingsWindow_.
        settingsWindow_->setParent(nullptr, Qt::Window);
        settingsWindow_->setWindowTitle(QStringLiteral("Settings"));
        closeOnDesktopKeys(*settingsWindow_);
    }
    // Placement happens only when the window was hidden. A visible window the user moved keeps its
    // place when raised again.
    const bool opening = !settingsWindow_->isVisible();
    if (opening) placeOverMainWindow(*settingsWindow_);
    settingsWindow_->show();
    // Shown, the window may take another size than its hint gave; centre it again on what it became.
    if (opening) placeOverMainWindow(*settingsWindow_);
    settingsWindow_->raise();
    settingsWindow_->activateWindow();
}

void Application::placeOverMainWindow(QWidget& shown) const {
    // With a hidden or never-built main window, the new window stays wherever the desktop puts it.
    if (!window_ || !window_->isVisible()) return;
    // adjustSize first gives the window its size hint. For example, a 400 by 300 frame centred on
    // (600, 400) moves its top-left to (401, 251), because QRect's centre rounds down.
    shown.adjustSize();
    QRect placed(QPoint(), shown.frameGeometry().size());
    placed.moveCenter(window_->frameGeometry().center());
    shown.move(placed.topLeft());
}

QWidget* Application::titleOnlyWindow(std::unique_ptr<QWidget>& slot, const QString& title) {
    // A placeholder is made only once per slot; every later call just shows, raises and activates
    // the same widget.
    if (!slot) {
        slot = std::make_unique<QWidget>(nullptr, Qt::Window);
        slot->setWindowTitle(title);
        slot->resize(560, 360);
        auto* column = new QVBoxLayout(slot.get());
        auto* label = new QLabel(title, slot.get());
        label->setAlignment(Qt::AlignCenter);
        column->addWidget(label);
    }
    slot->show();
    slot->raise();
    slot->activateWindow();
    return slot.get();
}

}  // namespace quillmere
