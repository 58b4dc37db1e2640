#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QObject>

#include "app/model/app_model_setup.hpp"
#include "app/model/banner.hpp"
#include "app/model/model_changes.hpp"
#include "app/model/navigation.hpp"
#include "app/model/readings.hpp"
#include "app/model/screen.hpp"
#include "app/model/screen_model.hpp"
#include "app/model/watch_session.hpp"
#include "app/platform/desktop/background_hold.hpp"
#include "app/platform/notifier.hpp"
#include "core/watch/engine/tick_report.hpp"
#include "core/watch/engine/watcher.hpp"

namespace quillmere {

// The one application model, the owner of its three parts: the watch session (the engine, its executor, the
// saves, the pass, the catalogue check, sleeps and wakes, sample data), the readings (the overview and what the
// screens read of it) and the navigation (where the user is). It lives on the main thread; every blocking piece
// of work runs on the session's executor and comes back here. Its parts note their changes in one batch, told as
// the four change signals of `ScreenModel`.
class AppModel : public ScreenModel {
    Q_OBJECT

public:
    // Builds the session (settings, saved state, catalogue, engine, bookmarks, connections, notifier), then the
    // readings over it. Nothing runs until `start()`.
    explicit AppModel(AppModelSetup setup, QObject* parent = nullptr);
    ~AppModel() override;

    WatchSession& session() { return *session_; }
    Readings& readings() { return *readings_; }
    Navigation& navigation() { return navigation_; }

    // --- What the screens read.

    const Options& options() const override { return session_->options(); }
    const Catalogue& catalogue() const override { return session_->catalogue(); }
    std::shared_ptr<const Catalogue> sharedCatalogue() const override { return session_->sharedCatalogue(); }
    const std::vector<WatchedApp>& apps() const override { return session_->apps(); }
    const std::optional<Overview>& view() const override { return readings_->view(); }
    std::optional<Date> lastTick() const override { return readings_->lastTick(); }
    bool isDemo() const override { return session_->isDemo(); }
    const std::vector<SideSignal>& demoObservations() const { return session_->demoObservations(); }
    const std::vector<SideSignal>& observations() const override { return readings_->observations(); }
    bool reading() const { return session_->reading(); }
    const Screen& screen() const override { return navigation_.screen(); }
    bool showAddApp() const override { return navigation_.showAddApp(); }
    bool askBackground() const { return navigation_.askBackground(); }
    bool showWelcome() const override { return navigation_.showWelcome(); }
    bool stateRead() const override { return session_->stateRead(); }
    const std::optional<Banner>& banner() const override { return navigation_.banner(); }
    std::optional<std::string> startNotice() const override { return session_->startNotice(); }
    int range() const override { return navigation_.range(); }
    const std::map<std::string, std::string>& summaries() const override { return readings_->summaries(); }
    bool checkingCatalogue() const { return session_->checkingCatalogue(); }
    std::optional<Date> demoNow() const override { return session_->demoNow(); }
    bool ratingPending() const override { return navigation_.ratingPending(); }
    std::optional<Date> sleptAt() const { return session_->sleptAt(); }
    std::optional<DateInterval> pendingSleep() const { return session_->pendingSleep(); }
    Date lastSave() const { return session_->lastSave(); }
    bool watching() const { return session_->watching(); }
    const BackgroundHold& backgroundHold() const { return session_->backgroundHold(); }
    Date now() const override { return session_->timing().now(); }
    const Calendar& calendar() const override { return session_->calendar(); }

    Defaults& defaults() override { return session_->defaults(); }
    CodeIndex& code() override { return session_->code(); }
    Notifier& notifier() { return session_->notifier(); }
    bool notificationsMissing() const { return session_->notificationsMissing(); }
    Connections& connections() override { return session_->connections(); }
    NoticePoster& noticePoster() override { return session_->noticePoster(); }
    EngineExecutor& executor() override { return session_->executor(); }
    bool canSummarise() const override { return readings_->canSummarise(); }
    std::shared_ptr<HTTPClient> readingClient() const override { return session_->readingClient(); }
    std::shared_ptr<CertificateReading> certificates() const override { return session_->certificates(); }
    std::shared_ptr<Watcher> watcher() const { return session_->watcher(); }

    // --- What the screens set.

