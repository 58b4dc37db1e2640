#pragma once

#include <map>

class QAction;

namespace quillmere {

// The application's commands, one menu item each.
enum class CommandId {
    addApp,
    exportReportPdf,
    exportReportMarkdown,
    exportStackInventory,
    settings,
    quit,
    showWindow,
    goOverview,
    goNeeds,
    goChanges,
    goCalendar,
    goHistory,
    readEverythingNow,
    help,
    about,
    checkForUpdates,
    studio,
};

// What of the model decides which commands can run now.
struct CommandState {
    // The user's own apps are shown and there is at least one (no pass runs over sample data or nothing).
    bool ownAppsWatched = false;
};

// Whether a built command can run in that state.
bool commandAllowed(CommandId id, const CommandState& state);

// The menu's actions by command. An action whose command is not built yet stays disabled whatever the state.
class ActionRegistry {
public:
    void add(CommandId id, QAction* action, bool built);
    // The action of that command; none when it was never added.
    QAction* action(CommandId id) const;
    void enableFor(const CommandState& state);

private:
    struct Entry {
        QAction* action = nullptr;
        bool built = false;
    };
    std::map<CommandId, Entry> entries_;
};

}  // namespace quillmere
