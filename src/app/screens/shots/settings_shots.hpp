#pragma once

// What `make shots` draws of the settings window: its five tabs over the sample apps, with settings of their
// own in a scratch file, the desktop not asked about opening at login, and nothing ever stored in a keyring; then
// the Connections tab after a token was typed and saved.

#include <memory>
#include <string>
#include <vector>

#include <QImage>
#include <QTemporaryDir>

#include "app/platform/defaults.hpp"
#include "app/screens/settings/settings_model.hpp"
#include "app/screens/theme/appearance.hpp"
#include "core/model/calendar.hpp"
#include "core/watch/overview/overview.hpp"
#include "core/watch/sample/demo_snapshot.hpp"

namespace quillmere {

class SampleSettings final : public SettingsModel {
public:
    // Counts the services as the program does over the same sample: the overview's count of distinct services.
    SampleSettings(const DemoSnapshot& sample, const Overview& overview);

    Defaults& defaults() override { return *defaults_; }
    const std::vector<WatchedApp>& apps() const override { return apps_; }
    int servicesWatched() const override { return servicesWatched_; }
    std::string serviceList() const override { return "Built in"; }
    void remove(const std::string&) override {}
    bool loginEnabled() const override { return false; }
    std::optional<std::string> setLogin(bool) override { return std::nullopt; }
    const ConnectionsState& connections() const override { return connections_; }
    // A token saved is taken as held (nothing is stored), so the tab can be drawn after a save.
    void setGitHub(const std::optional<std::string>& token, ConnectionDone done) override {
        connections_.hasGitHub = token.has_value();
        done(token ? ConnectionChange::stored : ConnectionChange::removed);
    }
    void setStripe(const std::optional<std::string>&, const std::string&, ConnectionDone done) override {
        done(ConnectionChange::failed);
    }
    void setStatuspage(const std::optional<std::string>&, const std::optional<std::string>&, const std::string&,
                       ConnectionDone done) override {
        done(ConnectionChange::failed);
    }
    void openWebPage(const QUrl&) override {}

private:
    QTemporaryDir folder_;
    std::unique_ptr<Defaults> defaults_;
    std::vector<WatchedApp> apps_;
    int servicesWatched_ = 0;
    ConnectionsState connections_;
};

class SettingsView;

// Puts a token in the Connections tab's GitHub field and clicks the Save its text enabled, as a user would; gives whether a Save
// was clicked. The tab is left showing.
bool saveSampleToken(SettingsView& view);

// The file name of a settings tab's shot: "settings-general-light.png", ...
std::string settingsShotFile(const QString& tabTitle, bool dark);
// The same in any appearance: "settings-general-contrast-dark.png", ...
std::string settingsShotFile(const QString& tabTitle, Appearance appearance);

// The first page of the sample's monthly report as printed, at twice the paper's size in points.
QImage sampleReportPage(const DemoSnapshot& sample, const Calendar& calendar);

}  // namespace quillmere
