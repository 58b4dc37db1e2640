/*
 * Forwards every ShellModel read and command to the one AppModel it holds by reference, so the
 * shell sees the model only through the ShellModel interface. Most members return or pass on a
 * single value. panelInput gathers several model values into one PanelInput. The main-window hook
 * is a Qt connection to the model's showMainWindowRequested signal.
 */
#include "app/shell/entry/app_model_shell.hpp"

#include <utility>

#include "app/model/app_model.hpp"
#include "app/model/rating_record.hpp"

namespace quillmere {

const Options& AppModelShell::options() const { return model_.options(); }
Defaults& AppModelShell::defaults() { return model_.defaults(); }
Date AppModelShell::now() const { return model_.now(); }
const Calendar& AppModelShell::calendar() const { return model_.calendar(); }

const Screen& AppModelShell::screen() const { return model_.screen(); }
const std::vector<WatchedApp>& AppModelShell::apps() const { return model_.apps(); }
bool AppModelShell::isDemo() const { return model_.isDemo(); }
bool AppModelShell::askBackground() const { return model_.askBackground(); }

// The result is one value assembled from the model's needs, apps, view, banner and flags. Its
// catalogue field points at the model's own catalogue, so the input must not outlive the model.
PanelInput AppModelShell::panelInput() const {
    PanelInput input;
    input.needs = model_.needs();
    input.apps = model_.apps();
    input.overview = model_.view();
    input.catalogue = &model_.catalogue();
    input.banner = model_.banner();
    input.demoNow = model_.demoNow();
    input.servicesWatched = model_.servicesWatched();
    input.notificationsMissing = model_.notificationsMissing();
    return input;
}

std::vector<StripDay> AppModelShell::strip(const WatchedApp& app, int days) const { return model_.strip(app, days); }

void AppModelShell::setScreen(Screen screen) { model_.setScreen(std::move(screen)); }
void AppModelShell::setBanner(std::optional<Banner> banner) { model_.setBanner(std::move(banner)); }
void AppModelShell::setAskBackground(bool ask) { model_.setAskBackground(ask); }
void AppModelShell::setShowMainWindow(std::function<void()> show) {
    // The previous hook is dropped first, so a second call replaces the callback instead of adding
    // another. On the first call the connection is empty and disconnecting it does nothing. The
    // model is also the context object, so the connection ends when the model is destroyed.
    QObject::disconnect(showWindow_);
    showWindow_ = QObject::connect(&model_, &AppModel::showMainWindowRequested, &model_, std::move(show));
}
// The rating record is loaded against the model's own defaults and clock.
void AppModelShell::loadRatingRecord() { RatingRecord::load(model_.defaults(), model_.now()); }
void AppModelShell::start() { model_.start(); }
// A tick of the model with its argument set to true, unlike the model's ordinary ticks.
void AppModelShell::readEverythingNow() { model_.tick(true); }
void AppModelShell::startAddingApp() { model_.startAddingApp(); }
void AppModelShell::openFromMenuBar(const AttentionItem& item) { model_.openFromMenuBar(item); }
void AppModelShell::setWindowsShown(bool shown) { model_.setWindowsShown(shown); }

}  // namespace quillmere
