#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/platform/connections/connections.hpp"
#include "app/platform/defaults.hpp"
#include "app/platform/engine_executor.hpp"
#include "app/platform/keyring/memory_secret_store.hpp"
#include "app/screens/settings/settings_model.hpp"
#include "support/scratch_settings.hpp"

namespace quillmere::testing {

// A settings model over a scratch settings file and real connections keeping their secrets in memory; removing
// an app drops it and forgets its connections, as the application model does.
class FakeSettingsModel final : public SettingsModel {
public:
    // Connections keeping their secrets in `keyring` when one is given, instead of `secrets`.
    explicit FakeSettingsModel(std::shared_ptr<SecretStore> keyring = nullptr)
        : keyring_(keyring ? std::move(keyring) : secrets) {}

    Defaults& defaults() override { return defaults_; }
    const std::vector<WatchedApp>& apps() const override { return appList; }
    int servicesWatched() const override { return services; }
    std::string serviceList() const override { return "Built in"; }
    void remove(const std::string& app) override {
        removed.push_back(app);
        std::erase_if(appList, [&](const WatchedApp& watched) { return watched.id == app; });
        connections_.forget(app);
    }
    bool loginEnabled() const override { return login ? login->enabled() : loginOn; }
    std::optional<std::string> setLogin(bool on) override {
        loginAsked.push_back(on);
        if (!login || login->set(on)) return std::nullopt;
        return login->problem ? login->problem(on) : std::string();
    }
    const ConnectionsState& connections() const override {
        return shownConnections ? *shownConnections : connections_.state();
    }
    void setGitHub(const std::optional<std::string>& token, ConnectionDone done) override {
        connections_.changeGitHub(token, counted(std::move(done)));
    }
    void setStripe(const std::optional<std::string>& key, const std::string& app, ConnectionDone done) override {
        connections_.changeStripe(key, app, counted(std::move(done)));
    }
    void setStatuspage(const std::optional<std::string>& pageID, const std::optional<std::string>& key,
                       const std::string& app, ConnectionDone done) override {
        connections_.changeStatuspage(pageID, key, app, counted(std::move(done)));
    }
    // How many connection changes were asked for, and how many of them answered.
    int changesAsked() const { return changesAsked_; }
    int changesAnswered() const { return changesAnswered_; }
    void openWebPage(const QUrl& page) override { opened.push_back(page); }

    Connections& connectionsObject() { return connections_; }
    const QString& settingsPath() const { return path_; }

    // What the desktop says of opening at login, when no login item is given.
    struct LoginSwitch {
        std::function<bool(bool)> set;
        std::function<bool()> enabled;
        std::function<std::string(bool)> problem;
    };
    std::optional<LoginSwitch> login;
    bool loginOn = false;

    // What the connections show in place of the real ones' state, when set (repositories found, say).
    std::optional<ConnectionsState> shownConnections;
    std::vector<WatchedApp> appList;
    int services = 0;
    std::vector<std::string> removed;
    std::vector<bool> loginAsked;
    std::vector<QUrl> opened;
    std::shared_ptr<MemorySecretStore> secrets = std::make_shared<MemorySecretStore>();

private:
    ConnectionDone counted(ConnectionDone done) {
        ++changesAsked_;
        return [this, done = std::move(done)](ConnectionChange change) {
            ++changesAnswered_;
            done(change);
        };
    }

    int changesAsked_ = 0;
    int changesAnswered_ = 0;
    ScratchSettings file_;
    QString path_ = file_.path();
    Defaults defaults_{path_};
    EngineExecutor executor_{1};
    std::shared_ptr<SecretStore> keyring_;
    Connections connections_{keyring_, nullptr, executor_};
};

}  // namespace quillmere::testing
