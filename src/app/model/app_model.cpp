#include "app/model/app_model.hpp"

#include <algorithm>
#include <exception>
#include <utility>

#include <QDateTime>

#include "app/model/banner_rules.hpp"
#include "app/model/kept_promises.hpp"
#include "app/model/refresh_inputs.hpp"
#include "app/model/screen_named.hpp"
#include "app/model/screen_reads.hpp"
#include "app/model/unique_name.hpp"
#include "app/model/watch_hold.hpp"
#include "app/platform/application_id.hpp"
#include "app/platform/keyring/libsecret_store.hpp"
#include "app/platform/logging.hpp"
#include "app/platform/desktop/system_sleep_watch.hpp"
#include "app/platform/studio.hpp"
#include "core/fetch/domain/tls_certificate_reader.hpp"
#include "core/fetch/http/offline_client.hpp"
#include "core/fetch/http/url_session_client.hpp"
#include "core/watch/overview/strip.hpp"
#include "core/watch/sample/demo.hpp"

namespace quillmere {
namespace {

constexpr int historyDays = 90;
constexpr int reportDays = 30;

// Runs a job of the engine's, turning anything it throws into no result (and a line in the model's log), so
// that whatever waits for it always hears back.
template <class Job>
auto guarded(Job job) {
    return [job = std::move(job)]() mutable -> std::optional<std::invoke_result_t<Job&>> {
        try {
            return job();
        } catch (const std::exception& failure) {
            qCWarning(quillmereModel) << "A job of the engine failed:" << failure.what();
        } catch (...) {
            qCWarning(quillmereModel) << "A job of the engine failed";
        }
        return std::nullopt;
    };
}

void call(const std::function<void()>& done) {
    if (done) done();
}

// Runs `job` on the main thread once the current call has returned, while `context` lives.
void later(QObject* context, std::function<void()> job) {
    QMetaObject::invokeMethod(context, std::move(job), Qt::QueuedConnection);
}

}  // namespace

AppModelSetup AppModelSetup::system() {
    AppModelSetup setup;
    setup.options = Options::current();
    setup.stateFile = Store::defaultURL();
    setup.version = Studio::version();
    setup.liveClient = [] { return std::make_shared<URLSessionClient>(std::chrono::seconds(25)); };
    setup.certificates = std::make_shared<TLSCertificateReader>();
    setup.secrets = std::make_shared<LibsecretStore>(applicationId().toStdString());
    setup.sleepWatch = [] { return std::make_unique<SystemSleepWatch>(); };
    setup.calendar = Calendar::current();
    setup.onDevice = std::make_shared<UnavailableOnDeviceModel>();
    return setup;
}

// What one pass is given, taken on the main thread when it starts.
struct AppModel::PassInputs {
    std::vector<WatchedApp> apps;
    Date now{};
    std::optional<DateInterval> slept;
    bool force = false;
    bool quiet = false;
    std::vector<SideSignal> extraObservations;
    double statusFloor = 0;
    double releasesFloor = 0;
};

AppModel::AppModel(AppModelSetup setup, QObject* parent)
    : QObject(parent),
      options_(std::move(setup.options)),
      timing_(std::move(setup.timing)),
      calendar_(std::move(setup.calendar)),
      liveClient_(std::move(setup.liveClient)),
      certificates_(std::move(setup.certificates)),
      onDevice_(setup.onDevice ? std::move(setup.onDevice) : std::make_shared<UnavailableOnDeviceModel>()),
      passEvery_(setup.passEvery),
      defaults_(setup.settingsFile.isEmpty() ? std::make_unique<Defaults>()
                                             : std::make_unique<Defaults>(setup.settingsFile)),
      store_(std::make_shared<StoreSlot>(setup.stateFile)),
      makeSleepWatch_(std::move(setup.sleepWatch)) {
    const Saved saved = store_->load(timing_.now());
    apps_ = saved.apps;

    catalogueUpdate_.verifier = setup.verifier;
    catalogueUpdate_.store = CatalogueStore{setup.stateFile ? setup.stateFile->parent_path() : std::filesystem::path()};
    catalogueUpdate_.appVersion = setup.version;
    catalogue_ = std::make_shared<const Catalogue>(catalogueUpdate_.current());

    executor_ = std::make_unique<EngineExecutor>();
    watcher_ = liveEngine(saved);

    code_ = std::make_unique<CodeIndex>(defaults_->fileName(), [clock = timing_.now] { return clock(); });
    code_->load();

    saves_ = std::make_unique<SaveChain>(*executor_, [store = store_](const Saved& record) {
        // A failed write is not shown; the next save writes everything again.
        if (const auto failed = store->save(record)) {
            qCWarning(quillmereModel) << "The saved state was not written:" << QString::fromStdString(failed->message);
        }
    });
    notifier_ = std::make_unique<Notifier>(setup.notificationBus);
    connections_ = std::make_unique<Connections>(setup.secrets, liveClient_(), *executor_);
    connections_->load(apps_);
    connect(connections_.get(), &Connections::changed, this, [this] { changes_.note(ModelChange::overview); });
    connect(notifier_.get(), &Notifier::open, this, [this](const std::string& itemId) { openNotification(itemId); });
    connect(saves_.get(), &SaveChain::finished, this, [this] { freed_.workEnded(); });
    freed_.workEnded();
}

AppModel::~AppModel() {
    // The executor waits for the jobs that use the engines and the code index; no continuation runs after it.
    sleep_.reset();
    connections_.reset();
    notifier_.reset();
    saves_.reset();
    executor_.reset();
}

std::shared_ptr<Watcher> AppModel::liveEngine(const Saved& saved) const {
    return std::make_shared<Watcher>(catalogue_, liveClient_(), certificates_, calendar_, timing_.now, saved.watch,
                                     saved.sources, saved.bytesByDay, historyDays);
}

template <class T>
void AppModel::set(T& field, T value, ModelChange change) {
    if (field == value) return;
    field = std::move(value);
    changes_.note(change);
}

void AppModel::tell(ModelChanges changes) {
    if (changes.testFlag(ModelChange::navigation)) Q_EMIT navigationChanged();
    if (changes.testFlag(ModelChange::apps)) Q_EMIT appsChanged();
    if (changes.testFlag(ModelChange::overview)) Q_EMIT overviewChanged();
    if (changes.testFlag(ModelChange::busy)) Q_EMIT busyChanged();
}

// --- Setters of the screens.

void AppModel::setScreen(Screen screen) { navigation_.setScreen(std::move(screen)); }
void AppModel::setShowAddApp(bool show) { navigation_.setShowAddApp(show); }
void AppModel::setAskBackground(bool ask) { navigation_.setAskBackground(ask); }
void AppModel::setShowWelcome(bool show) { navigation_.setShowWelcome(show); }
void AppModel::setRange(int days) { navigation_.setRange(days); }
void AppModel::setRatingPending(bool pending) { navigation_.setRatingPending(pending); }
void AppModel::setBanner(std::optional<Banner> banner) { navigation_.setBanner(std::move(banner)); }

std::optional<Date> AppModel::sleptAt() const { return sleep_ ? sleep_->sleptAt() : std::nullopt; }
std::optional<DateInterval> AppModel::pendingSleep() const {
    return sleep_ ? sleep_->pendingSleep() : std::nullopt;
}

// --- Reads of the overview.

std::optional<WatchedApp> AppModel::app(const std::string& id) const { return ScreenReads::appWithId(apps_, id); }
std::optional<WatchedApp> AppModel::appNamed(const std::string& name) const {
    return ScreenReads::appNamed(apps_, name);
}
std::vector<AttentionItem> AppModel::needs() const { return ScreenReads::needs(view_); }
std::vector<ChangeGroup> AppModel::groups() const { return ScreenReads::groups(view_, apps_); }
int AppModel::servicesWatched() const { return ScreenReads::servicesWatched(view_, apps_); }

std::vector<StripDay> AppModel::strip(const WatchedApp& app, std::optional<int> days) const {
    static const std::vector<IncidentAssessment> none;
    return Strip::days(app.name, view_ ? view_->incidents : none, *catalogue_, days.value_or(navigation_.range()),
                       demoNow_.value_or(timing_.now()), calendar_);
}

std::vector<IncidentAssessment> AppModel::incidentsFor(const WatchedApp& app) const {
    return ScreenReads::incidentsFor(view_, app);
}
std::optional<IncidentAssessment> AppModel::incident(const std::string& appName,
                                                     const std::string& incidentId) const {
    return ScreenReads::incident(view_, appName, incidentId);
}
std::string AppModel::note(const WatchedApp& app) const { return ScreenReads::cardNote(app, needs(), groups()); }

std::optional<std::string> AppModel::summary(const ChangeGroup& group) const {
    const auto found = summaries_.find(group.id);
    if (found == summaries_.end()) return std::nullopt;
    return found->second;
}

std::vector<SideSignal> AppModel::connectionSignals() const {
    std::vector<SideSignal> signals;
    for (const auto& [app, appSignals] : connections_->state().signals) {
        signals.insert(signals.end(), appSignals.begin(), appSignals.end());
    }
    return signals;
}

void AppModel::reportView(std::function<void(Overview)> done) {
    std::vector<SideSignal> extra = demoObservations_;
    const auto fromConnections = connectionSignals();
    extra.insert(extra.end(), fromConnections.begin(), fromConnections.end());
    executor_->run(
        this,
        guarded([engine = watcher_, apps = apps_, extra = std::move(extra), moment = demoNow_.value_or(timing_.now()),
                 calendar = calendar_, search = codeSearchFor(isDemo_, *code_)] {
            return engine->overview(apps, extra, moment, reportDays, calendar, search);
        }),
        [done = std::move(done)](std::optional<Overview> overview) {
            if (done) done(overview ? std::move(*overview) : Overview{});
        });
}

// --- Start, the repeating pass and the background hold.

void AppModel::start() {
    if (started_) return;
    started_ = true;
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
            *sleepWatch_, [this](std::function<void()> done) { tick(false, std::move(done)); }, timing_);
    }
    if (auto launchBanner = launchStateBanner(options_.state)) navigation_.setBanner(*launchBanner);
    navigation_.selectAtFirstOverview(options_.select);
}

