#pragma once

#include <functional>

#include "app/screens/settings/settings_model.hpp"

namespace quillmere {

class AppModel;

// The settings window over the one application model. Opening at login belongs to the desktop: the shell hands
// in how to switch it and how to read it.
class ModelSettings final : public SettingsModel {
public:
    struct Login {
        std::function<bool(bool)> set;
        std::function<bool()> enabled;
        // Why switching it on (or off) did not take.
        std::function<std::string(bool on)> problem;
    };

    // `openWebPage` opens a page and says whether a browser started; when none did, the main window's banner says so.
    ModelSettings(AppModel& model, Login login, std::function<bool(const QUrl&)> openWebPage);

    Defaults& defaults() override;
    const std::vector<WatchedApp>& apps() const override;
    int servicesWatched() const override;
    std::string serviceList() const override;
    void remove(const std::string& app) override;
    bool loginEnabled() const override;
    std::optional<std::string> setLogin(bool on) override;
    const ConnectionsState& connections() const override;
    void setGitHub(const std::optional<std::string>& token, ConnectionDone done) override;
    void setStripe(const std::optional<std::string>& key, const std::string& app, ConnectionDone done) override;
    void setStatuspage(const std::optional<std::string>& pageID, const std::optional<std::string>& key,
                       const std::string& app, ConnectionDone done) override;
    void openWebPage(const QUrl& page) override;

private:
    AppModel& model_;
    Login login_;
    std::function<bool(const QUrl&)> open_;
};

}  // namespace quillmere
