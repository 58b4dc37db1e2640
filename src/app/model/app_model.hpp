#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QDBusConnection>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

#include "app/model/banner.hpp"
#include "app/model/model_changes.hpp"
#include "app/model/navigation.hpp"
#include "app/model/pass_gate.hpp"
#include "app/model/save_chain.hpp"
#include "app/model/screen.hpp"
#include "app/model/sleep_tracker.hpp"
#include "app/model/store_slot.hpp"
#include "app/platform/connections/connections.hpp"
#include "app/platform/defaults.hpp"
#include "app/platform/engine_executor.hpp"
#include "app/platform/notifier.hpp"
#include "app/platform/options.hpp"
#include "app/platform/desktop/background_hold.hpp"
#include "app/platform/desktop/freed_memory.hpp"
#include "app/platform/keyring/secret_store.hpp"
#include "app/platform/desktop/sleep_watch.hpp"
#include "app/platform/repos/code_index.hpp"
#include "app/platform/repos/folder_bookmark.hpp"
#include "core/fetch/domain/certificate_reading.hpp"
#include "core/fetch/editions/catalogue_update.hpp"
#include "core/fetch/http/http_client.hpp"
#include "core/model/calendar.hpp"
#include "core/model/catalogue/catalogue.hpp"
#include "core/model/date.hpp"
#include "core/model/date_interval.hpp"
#include "core/model/stack/side_signal.hpp"
#include "core/stack/summaries/on_device_model.hpp"
#include "core/watch/engine/tick_report.hpp"
#include "core/watch/engine/watcher.hpp"
#include "core/watch/overview/change_group.hpp"
#include "core/watch/overview/overview.hpp"
#include "core/watch/overview/strip_day.hpp"
#include "core/watch/state/watched_app.hpp"

namespace quillmere {

// Everything the model is built from that belongs to the desktop: files, buses, clients, clocks. The
// application takes `system`; tests give temporary folders, private buses, scripted clients and hand-moved
// clocks.
struct AppModelSetup {
    Options options;
    // The user defaults' file; empty for the user's own.
    QString settingsFile;
    // The saved-state file; none when the process has no home folder (nothing is then read or written).
    std::optional<std::filesystem::path> stateFile;
    // The application's version, compared with a catalogue edition's lowest version.
    std::string version = "0";
    // The HTTP client of a live engine and of the connections (the application's waits 25 seconds).
    std::function<std::shared_ptr<HTTPClient>()> liveClient;
    std::shared_ptr<CertificateReading> certificates;
    // How catalogue editions are verified; the built-in key unless a test gives its own.
    CatalogueVerifier verifier;
    // Where the connections keep their secrets.
    std::shared_ptr<SecretStore> secrets;
    QDBusConnection notificationBus = QDBusConnection::sessionBus();
    // Tells of the computer's sleeps and wakes.
    std::function<std::unique_ptr<SleepWatch>()> sleepWatch;
    // The clock of the whole model and the single-shot timers of the wake schedule.
    WakeTiming timing = WakeTiming::system();
    // The days of the user's calendar (the overview's strips and the engine's day counts).
    Calendar calendar = Calendar::utc();
    // The on-device language model; this platform's is never available.
    std::shared_ptr<const OnDeviceModel> onDevice;
    // The period of the repeating pass.
    std::chrono::milliseconds passEvery = std::chrono::seconds(60);

    // The running application's setup: this process's options, the user's files, the system bus's sleep
    // watch, the desktop's keyring and a 25-second client.
    static AppModelSetup system();
};

// The one application model: it owns the watch engine, the saved-state file, the catalogue, the code index, the
// notifier and the connections, runs a watch pass every minute and after a wake, and holds everything the
// windows, the tray and the screens show. It lives on the main thread; every blocking piece of work (passes,
// overviews, saves, the catalogue check) runs on its executor and comes back here.
//
// Whatever the screens show changes only through the four change signals (navigation, apps, overview, busy),
// told after every real change of something they read (`view()` and `catalogue()` on every refresh or
// replacement, the rest only when the value differs). Each is told at most once per turn of the event loop, on
// the turn after the change, so a view never redraws inside the call that changed the model.
class AppModel : public QObject {
    Q_OBJECT

public:
    // Builds the model in order: settings, saved state, catalogue, engine, bookmarks, connections, notifier.
    // Nothing runs until `start()`.
    explicit AppModel(AppModelSetup setup, QObject* parent = nullptr);
    ~AppModel() override;

    // --- What the screens read.