// The live part of starting: the first refresh, pass and catalogue check, the repeating pass and the background
// hold. Also run when the user's own apps are shown after a launch with sample data, which set none of it up.
void AppModel::startWatching() {
    if (timer_ != nullptr) return;
    QPointer<AppModel> self(this);
    later(this, [self] {
        if (self) self->refresh([self] {
            if (self) self->tick(false);
        });
    });
    later(this, [self] {
        if (self) self->checkCatalogue();
    });

    timer_ = new QTimer(this);
    timer_->setTimerType(Qt::CoarseTimer);
    timer_->setInterval(passEvery_);
    connect(timer_, &QTimer::timeout, this, [self] {
        if (self) self->tick(false, [self] {
            if (self) self->checkCatalogue();
        });
    });
    timer_->start();

    holdWatchWhileHidden();
}

void AppModel::setWindowsShown(bool shown) {
    windowsShown_ = shown;
    // Before watching starts there is nothing to hold.
    if (watching()) holdWatchWhileHidden();
}

void AppModel::holdWatchWhileHidden() { quillmere::holdWatchWhileHidden(hold_, windowsShown_, !apps_.empty()); }

// --- The pass.

void AppModel::tick(bool force, std::function<void()> done) {
    if (isDemo_ || apps_.empty()) return call(done);
    if (!gate_.enter(force)) return call(done);
    changes_.note(ModelChange::busy);
    runPass(force, pendingSleep(), std::move(done));
}

