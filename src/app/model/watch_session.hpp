#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <QObject>
#include <QTimer>

#include "app/model/app_model_setup.hpp"
#include "app/model/model_changes.hpp"
#include "app/model/navigation.hpp"
#include "app/model/notice_poster.hpp"
#include "app/model/pass_gate.hpp"
#include "app/model/save_chain.hpp"
#include "app/model/sleep_tracker.hpp"
#include "app/model/state_writer.hpp"
#include "app/model/store_slot.hpp"
#include "app/platform/connections/connections.hpp"
#include "app/platform/defaults.hpp"
#include "app/platform/desktop/background_hold.hpp"
#include "app/platform/desktop/freed_memory.hpp"
#include "app/platform/engine_executor.hpp"
#include "app/platform/notifier.hpp"
#include "app/platform/repos/code_index.hpp"
#include "app/platform/repos/folder_bookmark.hpp"
#include "core/model/catalogue/catalogue.hpp"
#include "core/model/date.hpp"
#include "core/model/date_interval.hpp"
#include "core/model/stack/side_signal.hpp"
#include "core/watch/engine/tick_report.hpp"
#include "core/watch/items/attention_item.hpp"
#include "core/watch/engine/watcher.hpp"
#include "core/watch/state/watched_app.hpp"

namespace quillmere {

// What a pass needs of the readings above the session: to rebuild them from the engine (`done` runs once they
// are set or were dropped), to hear that a pass ran at a moment, when the overview says the network went away,
// and what needs the user now; and, as soon as the user's saved state is taken up (at start, and on leaving sample
// data), to show what it holds before the first refresh ends. Unset hooks do nothing.
struct PassReadings {
    std::function<void(std::function<void()> done)> refresh;
    std::function<void()> stateTaken;
    std::function<void(Date)> passRan;
    std::function<std::optional<Date>()> offlineSince;
    std::function<std::vector<AttentionItem>()> needs;
};

// The watching itself: the watched apps, the engine and its executor, the saved-state file and its saves, the
// catalogue and its daily check, the connections, the notifier, the repeating pass with its gate, the sleeps and
// wakes, the background hold, and the swap to the sample data set and back. It moves the user between screens
// only through `Navigation` and tells what changed through `changed`.
class WatchSession : public QObject {
    Q_OBJECT

public:
    // Builds in order: settings, catalogue, engine, bookmarks, connections, notifier, and begins reading the saved
    // state on the executor. Nothing runs until `start()`.
    WatchSession(AppModelSetup setup, Navigation& navigation, std::function<void(ModelChanges)> changed,
                 QObject* parent = nullptr);
    ~WatchSession() override;

    void setReadings(PassReadings readings) { readings_ = std::move(readings); }

    const Options& options() const { return options_; }
    const WakeTiming& timing() const { return timing_; }
    // The user's calendar as last read.
    const Calendar& calendar() const { return calendar_; }
    // Reads the user's calendar again; each pass does, and each refresh of the readings.
    void readCalendar() { calendar_ = userCalendar_(); }
    const Catalogue& catalogue() const { return *catalogue_; }
    std::shared_ptr<const Catalogue> sharedCatalogue() const { return catalogue_; }
    // The watched apps in the user's order (the sample's apps while sample data is shown).
    const std::vector<WatchedApp>& apps() const { return apps_; }
    bool isDemo() const { return isDemo_; }
    const std::vector<SideSignal>& demoObservations() const { return demoObservations_; }
    // The sample's present moment while sample data is shown.
    std::optional<Date> demoNow() const { return demoNow_; }
    // The present moment the screens show: the sample's while it is shown, else the clock's.
    Date moment() const { return demoNow_.value_or(timing_.now()); }
    // The side signals the connections read, of every app.
    std::vector<SideSignal> connectionSignals() const;
    // A watch pass is running.
    bool reading() const { return gate_.running(); }
    bool checkingCatalogue() const { return checkingCatalogue_; }
    std::optional<Date> sleptAt() const;
    std::optional<DateInterval> pendingSleep() const;
    Date lastSave() const { return lastSave_; }
    // Why the saved state was not taken up when it was read: the refusal to save this run, or where an unreadable
    // file was moved aside; none when it was read (or there was none).
    std::optional<std::string> startNotice() const;
    // The repeating pass is set up.
    bool watching() const { return timer_ != nullptr; }
    const BackgroundHold& backgroundHold() const { return hold_; }
    std::shared_ptr<HTTPClient> readingClient() const { return liveClient_(); }
    std::shared_ptr<CertificateReading> certificates() const { return certificates_; }
    // The engine in use; replaced when sample data starts or ends.
    std::shared_ptr<Watcher> watcher() const { return watcher_; }

