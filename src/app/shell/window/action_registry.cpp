#include "app/shell/window/action_registry.hpp"

#include <QAction>

namespace quillmere {

bool commandAllowed(CommandId id, const CommandState& state) {
    switch (id) {
    case CommandId::readEverythingNow: return state.ownAppsWatched;
    default: return true;
    }
}

void ActionRegistry::add(CommandId id, QAction* action, bool built) {
    entries_[id] = Entry{action, built};
    action->setEnabled(built);
}

QAction* ActionRegistry::action(CommandId id) const {
    const auto found = entries_.find(id);
    return found == entries_.end() ? nullptr : found->second.action;
}

void ActionRegistry::enableFor(const CommandState& state) {
    for (const auto& [id, entry] : entries_) entry.action->setEnabled(entry.built && commandAllowed(id, state));
}

}  // namespace quillmere