void AppModel::runPass(bool force, std::optional<DateInterval> slept, std::function<void()> done) {
    auto inputs = std::make_shared<PassInputs>();
    inputs->apps = apps_;
    inputs->slept = slept;
    inputs->force = force;
    inputs->statusFloor = defaults_->statusEvery();
    inputs->releasesFloor = defaults_->releasesEvery();

    const auto engine = watcher_;
    ConnectionEngine toEngine{
        [engine](std::int64_t bytes, Date at) { engine->addBytes(bytes, at); },
        [engine](const std::string& app, const ServiceRef& service, bool ok, std::optional<int> status, Date at,
                 std::int64_t milliseconds) { engine->recordServiceCheck(app, service, ok, status, at, milliseconds); },
    };
    QPointer<AppModel> self(this);
    connections_->read(apps_, *code_, std::move(toEngine), timing_.now(), [self, inputs, engine, done]() mutable {
        if (!self) return;
        inputs->now = self->timing_.now();
        inputs->quiet = Notifier::inQuietHours(
            QDateTime::fromMSecsSinceEpoch(inputs->now.time_since_epoch().count()), *self->defaults_);
        inputs->extraObservations = self->connectionSignals();
        self->executor_->run(
            self,
            guarded([engine, inputs, calendar = self->calendar_] {
                engine->setFloors(inputs->statusFloor, inputs->releasesFloor);
                return engine->tick(inputs->apps, inputs->now, inputs->slept, inputs->force, inputs->quiet,
                                    inputs->extraObservations, calendar);
            }),
            [self, engine, slept = inputs->slept, done = std::move(done)](std::optional<TickReport> report) mutable {
                if (self) self->finishPass(engine, std::move(report), slept, std::move(done));
            });
    });
}

