#include "app/model/navigation.hpp"

#include <utility>

#include "app/model/screen_named.hpp"
#include "app/model/screen_reads.hpp"

namespace quillmere {

void Navigation::openLaunchScreen(const std::vector<WatchedApp>& apps, const std::optional<Overview>& view) {
    if (auto name = std::exchange(pendingSelect_, std::nullopt)) select(*name, apps, view);
}

void Navigation::select(const std::string& name, const std::vector<WatchedApp>& apps,
                        const std::optional<Overview>& view) {
    if (auto screen = screenNamed(name, apps, view)) setScreen(std::move(*screen));
}

void Navigation::openNotification(const std::string& itemId, const std::optional<Overview>& view) {
    if (view) {
        for (const auto& item : view->items) {
            if (item.id == itemId) return openItem(item);
        }
    }
    if (showMainWindow_) showMainWindow_();
}

void Navigation::openItem(const AttentionItem& item) {
    if (showMainWindow_) showMainWindow_();
    if (auto screen = ScreenReads::screenForItem(item)) setScreen(std::move(*screen));
}

void Navigation::appAdded(const std::string& id, bool askBackground) {
    setShowWelcome(false);
    setScreen(Screen::appPage(id));
    if (askBackground) setAskBackground(true);
}

void Navigation::appRemoved(const std::string& id) {
    if (screen_.kind == Screen::Kind::app && screen_.app == id) setScreen(Screen{});
}

void Navigation::appsReplaced(bool noApps) {
    setShowWelcome(noApps);
    setScreen(Screen{});
}

}  // namespace quillmere
