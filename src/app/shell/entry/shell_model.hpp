#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/model/banner.hpp"
#include "app/model/screen.hpp"
#include "app/screens/tray_panel/panel_content.hpp"
#include "core/model/calendar.hpp"
#include "core/model/date.hpp"
#include "core/watch/items/attention_item.hpp"
#include "core/watch/overview/strip_day.hpp"
#include "core/watch/state/watched_app.hpp"

namespace quillmere {

class Defaults;
struct Options;

// What the shell (windows, menus, tray) reads of the application model and asks of it. The application model
// answers through a thin adapter; the shell's tests give a model of their own. The shell is told of every
// change through `Application::modelChanged`.
class ShellModel {
public:
    virtual ~ShellModel() = default;

    virtual const Options& options() const = 0;
    virtual Defaults& defaults() = 0;
    // The model's clock and the user's calendar.
    virtual Date now() const = 0;
    virtual const Calendar& calendar() const = 0;

    virtual const Screen& screen() const = 0;
    virtual const std::vector<WatchedApp>& apps() const = 0;
    virtual bool isDemo() const = 0;
    virtual bool askBackground() const = 0;
    // What the tray panel shows, and an app's day cells.
    virtual PanelInput panelInput() const = 0;
    virtual std::vector<StripDay> strip(const WatchedApp& app, int days) const = 0;

    virtual void setScreen(Screen screen) = 0;
    virtual void setAskBackground(bool ask) = 0;
    // The way from the model (panel, notifications) to the main window.
    virtual void setShowMainWindow(std::function<void()> show) = 0;
    // Loads the rating record, stamping the first launch.
    virtual void loadRatingRecord() = 0;
    virtual void start() = 0;
    // A forced watch pass ("Read Everything Now").
    virtual void readEverythingNow() = 0;
    virtual void startAddingApp() = 0;
    virtual void openFromMenuBar(const AttentionItem& item) = 0;
    // Whether any of the application's windows is on screen.
    virtual void setWindowsShown(bool shown) = 0;
    // The one-line status over the main window's detail (what a command could not do, for one).
    virtual void setBanner(std::optional<Banner> banner) = 0;
};

}  // namespace quillmere