    const Options& options() const { return options_; }
    const Catalogue& catalogue() const { return *catalogue_; }
    // The watched apps in the user's order (the sample's apps while sample data is shown).
    const std::vector<WatchedApp>& apps() const { return apps_; }
    // The overview the screens show; none until the first refresh.
    const std::optional<Overview>& view() const { return view_; }
    // When the last pass ended; the sample's moment while sample data is shown.
    std::optional<Date> lastTick() const { return lastTick_; }
    bool isDemo() const { return isDemo_; }
    const std::vector<SideSignal>& demoObservations() const { return demoObservations_; }
    // The side signals the history screen lists.
    const std::vector<SideSignal>& observations() const { return observations_; }
    // A watch pass is running.
    bool reading() const { return gate_.running(); }
    const Screen& screen() const { return navigation_.screen(); }
    bool showAddApp() const { return navigation_.showAddApp(); }
    bool askBackground() const { return navigation_.askBackground(); }
    bool showWelcome() const { return navigation_.showWelcome(); }
    const std::optional<Banner>& banner() const { return navigation_.banner(); }
    // Days the overview covers: 8, 30 or 90.
    int range() const { return navigation_.range(); }
    // On-device summaries by change-group id.
    const std::map<std::string, std::string>& summaries() const { return summaries_; }
    bool checkingCatalogue() const { return checkingCatalogue_; }
    // The sample's present moment while sample data is shown: the screens use it instead of the clock.
    std::optional<Date> demoNow() const { return demoNow_; }
    // A kept promise was counted for the rating moment; the overview screen clears it.
    bool ratingPending() const { return navigation_.ratingPending(); }
    std::optional<Date> sleptAt() const;
    std::optional<DateInterval> pendingSleep() const;
    Date lastSave() const { return lastSave_; }
    // The repeating pass is set up.
    bool watching() const { return timer_ != nullptr; }
    // The activity held while the windows are hidden and there are apps.
    const BackgroundHold& backgroundHold() const { return hold_; }
    // The model's clock: the present moment for screens that show one outside sample data.
    Date now() const { return timing_.now(); }
    const Calendar& calendar() const { return calendar_; }

    // The parts the screens and windows use directly.
    Defaults& defaults() { return *defaults_; }
    CodeIndex& code() { return *code_; }
    Notifier& notifier() { return *notifier_; }
    Connections& connections() { return *connections_; }
    // Where the screens hand their blocking work (repository files, the add-app sheet's reading).
    EngineExecutor& executor() { return *executor_; }
    // Whether an on-device model can write change summaries here.
    bool canSummarise() const { return onDevice_->isAvailable(); }
    // A client for a reading of the screens (the application's waits 25 seconds) and the certificate reader.
    std::shared_ptr<HTTPClient> readingClient() const { return liveClient_(); }
    std::shared_ptr<CertificateReading> certificates() const { return certificates_; }
    // The engine in use; replaced when sample data starts or ends.
    std::shared_ptr<Watcher> watcher() const { return watcher_; }

    // --- What the screens set.

    void setScreen(Screen screen);
    void setShowAddApp(bool show);
    void setAskBackground(bool ask);
    void setShowWelcome(bool show);
    // Sets the days the overview covers; the caller refreshes afterwards.
    void setRange(int days);
    void setRatingPending(bool pending);
    // Sets or clears the one-line status; the banner's "Done" clears it.
    void setBanner(std::optional<Banner> banner);
    // Brings the main window to the front; set by the application's entry.
    void setShowMainWindow(std::function<void()> show) { navigation_.setShowMainWindow(std::move(show)); }

    // --- Reads of the current overview (an absent overview reads as an empty one).

    std::optional<WatchedApp> app(const std::string& id) const;
    std::optional<WatchedApp> appNamed(const std::string& name) const;
    std::vector<AttentionItem> needs() const;
    std::vector<ChangeGroup> groups() const;
    int servicesWatched() const;
    // The app's day cells for `days` days, or for `range()` days.
    std::vector<StripDay> strip(const WatchedApp& app, std::optional<int> days = std::nullopt) const;
    std::vector<IncidentAssessment> incidentsFor(const WatchedApp& app) const;
    std::optional<IncidentAssessment> incident(const std::string& appName, const std::string& incidentId) const;
    // The line under an app's card.
    std::string note(const WatchedApp& app) const;
    std::optional<std::string> summary(const ChangeGroup& group) const;
    // An overview of the last 30 days for the monthly report, handed to `done` on the main thread; `view()`
    // stays as it is. `done` is not called when the model is gone.
    void reportView(std::function<void(Overview)> done);

    // --- Commands.

    // Starts watching, once, after launching: the welcome screen, the first refresh, pass and catalogue check,
    // the repeating pass, the background hold, sleep and wake, the launch's banner and screen. With the launch
    // option for sample data it shows the sample instead and sets up no repeating pass.
    void start();
    // One watch pass with everything around it. A pass asked for while one runs is dropped, except that one
    // forced pass runs right after it. `done` runs on the main thread when this call's pass has ended, or at
    // once when it was dropped or had nothing to do.
    void tick(bool force, std::function<void()> done = {});
    // Rebuilds the overview and the side signals from the engine's state; `done` runs when they are set.
    void refresh(std::function<void()> done = {});
    // Asks for a newer catalogue edition, at most once a day and one check at a time.
    void checkCatalogue(std::function<void()> done = {});
    // Opens the screen a name at launch names (see screenNamed); a name that matches nothing changes nothing.
    void select(const std::string& name);

