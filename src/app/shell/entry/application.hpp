#pragma once

#include <functional>
#include <memory>

#include <QObject>
#include <QPointer>
#include <QUrl>

#include "app/screens/export/report_export.hpp"
#include "app/shell/entry/shell_model.hpp"
#include "app/shell/studio/studio_window_controller.hpp"
#include "app/shell/window/commands.hpp"

class QApplication;
class QWidget;

namespace quillmere {

class BackgroundQuestion;
class MainWindow;
class TrayItem;
class WindowWatch;

// What the application asks of the desktop beyond its windows; tests replace each.
struct ShellSetup {
    // Whether the desktop shows tray items.
    bool trayAvailable = false;
    // Ends the program (the event loop's quit).
    std::function<void()> quit;
    // Opens a web page in the default browser; false when no browser could be started.
    std::function<bool(const QUrl&)> openUrl;
    // Switches the login item on or off; true when that worked.
    std::function<bool(bool)> setLogin;
    // Whether this program may open at login (an installed copy, not the one in its build folder).
    bool loginPossible = true;
    // Builds the main window's content, once, with the window as its parent; without it the window shows the
    // current place's title.
    std::function<QWidget*(QWidget* window)> mainContent;
    // What the studio window is made from (the application's list, fonts and browser, the desktop's motion
    // setting); without it the window shows no products.
    StudioWindowController::Setup studio;
    // Exports a report to a file the user picks, the dialog over `window`; without it the export items are
    // disabled.
    std::function<void(ReportExport::Kind, bool pdf, QWidget* window)> exportReport;
    // Makes the settings window's content, once; without it the window shows only its title.
    std::function<QWidget*()> settings;

    // The running desktop's.
    static ShellSetup system();
};

// The application's outermost shell, one per process: it owns the main window (built on first use and kept when
// closed), the menus, the tray item and the windows a launch asks for, and wires them to the one model. It
// decides at launch which windows appear and whether closing the last one quits.
// It declares no signals or slots of its own: it is a QObject only to give its connections a lifetime.
class Application : public QObject {
public:
    Application(ShellModel& model, ShellSetup setup, QObject* parent = nullptr);
    ~Application() override;

    // The launch, in order: the forced appearance (light wins), the model's way to the main window, the rating
    // record, the main window unless this is a login launch in tray mode, the model's start, then the panel,
    // studio and settings windows the launch options ask for.
    void launch(QApplication& application);

    // Shows the main window, building it on first use, and brings it to the front.
    void showMainWindow();

    // The windows as they stand; the main window is none until first shown.
    MainWindow* mainWindow() const { return window_.get(); }
    QWidget* panelWindow() const { return panelWindow_.get(); }
    TrayItem* trayItem() const { return tray_.get(); }
    const MenuActions& menus() const { return menus_; }
    StudioWindowController& studio() { return studio_; }
    // The settings window; none until first shown.
    QWidget* settingsWindow() const { return settingsWindow_.get(); }

    // Shows the settings window, making it on first use, and brings it to the front.
    void showSettings();

    // Whether the tray item is there: tray mode is on and the desktop has a tray.
    bool trayShown() const;

    // Follows a change of the model: the place's title, "Read Everything Now", the tray item and panels, the
    // background question.
    void modelChanged();

private:
    CommandHooks hooks();
    // Opens a web page of the maker's; when no browser could be started, the main window's banner says so.
    void openPage(const QUrl& page);
    StudioWindowController::Setup studioThroughShell(StudioWindowController::Setup studio);
    void askBackgroundIfAsked();
    void windowClosed();
    QWidget* titleOnlyWindow(std::unique_ptr<QWidget>& slot, const QString& title);
    // Centres a window about to open over the main window, when that is on screen.
    void placeOverMainWindow(QWidget& shown) const;

    ShellModel& model_;
    ShellSetup setup_;
    std::unique_ptr<MainWindow> window_;
    MenuActions menus_;
    std::unique_ptr<TrayItem> tray_;
    std::unique_ptr<QWidget> panelWindow_;
    std::unique_ptr<QWidget> settingsWindow_;
    StudioWindowController studio_;
    QPointer<BackgroundQuestion> question_;
    // Tells the model whether any window is on screen.
    WindowWatch* windows_;
    // Set once closing the last window asked the program to end: it asks once.
    bool quitAsked_ = false;
};

}  // namespace quillmere
