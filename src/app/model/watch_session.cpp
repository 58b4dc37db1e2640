#include "app/model/watch_session.hpp"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <exception>
#include <future>
#include <iterator>
#include <mutex>
#include <set>
#include <thread>
#include <utility>

#include <QDateTime>

#include "app/model/banner_rules.hpp"
#include "app/model/engine_jobs.hpp"
#include "app/model/refresh_inputs.hpp"
#include "app/model/state_line.hpp"
#include "app/model/unique_name.hpp"
#include "app/model/watch_hold.hpp"
#include "app/platform/logging.hpp"
#include "app/platform/work_let_go.hpp"
#include "core/fetch/http/offline_client.hpp"
#include "core/watch/engine/read_marks.hpp"
#include "core/watch/lines/lines.hpp"
#include "core/watch/sample/demo.hpp"

namespace quillmere {
namespace {

constexpr int historyDays = 90;

// The line a quit that could not finish saving leaves on stderr; `savedUpTo` is when what the file holds was
// last asked for.
std::string quitUnsavedLine(Date savedUpTo) {
    return "Quillmere couldn't finish saving before quitting; changes since " + clockText(savedUpTo) +
           " may be lost.";
}

}  // namespace

// What one pass is given, taken on the main thread when it starts.
struct WatchSession::PassInputs {
    std::vector<WatchedApp> apps;
    Date now{};
    std::optional<DateInterval> slept;
    bool force = false;
    bool quiet = false;
    std::vector<SideSignal> extraObservations;
    double statusFloor = 0;
    double releasesFloor = 0;
};

WatchSession::WatchSession(AppModelSetup setup, Navigation& navigation, std::function<void(ModelChanges)> changed,
                           QObject* parent)
    : QObject(parent),
      navigation_(navigation),
      changed_(std::move(changed)),
      options_(std::move(setup.options)),
      timing_(std::move(setup.timing)),
      userCalendar_(std::move(setup.calendar)), calendar_(userCalendar_()),
      liveClient_(std::move(setup.liveClient)),
      certificates_(std::move(setup.certificates)),
      passEvery_(setup.passEvery),
      defaults_(setup.settingsFile.isEmpty() ? std::make_unique<Defaults>()
                                             : std::make_unique<Defaults>(setup.settingsFile)),
      store_(setup.store ? std::move(setup.store) : std::make_shared<StoreSlot>(setup.stateFile)),
      saveAtQuitBound_(setup.saveAtQuitBound),
      writer_(std::make_shared<StateWriter>(store_)),
      makeSleepWatch_(std::move(setup.sleepWatch)) {
    catalogueUpdate_.verifier = setup.verifier;
    catalogueUpdate_.store = CatalogueStore{setup.stateFile ? setup.stateFile->parent_path() : std::filesystem::path()};
    catalogueUpdate_.appVersion = setup.version;
    catalogue_ = std::make_shared<const Catalogue>(catalogueUpdate_.current());

    executor_ = std::make_unique<EngineExecutor>();
    // Until the saved state is read, an engine with nothing in it: no pass, save or catalogue check uses it.
    watcher_ = liveEngine(Saved{});

    code_ = std::make_shared<CodeIndex>(defaults_->fileName(), [clock = timing_.now] { return clock(); });
    code_->load();

    // The banner tells of a failed write until a later save succeeds (see showSaveOutcome).
    saves_ = std::make_unique<SaveChain>(
        *executor_, [writer = writer_](const SaveChain::Record& record) { writer->write(record); });
    notifier_ = std::make_unique<Notifier>(setup.notificationBus);
    watchNotifier();
    connections_ = std::make_unique<Connections>(setup.secrets, liveClient_(), *executor_);
    // The keyring is the login's, shared with every other profile: this profile keeps its own account of what it
    // did there, under its state file's name.
    if (setup.stateFile) {
        const std::string profile = setup.stateFile->string();
        connections_->useLedger(
            defaults_->keyLedger(profile),
            [defaults = defaults_.get(), profile](const KeyLedger& ledger) { defaults->setKeyLedger(profile, ledger); },
            [store = store_] { return store->mark(); });
    }
    noticePoster_ = std::make_unique<NoticePoster>(
        *defaults_, *executor_,
        [secrets = setup.secrets](const std::string& app) { return storedStatuspage(*secrets, app); },
        setup.statuspageAPIBase);
    connect(connections_.get(), &Connections::changed, this, [this] { changed_(ModelChange::overview); });
    connect(saves_.get(), &SaveChain::finished, this, &WatchSession::saveEnded);
    // The file may be slow to read (a network folder, a disk waking up): the window does not wait for it.
    readSavedState(&WatchSession::takeUpState);
}

void WatchSession::saveEnded(SaveChain::Outcome outcome) {
    const Date askedAt = savesAskedAt_.front();
    savesAskedAt_.pop_front();
    const std::uint64_t ended = ++savesEnded_;
    const bool onDisk = outcome == SaveChain::Outcome::written && !store_->saveFailure();
    if (onDisk) savedUpTo_ = askedAt;
    if (outcome == SaveChain::Outcome::failed) {
        store_->noteFailure("The saved state could not be written (the save stopped with an error).");
    }
    if (outcome != SaveChain::Outcome::skipped) showSaveOutcome();
    // With sample data shown the apps are the sample's: what waits, waits for the user's own apps to be back.
    if (onDisk && !isDemo_) {
        // Every save asked for since an app was added holds it, unless it was removed meanwhile.
        const auto later = std::stable_partition(awaitingSave_.begin(), awaitingSave_.end(),
                                                 [ended](const AwaitingSave& waiting) { return waiting.save > ended; });
        std::vector<AwaitingSave> due(std::make_move_iterator(later), std::make_move_iterator(awaitingSave_.end()));
        awaitingSave_.erase(later, awaitingSave_.end());
        for (AwaitingSave& waiting : due) {
            const auto app = std::find_if(apps_.begin(), apps_.end(),
                                          [&](const WatchedApp& watched) { return watched.id == waiting.app; });
            if (app != apps_.end()) waiting.saved(*app);
        }
    } else if (!awaitingSave_.empty()) {
        qCInfo(quillmereModel) << "Apps added wait until a save holding them succeeds";
    }
    freed_.workEnded();
}

void WatchSession::readSavedState(void (WatchSession::*takeUp)(std::optional<Saved>)) {
    // The record comes back behind a pointer: a result handed to the main thread is copied on its way, and the
    // record is most of what the file held.
    executor_->run(this, guarded([store = store_, now = timing_.now()] {
                       return std::make_shared<Saved>(store->load(now));
                   }),
                   [this, takeUp](std::optional<std::shared_ptr<Saved>> saved) {
                       (this->*takeUp)(saved ? std::optional<Saved>(std::move(**saved)) : std::nullopt);
                   });
}

Saved WatchSession::readOrRefused(std::optional<Saved> saved) {
    if (saved) return std::move(*saved);
    // Reading failed outright (out of memory): the file may hold the user's apps, so it is not written over.
    store_->refuse("The saved state could not be read, so nothing is saved this run.");
    return Saved{};
}

void WatchSession::takeUpState(std::optional<Saved> read) {
    Saved saved = readOrRefused(std::move(read));
    apps_ = std::move(saved.apps);
    // The decoded state is moved into the engine, not copied: it is most of what the file held.
    watcher_ = liveEngine(std::move(saved));
    savedUpTo_ = timing_.now();
    goOnWithLine();
    loaded_ = true;
    connections_->load(apps_);
    // What this profile noted of its keys is settled against the file only when it was read whole: a state that
    // was not read says nothing of the apps.
    if (store_->readWhole()) connections_->reviewKeys(apps_, store_->fileMark());
    changed_(ModelChange::apps | ModelChange::overview);
    freed_.workEnded();
    if (readings_.stateTaken) readings_.stateTaken();
    if (started_) begin();
    // What was asked for meanwhile, in order, now that it acts on the user's own apps.
    addedUnheldAt_.reset();
    for (auto& waiting : std::exchange(waitingForState_, {})) waiting();
}

void WatchSession::goOnWithLine() {
    const auto& file = store_->file();
    const auto found = store_->found();
    if (!file || !found) return;
    const std::string profile = file->string();
    const std::optional<std::string> before = defaults_->stateLine(profile);
    const StateMark mark = lineToGoOn(*found, store_->fileMark(), before, connections_->ledger(), newLineId());
    store_->goOnFrom(mark);
    if (before != mark.line) defaults_->setStateLine(profile, mark.line);
    connections_->markLedger();
}

WatchSession::~WatchSession() {
    // A pass in flight stops its transfers and returns within seconds, keeping what it has read so far.
    if (watcher_) watcher_->stop();
    sleep_.reset();
    noticePoster_.reset();
    connections_.reset();
    notifier_.reset();
    endRun();
    saves_.reset();
    executor_.reset();
}

bool WatchSession::endRun() {
    if (runEnded_) return !lostAtEnd_;
    runEnded_ = true;
    const std::optional<OwnWork> own = ownWork();
    // A pass in flight stops its transfers: the shown engine's, and the user's own put aside behind the sample.
    if (watcher_) watcher_->stop();
    if (own && own->engine != watcher_) own->engine->stop();
    // Saves not begun yet are covered by the last save below, which writes everything as it now is; with the
    // run ended none begins.
    const bool saving = !saves_->settled();
    // Quitting waits for the jobs under way (the save being written among them), then for the last save, each
    // within the bound: a disk that does not answer must not keep the process alive.
    // Jobs given up on may still be searching the code index.
    const bool finished = executor_->finish(saveAtQuitBound_, code_);
    // The last save is written whatever a job still running is doing (a layout, a search), after the save under
    // way if there is one. A pass given up on is stopped and its engine is read as it now is.
    const bool lastSave = started_ && own;
    const bool lastSaved = lastSave && saveLast(*own, std::chrono::steady_clock::now() + saveAtQuitBound_);
    // With saving refused this run nothing was to reach the disk, and the window said so from the start.
    const bool refused = store_->refusal().has_value();
    // Apps added before the saved state was read, which nothing of the user's held yet, are not in that save.
    const bool addsUnheld = !loaded_ && addedUnheldAt_.has_value();
    if (addsUnheld) qCWarning(quillmereModel) << "Apps added before the saved state was read were not saved at quit";
    lostAtEnd_ = !refused && (addsUnheld || (lastSave ? !lastSaved : !finished && saving));
    if (lostAtEnd_) {
        const Date since = addsUnheld && !lastSave ? *addedUnheldAt_ : savedUpTo_;
        std::fputs((quitUnsavedLine(since) + "\n").c_str(), stderr);
    }
    return !lostAtEnd_;
}

std::optional<WatchSession::OwnWork> WatchSession::ownWork() const {
    // While the sample data shows, and while the file is read again on leaving it, the user's own are put aside.
    if (isDemo_) return ownBeforeSample_;
    if (!loaded_) return std::nullopt;
    return OwnWork{apps_, watcher_, {}};
}

bool WatchSession::saveLast(const OwnWork& own, std::chrono::steady_clock::time_point until) {
    // On a thread of its own: the executor may have given up on jobs that still hold all of its threads, and a
    // disk that does not answer must not keep the process alive.
    auto written = std::make_shared<std::promise<bool>>();
    auto outcome = written->get_future();
    // Until it has ended (and let go of the engine), the save counts as work let go of: should the wait below give
    // up on it, the process must not end the usual way under it.
    std::vector<WatchedApp> apps = own.apps;
    apps.insert(apps.end(), own.added.begin(), own.added.end());
    std::thread([writer = writer_, engine = own.engine, apps = std::move(apps), written, until,
                 held = WorkLetGo::Hold()]() mutable {
        // Whether the record reached the disk. A write the store failed, a record that could not be made and a
        // write under way past the bound all leave the file as it was, and the quit says what may be lost.
        bool landed = false;
        try {
            landed = writer->writeLast([&] { return savedRecord(apps, *engine); }, until);
        } catch (const std::exception& error) {
            qCWarning(quillmereModel) << "The saved state was not written at quit:" << error.what();
        }
        engine.reset();
        writer.reset();
        held.release();
        written->set_value(landed);
    }).detach();
    return outcome.wait_until(until) == std::future_status::ready && outcome.get();
}

std::shared_ptr<Watcher> WatchSession::liveEngine(Saved saved) const {
    // Nothing is read now until a pass has run; a short stop is then a gap like any between two passes.
    ReadMarks::stopped(saved.watch);
    return std::make_shared<Watcher>(catalogue_, liveClient_(), certificates_, calendar_, timing_.now,
                                     std::move(saved.watch), std::move(saved.sources), std::move(saved.bytesByDay),
                                     historyDays);
}

std::vector<SideSignal> WatchSession::connectionSignals() const {
    std::vector<SideSignal> signals;
    for (const auto& [app, appSignals] : connections_->state().signals) {
        signals.insert(signals.end(), appSignals.begin(), appSignals.end());
    }
    return signals;
}

std::optional<Date> WatchSession::sleptAt() const { return sleep_ ? sleep_->sleptAt() : std::nullopt; }
std::optional<DateInterval> WatchSession::pendingSleep() const {
    return sleep_ ? sleep_->pendingSleep() : std::nullopt;
}

void WatchSession::refreshThen(std::function<void()> done) {
    if (readings_.refresh) return readings_.refresh(std::move(done));
    call(done);
}

// --- Start, the repeating pass and the background hold.

void WatchSession::start() {
    if (started_) return;
    started_ = true;
    if (loaded_) begin();
}

// The start itself, once the saved state has been read.
void WatchSession::begin() {
    if (options_.demo) {
        startDemo();
    } else {
        navigation_.setShowWelcome(apps_.empty() || options_.welcome);
        startWatching();
    }
    if (options_.welcome) navigation_.setShowWelcome(true);
    if (!isDemo_ && !apps_.empty() && !defaults_->askedBackground()) navigation_.setAskBackground(true);

    if (makeSleepWatch_) sleepWatch_ = makeSleepWatch_();
    if (sleepWatch_) {
        sleep_ = std::make_unique<SleepTracker>(
            *sleepWatch_, [this](std::function<void()> done) { tick(false, std::move(done)); }, timing_,
            [this](const DateInterval& slept) { sleptThrough(slept); });
        connect(sleepWatch_.get(), &SleepWatch::clockSet, this, &WatchSession::clockSet);
        connect(sleepWatch_.get(), &SleepWatch::willSleep, this, &WatchSession::dropWakeBanner);
    }
    // Without apps the welcome screen says why the saved state was not taken up; with some, the banner does.
    if (const auto notice = startNotice(); notice && !isDemo_ && !apps_.empty()) {
        navigation_.setBanner(Banner{Banner::Kind::info, *notice});
    }
    if (auto launchBanner = launchStateBanner(options_.state)) navigation_.setBanner(*launchBanner);
    navigation_.selectAtFirstOverview(options_.select);
}

// The live part of starting: the first refresh, pass and catalogue check, the repeating pass and the background
// hold. Also run when the user's own apps are shown after a launch with sample data, which set none of it up.
void WatchSession::startWatching() {
    if (timer_ != nullptr) return;
    // The readings' continuations run only while the readings live, and the owner destroys them before this.
    later(this, [this] { refreshThen([this] { tick(false); }); });
    later(this, [this] { checkCatalogue(); });

    timer_ = new QTimer(this);
    timer_->setTimerType(Qt::CoarseTimer);
    timer_->setInterval(passEvery_);
    connect(timer_, &QTimer::timeout, this, [this] { tick(false, [this] { checkCatalogue(); }); });
    timer_->start();

    holdWatchWhileHidden();
}

void WatchSession::setWindowsShown(bool shown) {
    windowsShown_ = shown;
    // Before watching starts there is nothing to hold.
    if (watching()) holdWatchWhileHidden();
}

void WatchSession::holdWatchWhileHidden() { quillmere::holdWatchWhileHidden(hold_, windowsShown_, !apps_.empty()); }

// --- The pass.

void WatchSession::dropWakeBanner() {
    if (navigation_.banner() && navigation_.banner()->kind == Banner::Kind::wake) navigation_.setBanner(std::nullopt);
    needsWhenCaughtUp_.reset();
}

void WatchSession::sleptThrough(const DateInterval& slept) {
    dropWakeBanner();
    if (!loaded_ || isDemo_ || runEnded_) return;
    // What needed the user as the last pass ended, unless an earlier sleep is not caught up yet: read again now,
    // an incident open then would be one open when last read, no longer needing the user.
    if (!needsBeforeSleep_) needsBeforeSleep_ = needsAtPass_;
    // The screens are rebuilt as soon as the engine knows: until the pass after the wake ends they would otherwise
    // speak for the time asleep as if it had been read.
    executor_->run(
        this, guarded([engine = watcher_, slept] {
            engine->noteSleep(slept);
            return true;
        }),
        [this](std::optional<bool>) { refreshThen({}); });
}

void WatchSession::clockSet() {
    if (!loaded_ || runEnded_) return;
    // The screens were built for a moment the clock may now be before: set back, they would name reads after now.
    refreshThen({});
}

void WatchSession::tick(bool force, std::function<void()> done) {
    if (!loaded_) return call(done);  // the first pass follows the read
    if (isDemo_ || apps_.empty() || runEnded_) return call(done);
    if (!gate_.enter(force)) return call(done);
    runPass(force, pendingSleep(), std::move(done));
}

void WatchSession::runPass(bool force, std::optional<DateInterval> slept, std::function<void()> done) {
    readCalendar();
    auto inputs = std::make_shared<PassInputs>();
    inputs->apps = apps_;
    inputs->slept = slept;
    inputs->force = force;
    inputs->statusFloor = defaults_->statusEvery();
    inputs->releasesFloor = defaults_->releasesEvery();

    const auto engine = watcher_;
    // The day's byte count follows the user's zone: the connections read below already count in it.
    engine->setCalendar(calendar_);
    ConnectionEngine toEngine{
        [engine](std::int64_t bytes, Date at) { engine->addBytes(bytes, at); },
        [engine](const std::string& app, const ServiceRef& service, bool ok, std::optional<int> status, Date at,
                 std::int64_t milliseconds) { engine->recordServiceCheck(app, service, ok, status, at, milliseconds); },
    };
    // The connections are this session's own: their `done` never outlives it.
    connections_->read(apps_, *code_, std::move(toEngine), timing_.now(), [this, inputs, engine, done]() mutable {
        inputs->now = timing_.now();
        inputs->quiet =
            Notifier::inQuietHours(QDateTime::fromMSecsSinceEpoch(inputs->now.time_since_epoch().count()), *defaults_);
        inputs->extraObservations = connectionSignals();
        executor_->run(
            this,
            guarded([engine, inputs, calendar = calendar_] {
                engine->setFloors(inputs->statusFloor, inputs->releasesFloor);
                return engine->tick(inputs->apps, inputs->now, inputs->slept, inputs->force, inputs->quiet,
                                    inputs->extraObservations, calendar);
            }),
            [this, engine, slept = inputs->slept, done = std::move(done)](std::optional<TickReport> report) mutable {
                finishPass(engine, std::move(report), slept, std::move(done));
            });
    });
}

void WatchSession::finishPass(const std::shared_ptr<Watcher>& engine, std::optional<TickReport> report,
                              const std::optional<DateInterval>& slept, std::function<void()> done) {
    if (!report) {
        // The pass failed outright: nothing to show, but the next one may run.
        passLeft();
        return call(done);
    }
    if (engine != watcher_) {
        // Sample data started or ended while this pass ran: its engine is no longer the one shown, so it shows
        // and posts nothing. Whatever it picked to notify reached nobody and is handed out again.
        // What it read is the user's, when its engine is theirs put aside: written before leaving the sample
        // reads the file again (without the apps added meanwhile, which join once it is read).
        if (ownBeforeSample_ && engine == ownBeforeSample_->engine && !runEnded_) {
            requestSave(OwnWork{ownBeforeSample_->apps, engine, {}});
        }
        std::vector<std::string> picked;
        for (const AttentionItem& item : report->notify) picked.push_back(item.id);
        handOutAgain(std::move(picked), engine);
        passLeft();
        return call(done);
    }
    if (!isDemo_ && readings_.passRan) readings_.passRan(timing_.now());
    refreshThen([this, engine, report = std::move(*report), slept, done = std::move(done)]() mutable {
        if (report.sleepCaughtUp && sleep_) sleep_->caughtUp(slept);

        PassNews news;
        news.offline = report.offline;
        news.caughtUp = report.caughtUp;
        // The overview names when the machine was last online while it is offline; before any pass that read
        // something it names no time, and the banner says nothing was read yet.
        if (const auto since = readings_.offlineSince ? readings_.offlineSince() : std::nullopt)
            news.lastKnown = clockText(*since, timing_.now());
        news.saveRefusal = store_->refusal();
        news.saveFailure = store_->saveFailure();
        for (const auto& [key, sentence] : connections_->state().problems) news.problems.push_back(sentence);
        news.notificationsMissing = notificationsMissing();
        const std::vector<AttentionItem> needs = readings_.needs ? readings_.needs() : std::vector<AttentionItem>{};
        // Caught up, what the catch-up found that needs the user is said, notified or not.
        if (report.caughtUp && slept) {
            news.caughtUp = Lines::caughtUp(*slept, newAtCatchUp(report.notify, needs, needsBeforeSleep_),
                                            report.sleepCaughtUp);
        }
        if (report.sleepCaughtUp && !pendingSleep()) needsBeforeSleep_.reset();
        needsAtPass_.emplace();
        for (const AttentionItem& item : needs) needsAtPass_->insert(item.id);
        news.newSinceCaughtUp = needsWhenCaughtUp_ && std::any_of(needs.begin(), needs.end(), [&](const auto& item) {
                                    return !needsWhenCaughtUp_->contains(item.id);
                                });
        navigation_.setBanner(bannerAfterPass(navigation_.banner(), news));
        // The wake banner speaks of what the pass that caught up read: what needed the user then.
        if (news.caughtUp) {
            needsWhenCaughtUp_.emplace();
            for (const AttentionItem& item : needs) needsWhenCaughtUp_->insert(item.id);
        } else if (!navigation_.banner() || navigation_.banner()->kind != Banner::Kind::wake) {
            needsWhenCaughtUp_.reset();
        }

        const Delivery delivery = notifier_->post(report.notify);
        forgetUnshown(engine, delivery.notPosted,
                      [this, report = std::move(report), shown = delivery.posted.size(), done = std::move(done)] {
                          endPass(report, shown, done);
                      });
    });
}

void WatchSession::forgetUnshown(const std::shared_ptr<Watcher>& engine, std::vector<std::string> itemIDs,
                                 std::function<void()> then) {
    if (itemIDs.empty()) return then();
    executor_->run(this, guarded([engine, itemIDs = std::move(itemIDs)] {
                       engine->forgetNotified(itemIDs);
                       return true;
                   }),
                   [then = std::move(then)](std::optional<bool>) { then(); });
}

void WatchSession::handOutAgain(std::vector<std::string> itemIDs, const std::shared_ptr<Watcher>& passEngine) {
    if (itemIDs.empty()) return;
    // The user's own engine now: put aside behind the sample (also while the file is read back on leaving it),
    // or shown. The sample may have come and gone since the pass began, and the file read back hold the marks.
    const std::optional<OwnWork> own = ownWork();
    if (!own) {
        return whenStateRead([this, itemIDs = std::move(itemIDs)]() mutable {
            handOutAgain(std::move(itemIDs), nullptr);
        });
    }
    if (passEngine && passEngine != own->engine) forgetUnshown(passEngine, itemIDs, [] {});
    // Then written again, before leaving the sample reads the file back.
    ++handingOut_;
    forgetUnshown(own->engine, std::move(itemIDs), [this, apps = own->apps, engine = own->engine] {
        --handingOut_;
        const std::optional<OwnWork> still = ownWork();
        if (!runEnded_ && still && still->engine == engine) requestSave(OwnWork{apps, engine, {}});
        readBackWhenFree();
    });
}

void WatchSession::endPass(const TickReport& report, std::size_t shown, const std::function<void()>& done) {
    // Only what a notification server took changed the engine's record of notified items.
    if (saveDue(report.changed, shown, lastSave_, timing_.now())) save();
    passLeft();
    Q_EMIT passEnded(report);
    call(done);
}

void WatchSession::watchNotifier() {
    connect(notifier_.get(), &Notifier::notShown, this, [this](const std::string& itemId) {
        // Only the user's own apps are notified of: while the sample shows, their engine is put aside.
        handOutAgain({itemId}, nullptr);
    });
    connect(notifier_.get(), &Notifier::availabilityChanged, this, [this] {
        navigation_.setBanner(bannerAfterNotifier(navigation_.banner(), notificationsMissing()));
        // The tray item's tooltip says it too.
        changed_(ModelChange::navigation);
    });
}

bool WatchSession::notificationsMissing() const {
    return !isDemo_ && !apps_.empty() && notifier_->missing();
}

// The pass let go of the gate: the forced pass held back runs on the next turn.
void WatchSession::passLeft() {
    if (gate_.leave()) later(this, [this] { tick(true); });
    readBackWhenFree();
}

void WatchSession::readBackWhenFree() {
    if (!readBackWaits_ || gate_.running() || handingOut_ > 0) return;
    readBackWaits_ = false;
    readBackOwnState();
}

// --- Saving and the catalogue.

void WatchSession::save() {
    // Before the saved state is read there is nothing of the user's to write, and writing would lose the file.
    if (isDemo_ || !loaded_ || runEnded_) return;
    requestSave(OwnWork{apps_, watcher_, {}});
}

void WatchSession::requestSave(const OwnWork& own) {
    lastSave_ = timing_.now();
    savesAskedAt_.push_back(lastSave_);
    ++savesAsked_;
    saves_->request(own.apps, own.engine);
}

void WatchSession::whenStateRead(std::function<void()> job) { waitingForState_.push_back(std::move(job)); }

std::optional<std::string> WatchSession::startNotice() const {
    if (auto refusal = store_->refusal()) return refusal;
    if (const auto aside = store_->movedAside()) {
        return "The saved state could not be read, so Quillmere started afresh. The old file was kept as " +
               aside->string() + ".";
    }
    return std::nullopt;
}

void WatchSession::showSaveOutcome() {
    const auto failure = store_->saveFailure();
    if (!failure && !shownSaveFailure_) return;
    navigation_.setBanner(bannerAfterSave(navigation_.banner(), shownSaveFailure_, failure));
    shownSaveFailure_ = failure;
}

void WatchSession::checkCatalogue(std::function<void()> done) {
    if (!loaded_) return whenStateRead([this, done = std::move(done)]() mutable { checkCatalogue(std::move(done)); });
    if (isDemo_ || checkingCatalogue_) return call(done);
    checkingCatalogue_ = true;
    executor_->run(
        this,
        guarded([update = catalogueUpdate_, inUse = catalogue_, engine = watcher_, now = timing_.now()] {
            return update.check(*inUse, engine->fetcher(), now, false);
        }),
        [this, done = std::move(done)](std::optional<std::optional<Catalogue>> found) {
            if (found && *found) {
                catalogue_ = std::make_shared<const Catalogue>(std::move(**found));
                watcher_->adopt(catalogue_);
                save();
                changed_(ModelChange::overview);
            }
            checkingCatalogue_ = false;
            call(done);
        });
}

// --- Apps and sample data.

std::string WatchSession::uniqueName(const std::string& proposal) const {
    return quillmere::uniqueName(proposal, apps_);
}

std::optional<std::string> WatchSession::addRefusal() const { return store_->refusal(); }

void WatchSession::add(WatchedApp app, std::optional<FolderBookmark> bookmark,
                       std::function<void(const WatchedApp&)> saved) {
    // With sample data shown, the user's own apps are read back first.
    if (isDemo_) leaveDemo();
    if (!loaded_) {
        // While the user's own are put aside behind the sample, a quit before they are back writes the app with
        // them.
        if (ownBeforeSample_) {
            WatchedApp kept = app;
            std::vector<WatchedApp> named = ownBeforeSample_->apps;
            named.insert(named.end(), ownBeforeSample_->added.begin(), ownBeforeSample_->added.end());
            kept.name = quillmere::uniqueName(kept.name, named);
            ownBeforeSample_->added.push_back(std::move(kept));
            // Its folder too, which the app is written without otherwise.
            if (bookmark) code_->setBookmark(bookmark, app.id);
        } else if (!addedUnheldAt_) {
            // Nothing of the user's is in yet to write it with.
            addedUnheldAt_ = timing_.now();
        }
        // Kept until the saved apps are in, then added after them under a name none of them has.
        return whenStateRead([this, app = std::move(app), bookmark = std::move(bookmark),
                              saved = std::move(saved)]() mutable {
            app.name = uniqueName(app.name);
            add(std::move(app), std::move(bookmark), std::move(saved));
        });
    }
    // An app that could not be kept would be lost at quit without a word.
    if (const auto refusal = store_->refusal()) {
        qCWarning(quillmereModel) << "An app was not added because nothing is saved this run.";
        code_->setBookmark(std::nullopt, app.id);
        navigation_.setShowAddApp(false);
        navigation_.setBanner(Banner{Banner::Kind::info, app.name + " was not added. " + *refusal});
        return;
    }
    const std::string id = app.id;
    apps_.push_back(std::move(app));
    if (bookmark) code_->setBookmark(bookmark, id);
    // The save below is the first to hold the app; once it is on disk, so are the keys typed for it.
    awaitingSave_.push_back(AwaitingSave{id, savesAsked_ + 1, [this, saved = std::move(saved)](const WatchedApp& app) {
                                             connections_->appKept(app.id);
                                             if (saved) saved(app);
                                         }});
    navigation_.appAdded(id, !defaults_->askedBackground());
    notifier_->askOnce();
    changed_(ModelChange::apps);
    // The new app is kept at once: the pass below saves only when it read something or has news.
    save();
    later(this, [this] { tick(true); });
}

void WatchSession::remove(const std::string& id) {
    if (!loaded_) {
        if (ownBeforeSample_) {
            const auto same = [&id](const WatchedApp& app) { return app.id == id; };
            std::erase_if(ownBeforeSample_->apps, same);
            std::erase_if(ownBeforeSample_->added, same);
        }
        return whenStateRead([this, id] { remove(id); });
    }
    std::erase_if(apps_, [&id](const WatchedApp& app) { return app.id == id; });
    std::erase_if(awaitingSave_, [&id](const AwaitingSave& waiting) { return waiting.app == id; });
    code_->setBookmark(std::nullopt, id);
    connections_->forget(id);
    navigation_.appRemoved(id);
    changed_(ModelChange::apps);
    later(this, [this] { refreshThen([this] { save(); }); });
}

void WatchSession::startDemo() {
    if (!loaded_) return whenStateRead([this] { startDemo(); });
    SampleShown shown = sampleShown(Demo::snapshot(), options_.quiet);
    // What the user's own apps and engine hold now reaches the file before the sample takes their place: nothing
    // is saved while it shows (a removal's save asked for meanwhile writes nothing), and leaving it reads the
    // file again. That save may wait behind one under way: until the user's own are back, a quit writes them.
    // A launch with sample data has nothing new to write yet, but keeps the state it read for a quit to write
    // with what is added meanwhile.
    if (!isDemo_) {
        if (watching()) save();
        ownBeforeSample_ = OwnWork{apps_, watcher_, {}};
    }
    if (!isDemo_) bannerBeforeSample_ = navigation_.banner();
    navigation_.setBanner(std::nullopt);
    isDemo_ = true;
    navigation_.setShowWelcome(false);
    demoNow_ = shown.now;
    apps_ = std::move(shown.apps);
    demoObservations_ = std::move(shown.observations);
    watcher_ = std::make_shared<Watcher>(catalogue_, std::make_shared<OfflineClient>(), certificates_, calendar_,
                                         timing_.now, std::move(shown.state), SourceStates{}, BytesByDay{},
                                         historyDays);
    changed_(ModelChange::apps | ModelChange::overview);
    later(this, [this] { refreshThen({}); });
}

void WatchSession::leaveDemo() {
    // Sample data starts only once the state is read; a second ask while the file is read again does nothing.
    if (!loaded_ || !isDemo_) return;
    // The file is read again off the main thread, once the saves asked for before the sample have reached it;
    // meanwhile the window waits, and what is asked for waits too.
    loaded_ = false;
    changed_(ModelChange::apps);
    // A pass of the user's own engine begun before the sample still runs, or what reached nobody is being
    // handed out again: what they change is written first.
    readBackWaits_ = true;
    readBackWhenFree();
}

void WatchSession::readBackOwnState() {
    saves_->whenSettled([this] { readSavedState(&WatchSession::takeUpStateAfterSample); });
}

void WatchSession::takeUpStateAfterSample(std::optional<Saved> read) {
    Saved saved = readOrRefused(std::move(read));
    isDemo_ = false;
    ownBeforeSample_.reset();
    demoNow_.reset();
    demoObservations_.clear();
    apps_ = std::move(saved.apps);
    saves_->engineReplaced();
    watcher_ = liveEngine(std::move(saved));
    goOnWithLine();
    loaded_ = true;
    navigation_.appsReplaced(apps_.empty());
    navigation_.setBanner(std::exchange(bannerBeforeSample_, std::nullopt));
    changed_(ModelChange::apps | ModelChange::overview);
    if (readings_.stateTaken) readings_.stateTaken();
    later(this, [this] { refreshThen({}); });
    // A launch with sample data set up no repeating pass; without one the user's apps would never be watched.
    if (started_) startWatching();
    addedUnheldAt_.reset();
    for (auto& waiting : std::exchange(waitingForState_, {})) waiting();
}

}  // namespace quillmere
