#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/model/banner.hpp"
#include "app/model/screen.hpp"
#include "core/watch/items/attention_item.hpp"
#include "core/watch/overview/overview.hpp"
#include "core/watch/state/watched_app.hpp"

namespace quillmere {

// Where the user is: the screen, the add-app sheet, the background question, the welcome screen, the banner, the
// overview's range and the rating moment; and the ways in from a launch, a notification and the tray. It says
// `changed` after every real change (a value set to what it already was is none), and `showWindow` when the
// main window is to come to the front.
class Navigation {
public:
    explicit Navigation(std::function<void()> changed, std::function<void()> showWindow = {})
        : changed_(std::move(changed)), showMainWindow_(std::move(showWindow)) {}

    const Screen& screen() const { return screen_; }
    bool showAddApp() const { return showAddApp_; }
    bool askBackground() const { return askBackground_; }
    bool showWelcome() const { return showWelcome_; }
    const std::optional<Banner>& banner() const { return banner_; }
    // Days the overview covers: 8, 30 or 90.
    int range() const { return range_; }
    bool ratingPending() const { return ratingPending_; }

    void setScreen(Screen screen) { set(screen_, std::move(screen)); }
    void setShowAddApp(bool show) { set(showAddApp_, show); }
    void setAskBackground(bool ask) { set(askBackground_, ask); }
    void setShowWelcome(bool show) { set(showWelcome_, show); }
    void setRange(int days) { set(range_, days); }
    void setRatingPending(bool pending) { set(ratingPending_, pending); }
    void setBanner(std::optional<Banner> banner) { set(banner_, std::move(banner)); }

    // A screen named at launch, opened by `openLaunchScreen` once there is an overview to find it in.
    void selectAtFirstOverview(std::optional<std::string> name) { pendingSelect_ = std::move(name); }
    void openLaunchScreen(const std::vector<WatchedApp>& apps, const std::optional<Overview>& view);
    // Opens the screen a name names (see screenNamed); a name that matches nothing changes nothing.
    void select(const std::string& name, const std::vector<WatchedApp>& apps, const std::optional<Overview>& view);
    // A click on a notification: opens its item while the overview still has it, else only shows the window.
    void openNotification(const std::string& itemId, const std::optional<Overview>& view);
    // Shows the main window and opens the item's screen.
    void openItem(const AttentionItem& item);

    // A new app was added: its page opens, the welcome screen goes, and the background question comes when it
    // was never answered.
    void appAdded(const std::string& id, bool askBackground);
    // An app was removed: its page, when open, gives way to the overview.
    void appRemoved(const std::string& id);
    // Other apps are shown (the sample's or the user's own): the overview opens, and the welcome screen shows
    // exactly when there are none.
    void appsReplaced(bool noApps);

private:
    template <class T>
    void set(T& field, T value) {
        if (field == value) return;
        field = std::move(value);
        changed_();
    }

    std::function<void()> changed_;
    Screen screen_;
    bool showAddApp_ = false;
    bool askBackground_ = false;
    bool showWelcome_ = false;
    std::optional<Banner> banner_;
    int range_ = 8;
    bool ratingPending_ = false;
    std::optional<std::string> pendingSelect_;
    std::function<void()> showMainWindow_;
};

}  // namespace quillmere