void AppModel::finishPass(const std::shared_ptr<Watcher>& engine, std::optional<TickReport> report,
                          const std::optional<DateInterval>& slept, std::function<void()> done) {
    if (!report) {
        // The pass failed outright: nothing to show, but the next one may run.
        if (gate_.leave()) later(this, [self = QPointer<AppModel>(this)] {
            if (self) self->tick(true);
        });
        changes_.note(ModelChange::busy);
        return call(done);
    }
    // With sample data shown meanwhile, the last pass is the sample's moment.
    if (!isDemo_) set(lastTick_, std::optional<Date>(timing_.now()), ModelChange::overview);
    QPointer<AppModel> self(this);
    refresh([self, engine, report = std::move(*report), slept, done = std::move(done)]() mutable {
        if (!self) return;
        AppModel& model = *self;
        if (!report.offline && model.sleep_) model.sleep_->caughtUp(slept);

        PassNews news;
        news.offline = report.offline;
        news.caughtUp = report.caughtUp;
        news.lastKnown = clockText(lastKnownMoment(model.view_ ? model.view_->offlineSince : std::nullopt,
                                                   model.lastTick_, model.timing_.now()));
        news.saveRefusal = model.store_->refusal();
        for (const auto& [key, sentence] : model.connections_->state().problems) news.problems.push_back(sentence);
        model.navigation_.setBanner(bannerAfterPass(model.navigation_.banner(), news));

        const Delivery delivery = model.notifier_->post(report.notify);
        model.forgetUnshown(engine, delivery.notPosted,
                            [self, report = std::move(report), shown = delivery.posted.size(), done = std::move(done)] {
                                if (self) self->endPass(report, shown, done);
                            });
    });
}

void AppModel::forgetUnshown(const std::shared_ptr<Watcher>& engine, std::vector<std::string> itemIDs,
                             std::function<void()> then) {
    if (itemIDs.empty()) return then();
    executor_->run(this, guarded([engine, itemIDs = std::move(itemIDs)] {
                       engine->forgetNotified(itemIDs);
                       return true;
                   }),
                   [then = std::move(then)](std::optional<bool>) { then(); });
}

void AppModel::endPass(const TickReport& report, std::size_t shown, const std::function<void()>& done) {
    // Only what a notification server took changed the engine's record of notified items.
    if (saveDue(report.changed, shown, lastSave_, timing_.now())) save();
    if (gate_.leave()) later(this, [self = QPointer<AppModel>(this)] {
        if (self) self->tick(true);
    });
    changes_.note(ModelChange::busy);
    Q_EMIT passEnded(report);
    call(done);
}

// --- Refresh, saving and the catalogue.

void AppModel::refresh(std::function<void()> done) {
    const bool sample = isDemo_;
    std::vector<SideSignal> extra = demoObservations_;
    const auto fromConnections = connectionSignals();
    extra.insert(extra.end(), fromConnections.begin(), fromConnections.end());
    const Date moment = demoNow_.value_or(timing_.now());
    const auto engine = watcher_;
    using Built = std::pair<Overview, std::vector<SideSignal>>;
    QPointer<AppModel> self(this);
    executor_->run(
        this,
        guarded([engine, apps = apps_, extra, moment, days = navigation_.range(), calendar = calendar_,
                 search = codeSearchFor(sample, *code_)] {
            Overview overview = engine->overview(apps, extra, moment, days, calendar, search);
            return Built{std::move(overview), engine->observations(apps)};
        }),
        [self, engine, extra, done = std::move(done)](std::optional<Built> built) mutable {
            if (!self) return;
            // An overview of an engine replaced meanwhile (sample data started or ended) is no longer true.
            if (built && engine == self->watcher_) {
                self->view_ = std::move(built->first);
                auto observations = std::move(built->second);
                observations.insert(observations.end(), extra.begin(), extra.end());
                self->observations_ = std::move(observations);
                self->navigation_.openLaunchScreen(self->apps_, self->view_);
                self->noteKeptPromises();
                self->changes_.note(ModelChange::overview);
            }
            self->freed_.workEnded();
            call(done);
        });
}

void AppModel::select(const std::string& name) { navigation_.select(name, apps_, view_); }

void AppModel::noteKeptPromises() {
    if (isDemo_ || !view_ || apps_.empty()) return;
    const Date now = timing_.now();
    if (quillmere::noteKeptPromises(*defaults_, *view_, demoNow_.value_or(now), now)) navigation_.setRatingPending(true);
}