    // A unique name for a new app.
    std::string uniqueName(const std::string& proposal) const;
    // Watches a new app (leaving sample data first), with its repository folder when one was picked.
    void add(WatchedApp app, std::optional<FolderBookmark> bookmark);
    // Stops watching the app with that id.
    void remove(const std::string& id);
    void startAddingApp() { setShowAddApp(true); }
    // Shows the sample data set; nothing is fetched or saved while it is shown.
    void startDemo();
    // Back to the user's own apps and state, read from the saved-state file.
    void leaveDemo();
    // Asks the on-device model once for a summary of the group's lead release.
    void summarise(const ChangeGroup& group);

    // A click on a notification: opens its item while the overview still has it, else only shows the window.
    void openNotification(const std::string& itemId);
    // Opens the screen of an attention item and shows the main window.
    void openFromMenuBar(const AttentionItem& item);
    // Whether any of the application's windows is on screen; the shell tells. While none is, and apps are
    // watched, the background hold is held.
    void setWindowsShown(bool shown);

Q_SIGNALS:
    // The screen, the sheets, the welcome screen, the banner, the range or the rating moment changed.
    void navigationChanged();
    // The watched apps changed, or whether they are the sample's.
    void appsChanged();
    // The overview, the side signals, the last pass, the summaries or the catalogue changed.
    void overviewChanged();
    // A watch pass or a catalogue check started or ended.
    void busyChanged();
    // A watch pass ended (it ran; a dropped one does not count).
    void passEnded(const quillmere::TickReport& report);

private:
    struct PassInputs;

    template <class T>
    void set(T& field, T value, ModelChange change);
    void tell(ModelChanges changes);

    std::shared_ptr<Watcher> liveEngine(const Saved& saved) const;
    std::vector<SideSignal> connectionSignals() const;
    void startWatching();
    void runPass(bool force, std::optional<DateInterval> slept, std::function<void()> done);
    void finishPass(const std::shared_ptr<Watcher>& engine, std::optional<TickReport> report,
                    const std::optional<DateInterval>& slept, std::function<void()> done);
    // Items that no notification server took reached nobody: `engine` forgets it handed them out, so that a
    // later pass hands them out again. `then` runs once it has (at once when there are none).
    void forgetUnshown(const std::shared_ptr<Watcher>& engine, std::vector<std::string> itemIDs,
                       std::function<void()> then);
    // The end of a pass once its notifications went out: the save it calls for, the forced pass held back,
    // and the signals. `shown` counts the notifications a server took.
    void endPass(const TickReport& report, std::size_t shown, const std::function<void()>& done);
    void save();
    void noteKeptPromises();
    void holdWatchWhileHidden();

    // The changes of this turn, told on the next.
    ChangeBatch changes_{this, [this](ModelChanges changes) { tell(changes); }};

    // Where the user is.
    Navigation navigation_{[this] { changes_.note(ModelChange::navigation); }};

    // Constant parts.
    const Options options_;
    const WakeTiming timing_;
    const Calendar calendar_;
    const std::function<std::shared_ptr<HTTPClient>()> liveClient_;
    const std::shared_ptr<CertificateReading> certificates_;
    const std::shared_ptr<const OnDeviceModel> onDevice_;
    const std::chrono::milliseconds passEvery_;
    std::unique_ptr<Defaults> defaults_;
    std::shared_ptr<StoreSlot> store_;
    CatalogueUpdate catalogueUpdate_;
    std::unique_ptr<CodeIndex> code_;

    // What the screens read.
    std::shared_ptr<const Catalogue> catalogue_;
    std::vector<WatchedApp> apps_;
    std::optional<Overview> view_;
    std::optional<Date> lastTick_;
    bool isDemo_ = false;
    std::vector<SideSignal> demoObservations_;
    std::vector<SideSignal> observations_;
    std::map<std::string, std::string> summaries_;
    bool checkingCatalogue_ = false;
    std::optional<Date> demoNow_;

    // Kept for the model's own work.
    std::shared_ptr<Watcher> watcher_;
    PassGate gate_;
    Date lastSave_{};
    BackgroundHold hold_;
    bool windowsShown_ = false;
    // Given back after loading, after every refresh and after every save.
    FreedMemory freed_;
    bool started_ = false;

    // The executor is destroyed before the parts its jobs use (the code index, the engines) and after every
    // part that hands it jobs.
    std::unique_ptr<EngineExecutor> executor_;
    std::unique_ptr<SaveChain> saves_;
    std::unique_ptr<Notifier> notifier_;
    std::unique_ptr<Connections> connections_;
    std::function<std::unique_ptr<SleepWatch>()> makeSleepWatch_;
    std::unique_ptr<SleepWatch> sleepWatch_;
    std::unique_ptr<SleepTracker> sleep_;
    QTimer* timer_ = nullptr;
};

}  // namespace quillmere