    Defaults& defaults() { return *defaults_; }
    CodeIndex& code() { return *code_; }
    Notifier& notifier() { return *notifier_; }
    // The user's own apps are watched and no notification server answers: nothing notified reaches them.
    bool notificationsMissing() const;
    Connections& connections() { return *connections_; }
    NoticePoster& noticePoster() { return *noticePoster_; }
    EngineExecutor& executor() { return *executor_; }
    // Heavy work ended: memory freed since is given back to the system.
    void workEnded() { freed_.workEnded(); }

    // The saved state has been read (and the connections loaded for its apps). Until then there are no apps, and
    // passes, saves, adds, removes, the catalogue check and the start wait for it.
    bool stateRead() const { return loaded_; }

    // Starts watching, once (when the saved state is still being read, as soon as it has been): the welcome screen, the first refresh, pass and catalogue check, the repeating
    // pass, the background hold, sleep and wake, the launch's banner and screen. With the launch option for
    // sample data it shows the sample instead and sets up no repeating pass.
    void start();
    // One watch pass with everything around it. A pass asked for while one runs is dropped, except that one
    // forced pass runs right after it. `done` runs on the main thread when this call's pass has ended, or at
    // once when it was dropped or had nothing to do.
    void tick(bool force, std::function<void()> done = {});
    // Asks for a newer catalogue edition, at most once a day and one check at a time.
    void checkCatalogue(std::function<void()> done = {});
    // Writes the apps and the engine's state, unless sample data is shown.
    void save();
    // A save's turn ended: a failure is shown in the banner, and a success takes the earlier failure down.
    void showSaveOutcome();
    // The run ends, as at quit: the pass in flight is stopped, the jobs under way are waited for and the last save
    // is written, each within the bound. Nothing is watched or saved after it. Going does it when nothing did
    // before; for an end of the process that lets nothing go (the display going away). Whether what the run holds
    // is on disk: false when the last save failed or did not end within the bound, which is then said on stderr
    // with what may be lost. A later call answers the same.
    bool endRun();

    std::string uniqueName(const std::string& proposal) const;
    // Watches a new app (leaving sample data first), with its repository folder when one was picked.
    // `saved` runs once a save that holds the app has reached the disk (when the connections also learn that its
    // typed keys are kept); never when the app is refused because nothing is saved this run, is removed first, or
    // no such save succeeds this run.
    void add(WatchedApp app, std::optional<FolderBookmark> bookmark,
             std::function<void(const WatchedApp&)> saved = {});
    // Why `add` would refuse an app now; none when it would take it.
    std::optional<std::string> addRefusal() const;
    void remove(const std::string& id);
    // Shows the sample data set, once the user's own apps and engine, while watched, were asked to be saved;
    // nothing is fetched or saved while it is shown.
    void startDemo();
    // Back to the user's own apps and state, read again from the saved-state file on the executor once the saves
    // under way have ended; until they are in, the state counts as not read.
    void leaveDemo();
    // Whether any of the application's windows is on screen. While none is, and apps are watched, the
    // background hold is held.
    void setWindowsShown(bool shown);
    // The computer goes to sleep, or woke from one, or what was read as the last sleep was caught up is read no
    // longer: a wake banner up now no longer holds.
    void dropWakeBanner();

Q_SIGNALS:
    // A watch pass ended (it ran; a dropped one does not count).
    void passEnded(const quillmere::TickReport& report);

private:
    struct PassInputs;

