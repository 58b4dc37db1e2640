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

QAction* item(QMenu& menu, const QString& title, std::function<void()> action,
              const QList<QKeySequence>& shortcuts = {}) {
    QAction* added = menu.addAction(title);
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
};

constexpr std::array<GoItem, 5> goItems{{
    {"Overview", Screen::Kind::overview},
    {"Needs You", Screen::Kind::needs},
    {"Changes", Screen::Kind::changes},
    {"Calendar", Screen::Kind::calendar},
    {"History", Screen::Kind::history},
}};

}  // namespace

MenuActions installMenus(QMenuBar& bar, const CommandHooks& hooks) {
    MenuActions actions;

    QMenu& file = *bar.addMenu(QStringLiteral("&File"));
    actions.addApp = item(file, QStringLiteral("Add an App…"), inMainWindow(hooks, hooks.startAddingApp),
                          {QKeySequence(Qt::CTRL | Qt::Key_N)});
    file.addSeparator();
    item(file, QStringLiteral("Export Report as PDF…"), inMainWindow(hooks, hooks.exportReportPdf));
    item(file, QStringLiteral("Export Report as Markdown…"), inMainWindow(hooks, hooks.exportReportMarkdown));
    item(file, QStringLiteral("Export Stack Inventory…"), inMainWindow(hooks, hooks.exportStackInventory));
    file.addSeparator();
    actions.settings = item(file, QStringLiteral("Settings…"), hooks.showSettings,
                            {QKeySequence(Qt::CTRL | Qt::Key_Comma)});
    file.addSeparator();
    actions.quit = item(file, QStringLiteral("Quit Quillmere"), hooks.quit, {QKeySequence(Qt::CTRL | Qt::Key_Q)});

    QMenu& window = *bar.addMenu(QStringLiteral("&Window"));
    actions.showWindow = item(window, QStringLiteral("Quillmere"), hooks.showMainWindow,
                              {QKeySequence(Qt::CTRL | Qt::Key_0)});

    QMenu& go = *bar.addMenu(QStringLiteral("&Go"));
    for (std::size_t index = 0; index < goItems.size(); ++index) {
        const Screen::Kind screen = goItems[index].screen;
        actions.go[index] = item(go, QString::fromLatin1(goItems[index].title),
                                 inMainWindow(hooks, [go = hooks.go, screen] { if (go) go(screen); }),
                                 {QKeySequence(Qt::CTRL | static_cast<Qt::Key>(Qt::Key_1 + index))});
    }
    go.addSeparator();
    actions.readEverythingNow = item(go, QStringLiteral("Read Everything Now"), hooks.readEverythingNow,
                                     {QKeySequence(Qt::CTRL | Qt::Key_R)});

    QMenu& help = *bar.addMenu(QStringLiteral("&Help"));
    item(help, QStringLiteral("Quillmere Help"), hooks.openHelp,
         {QKeySequence(Qt::CTRL | Qt::Key_Question), QKeySequence(QKeySequence::HelpContents)});
    help.addSeparator();
    item(help, QStringLiteral("About Quillmere"), hooks.showAbout);
    item(help, QStringLiteral("Check for Updates…"), hooks.checkForUpdates);
    help.addSeparator();
    item(help, QStringLiteral("More from ferncastle…"), hooks.showStudio);

    return actions;
}

}  // namespace quillmere
