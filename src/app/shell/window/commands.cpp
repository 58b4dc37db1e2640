#include "app/shell/window/commands.hpp"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

namespace quillmere {

namespace {

void run(const std::function<void()>& hook) {
    if (hook) hook();
}

// An item whose command is not there (yet) is shown disabled, never silent.
QAction* item(ActionRegistry& registry, CommandId id, QMenu& menu, const QString& title, bool present,
              std::function<void()> action, const QList<QKeySequence>& shortcuts = {}) {
    QAction* added = menu.addAction(title);
    registry.add(id, added, present);
    added->setShortcuts(shortcuts);
    added->setShortcutContext(Qt::ApplicationShortcut);
    QObject::connect(added, &QAction::triggered, added, [action = std::move(action)] { run(action); });
    return added;
}

// "Show the main window, then ...".
std::function<void()> inMainWindow(const CommandHooks& hooks, std::function<void()> then) {
    return [show = hooks.showMainWindow, then = std::move(then)] {
        run(show);
        run(then);
    };
}

struct GoItem {
    const char* title;
    Screen::Kind screen;
    CommandId command;
};

constexpr std::array<GoItem, 5> goItems{{
    {"Overview", Screen::Kind::overview, CommandId::goOverview},
    {"Needs You", Screen::Kind::needs, CommandId::goNeeds},
    {"Changes", Screen::Kind::changes, CommandId::goChanges},
    {"Calendar", Screen::Kind::calendar, CommandId::goCalendar},
    {"History", Screen::Kind::history, CommandId::goHistory},
}};

}  // namespace

MenuActions installMenus(QMenuBar& bar, const CommandHooks& hooks) {
    MenuActions actions;

    QMenu& file = *bar.addMenu(QStringLiteral("&File"));
    actions.addApp =
        item(actions.registry, CommandId::addApp, file, QStringLiteral("Add an App…"), bool(hooks.startAddingApp),
             inMainWindow(hooks, hooks.startAddingApp), {QKeySequence(Qt::CTRL | Qt::Key_N)});
    file.addSeparator();
    actions.exportReportPdf =
        item(actions.registry, CommandId::exportReportPdf, file, QStringLiteral("Export Report as PDF…"),
             bool(hooks.exportReportPdf), inMainWindow(hooks, hooks.exportReportPdf));
    actions.exportReportMarkdown =
        item(actions.registry, CommandId::exportReportMarkdown, file, QStringLiteral("Export Report as Markdown…"),
             bool(hooks.exportReportMarkdown), inMainWindow(hooks, hooks.exportReportMarkdown));
    actions.exportStackInventory =
        item(actions.registry, CommandId::exportStackInventory, file, QStringLiteral("Export Stack Inventory…"),
             bool(hooks.exportStackInventory), inMainWindow(hooks, hooks.exportStackInventory));
    file.addSeparator();
    actions.settings = item(actions.registry, CommandId::settings, file, QStringLiteral("Settings…"),
                            bool(hooks.showSettings), hooks.showSettings, {QKeySequence(Qt::CTRL | Qt::Key_Comma)});
    file.addSeparator();
    actions.quit = item(actions.registry, CommandId::quit, file, QStringLiteral("Quit Quillmere"), bool(hooks.quit),
                        hooks.quit, {QKeySequence(Qt::CTRL | Qt::Key_Q)});

    QMenu& window = *bar.addMenu(QStringLiteral("&Window"));
    actions.showWindow = item(actions.registry, CommandId::showWindow, window, QStringLiteral("Quillmere"),
                              bool(hooks.showMainWindow), hooks.showMainWindow, {QKeySequence(Qt::CTRL | Qt::Key_0)});

    QMenu& go = *bar.addMenu(QStringLiteral("&Go"));
    for (std::size_t index = 0; index < goItems.size(); ++index) {
        const Screen::Kind screen = goItems[index].screen;
        actions.go[index] = item(actions.registry, goItems[index].command, go,
                                 QString::fromLatin1(goItems[index].title), bool(hooks.go),
                                 inMainWindow(hooks,
                                              [go = hooks.go, screen] {
                                                  if (go) go(screen);
                                              }),
                                 {QKeySequence(Qt::CTRL | static_cast<Qt::Key>(Qt::Key_1 + index))});
    }
    go.addSeparator();
    actions.readEverythingNow =
        item(actions.registry, CommandId::readEverythingNow, go, QStringLiteral("Read Everything Now"),
             bool(hooks.readEverythingNow), hooks.readEverythingNow, {QKeySequence(Qt::CTRL | Qt::Key_R)});

    QMenu& help = *bar.addMenu(QStringLiteral("&Help"));
    item(actions.registry, CommandId::help, help, QStringLiteral("Quillmere Help"), bool(hooks.openHelp),
         hooks.openHelp, {QKeySequence(Qt::CTRL | Qt::Key_Question), QKeySequence(QKeySequence::HelpContents)});
    help.addSeparator();
    item(actions.registry, CommandId::about, help, QStringLiteral("About Quillmere"), bool(hooks.showAbout),
         hooks.showAbout);
    item(actions.registry, CommandId::checkForUpdates, help, QStringLiteral("Check for Updates…"),
         bool(hooks.checkForUpdates), hooks.checkForUpdates);
    help.addSeparator();
    item(actions.registry, CommandId::studio, help, QStringLiteral("More from ferncastle…"), bool(hooks.showStudio),
         hooks.showStudio);

    return actions;
}

}  // namespace quillmere
