#pragma once

#include <QMetaObject>

#include "app/shell/entry/shell_model.hpp"

namespace quillmere {

class AppModel;

// The shell's view of the one application model: each read and command passes straight through.
class AppModelShell final : public ShellModel {
public:
    explicit AppModelShell(AppModel& model) : model_(model) {}

    const Options& options() const override;
    Defaults& defaults() override;
    Date now() const override;
    const Calendar& calendar() const override;

    const Screen& screen() const override;
    const std::vector<WatchedApp>& apps() const override;
    bool isDemo() const override;
    bool askBackground() const override;
    PanelInput panelInput() const override;
    std::vector<StripDay> strip(const WatchedApp& app, int days) const override;

    void setScreen(Screen screen) override;
    void setAskBackground(bool ask) override;
    void setShowMainWindow(std::function<void()> show) override;
    void loadRatingRecord() override;
    void start() override;
    void readEverythingNow() override;
    void startAddingApp() override;
    void openFromMenuBar(const AttentionItem& item) override;
    void setWindowsShown(bool shown) override;
    void setBanner(std::optional<Banner> banner) override;

private:
    AppModel& model_;
    // The shell's way to the main window, hearing the model's request.
    QMetaObject::Connection showWindow_;
};

}  // namespace quillmere
