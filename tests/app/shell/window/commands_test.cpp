/*
 * Checks installMenus, which builds the menus on a QMenuBar and ties each action to a CommandHooks
 * callback. It returns MenuActions, holding direct action pointers and a registry keyed by
 * CommandId. The Recorder's hooks log each call in order. This lets the tests see that go and file
 * items call showMainWindow before their own hook and that reading does not. It also shows that
 * items with a null hook are disabled and never call anything. The registry's enableFor sets each
 * action by a CommandState. The last test checks the support and update page URLs, including how
 * the version is encoded.
 */
#include <string>
#include <vector>

#include <QAction>
#include <QMenuBar>

#include <gtest/gtest.h>

#include "app/shell/window/commands.hpp"
#include "app/shell/window/web_pages.hpp"

namespace quillmere {
namespace {

// Hooks that write down what they were asked, in order.
struct Recorder {
    // Names of the hooks called, in call order.
    std::vector<std::string> calls;

    CommandHooks hooks() {
        CommandHooks hooks;
        hooks.showMainWindow = [this] { calls.push_back("show"); };
        hooks.startAddingApp = [this] { calls.push_back("add"); };
        hooks.exportReportPdf = [this] { calls.push_back("pdf"); };
        hooks.exportReportMarkdown = [this] { calls.push_back("markdown"); };
        hooks.exportStackInventory = [this] { calls.push_back("inventory"); };
        hooks.readEverythingNow = [this] { calls.push_back("read"); };
        // Logs the screen kind's number, so each go item can be told apart.
        hooks.go = [this](Screen::Kind kind) { calls.push_back("go " + std::to_string(static_cast<int>(kind))); };
        return hooks;
    }
};

// Finds an action anywhere under the bar by its visible text, giving the first match or null.
QAction* titled(QMenuBar& bar, const QString& title) {
    for (QAction* action : bar.findChildren<QAction*>()) {
        if (action->text() == title) return action;
    }
    return nullptr;
}

TEST(MenuCommands, GoItemsOnCtrlOneToFiveShowTheWindowFirst) {
    Recorder recorder;
    QMenuBar bar;
    const MenuActions actions = installMenus(bar, recorder.hooks());
    // Screens in the order of Ctrl+1 to Ctrl+5; index 0 is Ctrl+1 and the overview.
    const Screen::Kind screens[] = {Screen::Kind::overview, Screen::Kind::needs, Screen::Kind::changes,
                                    Screen::Kind::calendar, Screen::Kind::history};
    for (std::size_t index = 0; index < actions.go.size(); ++index) {
        EXPECT_EQ(actions.go[index]->shortcut(), QKeySequence(QStringLiteral("Ctrl+%1").arg(index + 1)));
        // Cleared so each trigger is checked on its own calls.
        recorder.calls.clear();
        actions.go[index]->trigger();
        EXPECT_EQ(recorder.calls,
                  (std::vector<std::string>{"show", "go " + std::to_string(static_cast<int>(screens[index]))}));
    }
    EXPECT_EQ(actions.go[1]->text(), QStringLiteral("Needs You"));
}

TEST(MenuCommands, FileItemsLeadIntoTheMainWindowAndReadingDoesNot) {
    Recorder recorder;
    QMenuBar bar;
    const MenuActions actions = installMenus(bar, recorder.hooks());

    EXPECT_EQ(actions.addApp->shortcut(), QKeySequence(QStringLiteral("Ctrl+N")));
    actions.addApp->trigger();
    titled(bar, QStringLiteral("Export Report as PDF…"))->trigger();
    titled(bar, QStringLiteral("Export Report as Markdown…"))->trigger();
    titled(bar, QStringLiteral("Export Stack Inventory…"))->trigger();
    actions.readEverythingNow->trigger();
    // Adding and each export show the window first; reading everything logs only its own call.
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"show", "add", "show", "pdf", "show", "markdown", "show",
                                                        "inventory", "read"}));

    EXPECT_EQ(actions.readEverythingNow->shortcut(), QKeySequence(QStringLiteral("Ctrl+R")));
    EXPECT_EQ(actions.settings->shortcut(), QKeySequence(QStringLiteral("Ctrl+,")));
    EXPECT_EQ(actions.showWindow->shortcut(), QKeySequence(QStringLiteral("Ctrl+0")));
    // These items are checked only for being present.
    for (const char* title : {"Quillmere Help", "Check for Updates…", "More from ferncastle…", "About Quillmere"}) {
        EXPECT_NE(titled(bar, QString::fromUtf8(title)), nullptr) << title;
    }
}