    // An engine over the state, the apps aside.
    std::shared_ptr<Watcher> liveEngine(Saved saved) const;
    // The user's own apps and their engine.
    struct OwnWork {
        std::vector<WatchedApp> apps;
        std::shared_ptr<Watcher> engine;
        // Added while the saved state was read back on leaving the sample: they join the apps read then, and
        // only a quit before it writes them with the rest.
        std::vector<WatchedApp> added;
    };
    // What the last save writes: the user's own apps and engine, also while the sample data stands in their place;
    // none when nothing of the user's is to be written (the saved state not read yet, a launch with sample data).
    std::optional<OwnWork> ownWork() const;
    // Writes `own` with its engine as it is now, after the save under way if any; whether the record reached the
    // disk by `until` (a failure is logged).
    bool saveLast(const OwnWork& own, std::chrono::steady_clock::time_point until);
    // Reads the saved-state file on the executor and hands what was read (nothing when reading threw) to `takeUp`.
    void readSavedState(void (WatchSession::*takeUp)(std::optional<Saved>));
    // The saved state as read; when reading it threw, nothing, and saving is refused for the run.
    Saved readOrRefused(std::optional<Saved> saved);
    // The saved state arrived (none when reading it threw): the apps, the engine and the connections take it up,
    // and the start and whatever waited for it run.
    void takeUpState(std::optional<Saved> saved);
    // A save's turn ended as `outcome`: the apps it held that waited for it are now on disk.
    void saveEnded(SaveChain::Outcome outcome);
    // The saved state read again on leaving sample data (none when reading it threw) replaces the sample.
    void takeUpStateAfterSample(std::optional<Saved> saved);
    // After a load: the saves go on with the line of saves the file was found in (state_line.hpp), the profile
    // keeps it for a start that finds no file, and what the key ledger noted before the line was known is taken
    // as noted at it.
    void goOnWithLine();
    void whenStateRead(std::function<void()> job);
    void begin();
    void refreshThen(std::function<void()> done);
    void startWatching();
    // A wake was noticed: the engine's reads end when the sleep began, and the readings are rebuilt.
    void sleptThrough(const DateInterval& slept);
    // The clock was set: the readings are rebuilt as of the moment it now reads.
    void clockSet();
    void runPass(bool force, std::optional<DateInterval> slept, std::function<void()> done);
    void finishPass(const std::shared_ptr<Watcher>& engine, std::optional<TickReport> report,
                    const std::optional<DateInterval>& slept, std::function<void()> done);
    // Items that no notification server took reached nobody: `engine` forgets it handed them out, so that a
    // later pass hands them out again. `then` runs once it has (at once when there are none).
    void forgetUnshown(const std::shared_ptr<Watcher>& engine, std::vector<std::string> itemIDs,
                       std::function<void()> then);
    // Items picked to notify that reached nobody: forgotten by the pass's engine (when given) and by the user's
    // own engine, whichever that is once their state is in, which is then saved; a later pass hands them out again.
    void handOutAgain(std::vector<std::string> itemIDs, const std::shared_ptr<Watcher>& passEngine);
    // Asks for a save of `own`'s apps and engine.
    void requestSave(const OwnWork& own);
    // Reads the user's saved state back, once the saves asked for have ended, in the sample's place.
    void readBackOwnState();
    // Reads the user's state back if the sample was left and nothing of theirs is still being changed.
    void readBackWhenFree();
    // The end of a pass once its notifications went out: the save it calls for, the forced pass held back, and
    // the signals. `shown` counts the notifications a server took.
    void endPass(const TickReport& report, std::size_t shown, const std::function<void()>& done);
    // Hears the notifier: a notification the server failed after it was posted is forgotten by the engine in use,
    // and the banner follows the server coming and going.
    void watchNotifier();
    void passLeft();
    void holdWatchWhileHidden();

    Navigation& navigation_;
    std::function<void(ModelChanges)> changed_;
    PassReadings readings_;

    const Options options_;
    const WakeTiming timing_;
    const std::function<Calendar()> userCalendar_;
    Calendar calendar_;
    const std::function<std::shared_ptr<HTTPClient>()> liveClient_;
    const std::shared_ptr<CertificateReading> certificates_;
    const std::chrono::milliseconds passEvery_;
    std::unique_ptr<Defaults> defaults_;
    std::shared_ptr<StoreSlot> store_;
    CatalogueUpdate catalogueUpdate_;
    // Shared only with the jobs a quit gave up on (see the destructor).
    std::shared_ptr<CodeIndex> code_;