    void setScreen(Screen screen) override { navigation_.setScreen(std::move(screen)); }
    void setShowAddApp(bool show) override { navigation_.setShowAddApp(show); }
    void setAskBackground(bool ask) override { navigation_.setAskBackground(ask); }
    void setShowWelcome(bool show) override { navigation_.setShowWelcome(show); }
    void setRange(int days) override { navigation_.setRange(days); }
    void setRatingPending(bool pending) override { navigation_.setRatingPending(pending); }
    void setBanner(std::optional<Banner> banner) override { navigation_.setBanner(std::move(banner)); }

    // --- Reads of the current overview.

    using ScreenModel::strip;
    std::optional<WatchedApp> app(const std::string& id) const override { return readings_->app(id); }
    std::optional<WatchedApp> appNamed(const std::string& name) const override { return readings_->appNamed(name); }
    std::vector<AttentionItem> needs() const override { return readings_->needs(); }
    std::vector<ChangeGroup> groups() const override { return readings_->groups(); }
    int servicesWatched() const override { return readings_->servicesWatched(); }
    std::vector<StripDay> strip(const WatchedApp& app, std::optional<int> days) const override {
        return readings_->strip(app, days);
    }
    std::vector<IncidentAssessment> incidentsFor(const WatchedApp& app) const override {
        return readings_->incidentsFor(app);
    }
    std::optional<IncidentAssessment> incident(const std::string& appName, const std::string& incidentId) const {
        return readings_->incident(appName, incidentId);
    }
    std::string note(const WatchedApp& app) const override { return readings_->note(app); }
    std::optional<std::string> summary(const ChangeGroup& group) const { return readings_->summary(group); }
    void reportView(std::function<void(std::optional<Overview>)> done) { readings_->reportView(std::move(done)); }

    // --- Commands.

    using ScreenModel::refresh;
    void start() { session_->start(); }
    void tick(bool force, std::function<void()> done = {}) { session_->tick(force, std::move(done)); }
    void refresh(std::function<void()> done) override { readings_->refresh(std::move(done)); }
    void checkCatalogue(std::function<void()> done = {}) { session_->checkCatalogue(std::move(done)); }
    // Opens the screen a name at launch names (see screenNamed); a name that matches nothing changes nothing.
    void select(const std::string& name) { navigation_.select(name, apps(), view()); }

    std::string uniqueName(const std::string& proposal) const override { return session_->uniqueName(proposal); }
    using ScreenModel::add;
    void add(WatchedApp app, std::optional<FolderBookmark> bookmark,
             std::function<void(const WatchedApp&)> saved) override {
        session_->add(std::move(app), std::move(bookmark), std::move(saved));
    }
    std::optional<std::string> addRefusal() const override { return session_->addRefusal(); }
    void remove(const std::string& id) override { session_->remove(id); }
    void startAddingApp() override { setShowAddApp(true); }
    void startDemo() override { session_->startDemo(); }
    void leaveDemo() override { session_->leaveDemo(); }
    void summarise(const ChangeGroup& group) override { readings_->summarise(group); }

    // A click on a notification: opens its item while the overview still has it, else only shows the window.
    void openNotification(const std::string& itemId) { navigation_.openNotification(itemId, view()); }
    // Opens the screen of an attention item and shows the main window.
    void openFromMenuBar(const AttentionItem& item) { navigation_.openItem(item); }
    // Whether any of the application's windows is on screen; the shell tells.
    void setWindowsShown(bool shown) { session_->setWindowsShown(shown); }

Q_SIGNALS:
    // A watch pass ended (it ran; a dropped one does not count).
    void passEnded(const quillmere::TickReport& report);
    // A notification or the tray opened something: the main window is to come to the front.
    void showMainWindowRequested();

private:
    void tell(ModelChanges changes);

    // The changes of this turn, told on the next.
    ChangeBatch changes_{this, [this](ModelChanges changes) { tell(changes); }};
    Navigation navigation_{[this] { changes_.note(ModelChange::navigation); },
                           [this] { Q_EMIT showMainWindowRequested(); }};
    // The readings use the session: they are destroyed first, so no continuation of theirs runs into a session
    // being torn down; the session's executor then waits for the jobs still running.
    std::unique_ptr<WatchSession> session_;
    std::unique_ptr<Readings> readings_;
};

}  // namespace quillmere
