#pragma once

#include <array>
#include <functional>

#include "app/model/screen.hpp"
#include "app/shell/window/action_registry.hpp"

class QAction;
class QMenuBar;

namespace quillmere {

// What the menu commands do; the application wires each to the model and its windows. A command left unset is
// one whose window is not built yet: its item is shown disabled.
struct CommandHooks {
    std::function<void()> showMainWindow;
    std::function<void()> startAddingApp;
    std::function<void()> exportReportPdf;
    std::function<void()> exportReportMarkdown;
    std::function<void()> exportStackInventory;
    std::function<void()> showSettings;
    std::function<void()> quit;
    std::function<void(Screen::Kind)> go;
    std::function<void()> readEverythingNow;
    std::function<void()> openHelp;
    std::function<void()> checkForUpdates;
    std::function<void()> showAbout;
    std::function<void()> showStudio;
};

// The actions the application enables, disables or triggers itself.
struct MenuActions {
    QAction* addApp = nullptr;
    QAction* exportReportPdf = nullptr;
    QAction* exportReportMarkdown = nullptr;
    QAction* exportStackInventory = nullptr;
    QAction* showWindow = nullptr;
    // Overview, Needs You, Changes, Calendar, History.
    std::array<QAction*, 5> go{};
    QAction* readEverythingNow = nullptr;
    QAction* settings = nullptr;
    QAction* quit = nullptr;
    // Every item by its command, enabled by the model's state.
    ActionRegistry registry;
};

// The menus, in order: File (add an app, the three exports, settings, quit), Window (the main window), Go (the
// five lists on Ctrl+1 to Ctrl+5, then "Read Everything Now" on Ctrl+R) and Help (help, updates, about, the
// studio). Every command that leads into the main window shows it first, also when it was closed.
MenuActions installMenus(QMenuBar& bar, const CommandHooks& hooks);

}  // namespace quillmere