    std::shared_ptr<const Catalogue> catalogue_;
    std::vector<WatchedApp> apps_;
    bool isDemo_ = false;
    std::vector<SideSignal> demoObservations_;
    std::optional<Date> demoNow_;
    // The banner of the user's own apps, put aside while sample data is shown: it speaks of them, not of the sample.
    std::optional<Banner> bannerBeforeSample_;
    // The user's own apps and engine, put aside while sample data is shown: a quit meanwhile writes them, with
    // whatever the engine read after, whether or not the save asked for as the sample started has had its turn.
    // After a launch with sample data, they are the saved state as it was read.
    std::optional<OwnWork> ownBeforeSample_;
    bool checkingCatalogue_ = false;

    std::shared_ptr<Watcher> watcher_;
    PassGate gate_;
    Date lastSave_{};
    // When each save not yet ended was asked for, oldest first.
    std::deque<Date> savesAskedAt_;
    // Saves asked for and saves ended since the start; the saves end in the order they were asked for.
    std::uint64_t savesAsked_ = 0;
    std::uint64_t savesEnded_ = 0;
    // What waits for an added app to be on disk: the app, the number of the first save that holds it, and what
    // runs then (see `add`).
    struct AwaitingSave {
        std::string app;
        std::uint64_t save = 0;
        std::function<void(const WatchedApp&)> saved;
    };
    std::vector<AwaitingSave> awaitingSave_;
    // When what the file holds was last asked for: the last save that reached the disk, else the load.
    Date savedUpTo_{};
    // How long quitting waits for the jobs under way, and then for the last save, before it gives up on them.
    const std::chrono::milliseconds saveAtQuitBound_;
    // The file's writes: the last save at quit waits for a save under way instead of racing it, and a save that
    // ends late never puts an older state over it.
    std::shared_ptr<StateWriter> writer_;
    BackgroundHold hold_;
    bool windowsShown_ = false;
    // Given back after loading, after every refresh and after every save.
    FreedMemory freed_;
    // The failed save the banner was last told of; none once a save succeeded.
    std::optional<std::string> shownSaveFailure_;
    // What needed the user when the last sleep was caught up, while the wake banner says so.
    std::optional<std::set<std::string>> needsWhenCaughtUp_;
    // What needed the user as the last pass ended; and as the last pass before the sleep not caught up yet ended,
    // until it is caught up: what needs the user beyond it then is new.
    std::optional<std::set<std::string>> needsAtPass_;
    std::optional<std::set<std::string>> needsBeforeSleep_;
    bool started_ = false;
    bool loaded_ = false;
    bool runEnded_ = false;
    // The end of the run said what may be lost.
    bool lostAtEnd_ = false;
    // Asked for while the saved state was being read; run in order once it is.
    std::vector<std::function<void()>> waitingForState_;
    // When an app was first added, while the saved state was being read, that nothing of the user's held to write
    // at a quit; none once the state is in.
    std::optional<Date> addedUnheldAt_;
    // The sample was left: the file is read back once no pass of the user's own engine runs and nothing is
    // being handed out again (see `readBackWhenFree`).
    bool readBackWaits_ = false;
    // Hand-outs again (`handOutAgain`) whose forgetting and save are under way.
    int handingOut_ = 0;

    // The executor is destroyed before the parts its jobs use (the code index, the engines) and after every
    // part that hands it jobs.
    std::unique_ptr<EngineExecutor> executor_;
    std::unique_ptr<SaveChain> saves_;
    std::unique_ptr<Notifier> notifier_;
    std::unique_ptr<Connections> connections_;
    std::unique_ptr<NoticePoster> noticePoster_;
    std::function<std::unique_ptr<SleepWatch>()> makeSleepWatch_;
    std::unique_ptr<SleepWatch> sleepWatch_;
    std::unique_ptr<SleepTracker> sleep_;
    QTimer* timer_ = nullptr;
};

}  // namespace quillmere