TEST(MenuCommands, ItemsWhoseCommandIsNotBuiltYetAreDisabled) {
    Recorder recorder;
    CommandHooks hooks = recorder.hooks();
    // A null hook marks a command as not built.
    hooks.exportReportPdf = nullptr;
    hooks.exportReportMarkdown = nullptr;
    hooks.exportStackInventory = nullptr;
    QMenuBar bar;
    const MenuActions actions = installMenus(bar, hooks);
    for (QAction* unbuilt : {actions.exportReportPdf, actions.exportReportMarkdown, actions.exportStackInventory}) {
        ASSERT_NE(unbuilt, nullptr);
        EXPECT_FALSE(unbuilt->isEnabled()) << unbuilt->text().toStdString();
        // Triggering a disabled QAction does not run its slot, so the recorder must stay empty.
        unbuilt->trigger();
    }
    EXPECT_TRUE(recorder.calls.empty()) << "a disabled item does nothing, not even show the window";
    EXPECT_TRUE(actions.addApp->isEnabled());
    EXPECT_TRUE(actions.go[0]->isEnabled());
}

TEST(MenuCommands, TheRegistryEnablesBuiltCommandsByTheModelsState) {
    Recorder recorder;
    CommandHooks hooks = recorder.hooks();
    hooks.exportReportPdf = nullptr;
    QMenuBar bar;
    MenuActions actions = installMenus(bar, hooks);
    // The registry gives back the same QAction objects as the MenuActions fields.
    ASSERT_EQ(actions.registry.action(CommandId::readEverythingNow), actions.readEverythingNow);
    ASSERT_EQ(actions.registry.action(CommandId::goNeeds), actions.go[1]);

    struct Case {
        bool ownAppsWatched;
        CommandId command;
        bool enabled;
    };
    // Reading everything follows ownAppsWatched. The PDF export, whose hook is null, stays off
    // even while watching. Adding an app and going to the overview stay on without watched apps,
    // and settings is expected off even while watching.
    const Case cases[] = {
        {true, CommandId::readEverythingNow, true},
        {false, CommandId::readEverythingNow, false},
        {true, CommandId::exportReportPdf, false},
        {false, CommandId::addApp, true},
        {false, CommandId::goOverview, true},
        {true, CommandId::settings, false},
    };
    for (const Case& c : cases) {
        // Each case runs enableFor on the same registry in turn, then reads one action.
        actions.registry.enableFor(CommandState{c.ownAppsWatched});
        EXPECT_EQ(actions.registry.action(c.command)->isEnabled(), c.enabled)
            << actions.registry.action(c.command)->text().toStdString() << " watching " << c.ownAppsWatched;
    }
}

TEST(WebPages, SupportAndUpdatePagesKeepTheirPathsAndVersion) {
    EXPECT_EQ(supportPage().path(), QStringLiteral("/quillmere"));
    EXPECT_EQ(updatePage(QStringLiteral("1.4")).toString(), productSite() + QStringLiteral("/update?v=1.4"));
    // An empty version still gives the v parameter, with an empty value.
    EXPECT_EQ(updatePage(QString()).toString(), productSite() + QStringLiteral("/update?v="));
    // An ampersand and an equals sign in the version are percent-encoded, so they stay part of v
    // and add no query field.
    EXPECT_EQ(updatePage(QStringLiteral("1.4&x=1")).query(QUrl::FullyEncoded), QStringLiteral("v=1.4%26x%3D1"));
}

}  // namespace
}  // namespace quillmere