void AppModel::save() {
    if (isDemo_) return;
    lastSave_ = timing_.now();
    saves_->request(apps_, watcher_);
}

void AppModel::checkCatalogue(std::function<void()> done) {
    if (isDemo_ || checkingCatalogue_) return call(done);
    set(checkingCatalogue_, true, ModelChange::busy);
    QPointer<AppModel> self(this);
    executor_->run(
        this,
        guarded([update = catalogueUpdate_, inUse = catalogue_, engine = watcher_, now = timing_.now()] {
            return update.check(*inUse, engine->fetcher(), now, false);
        }),
        [self, done = std::move(done)](std::optional<std::optional<Catalogue>> found) {
            if (!self) return;
            if (found && *found) {
                self->catalogue_ = std::make_shared<const Catalogue>(std::move(**found));
                self->watcher_->adopt(self->catalogue_);
                self->save();
                self->changes_.note(ModelChange::overview);
            }
            self->set(self->checkingCatalogue_, false, ModelChange::busy);
            call(done);
        });
}

// --- Apps and sample data.

std::string AppModel::uniqueName(const std::string& proposal) const { return quillmere::uniqueName(proposal, apps_); }

void AppModel::add(WatchedApp app, std::optional<FolderBookmark> bookmark) {
    if (isDemo_) leaveDemo();
    const std::string id = app.id;
    apps_.push_back(std::move(app));
    if (bookmark) code_->setBookmark(bookmark, id);
    navigation_.appAdded(id, !defaults_->askedBackground());
    notifier_->askOnce();
    changes_.note(ModelChange::apps);
    // The new app is kept at once: the pass below saves only when it read something or has news.
    save();
    QPointer<AppModel> self(this);
    later(this, [self] {
        if (self) self->tick(true);
    });
}

void AppModel::remove(const std::string& id) {
    std::erase_if(apps_, [&id](const WatchedApp& app) { return app.id == id; });
    code_->setBookmark(std::nullopt, id);
    connections_->forget(id);
    navigation_.appRemoved(id);
    changes_.note(ModelChange::apps);
    QPointer<AppModel> self(this);
    later(this, [self] {
        if (self) self->refresh([self] {
            if (self) self->save();
        });
    });
}

void AppModel::startDemo() {
    SampleShown shown = sampleShown(Demo::snapshot(), options_.quiet);
    isDemo_ = true;
    navigation_.setShowWelcome(false);
    demoNow_ = shown.now;
    apps_ = std::move(shown.apps);
    demoObservations_ = std::move(shown.observations);
    saves_->engineReplaced();
    watcher_ = std::make_shared<Watcher>(catalogue_, std::make_shared<OfflineClient>(), certificates_, calendar_,
                                         timing_.now, std::move(shown.state), SourceStates{}, BytesByDay{},
                                         historyDays);
    lastTick_ = demoNow_;
    changes_.note(ModelChange::apps | ModelChange::overview);
    QPointer<AppModel> self(this);
    later(this, [self] {
        if (self) self->refresh();
    });
}

void AppModel::leaveDemo() {
    const Saved saved = store_->load(timing_.now());
    isDemo_ = false;
    demoNow_.reset();
    demoObservations_.clear();
    apps_ = saved.apps;
    saves_->engineReplaced();
    watcher_ = liveEngine(saved);
    navigation_.appsReplaced(apps_.empty());
    changes_.note(ModelChange::apps | ModelChange::overview);
    QPointer<AppModel> self(this);
    later(this, [self] {
        if (self) self->refresh();
    });
    // A launch with sample data set up no repeating pass; without one the user's apps would never be watched.
    if (started_) startWatching();
}

void AppModel::summarise(const ChangeGroup& group) {
    if (summaries_.contains(group.id) || !onDevice_->isAvailable()) return;
    const auto& quotes = group.lead().quotes;
    if (quotes.empty()) return;
    executor_->run(this, guarded([model = onDevice_, first = quotes.front()] { return model->summary({first}); }),
                   [self = QPointer<AppModel>(this), id = group.id](std::optional<std::optional<std::string>> text) {
                       if (!self || !text || !*text) return;
                       self->summaries_[id] = **text;
                       self->changes_.note(ModelChange::overview);
                   });
}

// --- Navigation.

void AppModel::openNotification(const std::string& itemId) { navigation_.openNotification(itemId, view_); }
void AppModel::openFromMenuBar(const AttentionItem& item) { navigation_.openItem(item); }

}  // namespace quillmere
