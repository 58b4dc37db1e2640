#include "app/model/readings.hpp"

#include <chrono>
#include <utility>

#include "app/model/engine_jobs.hpp"
#include "app/model/kept_promises.hpp"
#include "app/model/refresh_inputs.hpp"
#include "app/model/screen_reads.hpp"
#include "app/model/shown_overview.hpp"
#include "core/watch/items/knowledge.hpp"
#include "core/watch/overview/strip.hpp"
#include "core/watch/state/source_reads.hpp"

namespace quillmere {
namespace {

constexpr int reportDays = 30;

// How often the clock is looked at for an overview gone late while no pass or refresh came: after a wake the pages
// left open are told within this, whenever the sleep itself is noticed.
constexpr std::chrono::seconds clockLookEvery{1};

// Whether a service of an app that was read when the overview was built is read no longer as of `now`, the overview
// read again: the time since it was read is past what its source's interval allows.
bool readsLapsed(const Overview& built, const Overview& now) {
    for (const AppKnowledge& app : now.knowledge) {
        const AppKnowledge* then = Knowledge::find(built.knowledge, app.app);
        if (then == nullptr) continue;
        for (const ServiceKnown& service : app.services) {
            if (service.known == Known::notCheckedSince && then->of(service.service) == Known::checked) return true;
        }
    }
    return false;
}

}  // namespace

Readings::Readings(WatchSession& session, Navigation& navigation, std::shared_ptr<const OnDeviceModel> onDevice,
                   std::function<void(ModelChanges)> changed, QObject* parent)
    : QObject(parent),
      session_(session),
      navigation_(navigation),
      onDevice_(onDevice ? std::move(onDevice) : std::make_shared<UnavailableOnDeviceModel>()),
      changed_(std::move(changed)) {
    // A page left open redraws only when told: an overview gone late is read again, and the pages told, without
    // waiting for anything else to read it.
    if (const auto& every = session_.timing().every) every(clockLookEvery, this, [this] { view(); });
}

const std::optional<Overview>& Readings::view() const {
    const auto engine = session_.watcher();
    if (!view_ || viewFrom_.lock() != engine) return view_;
    // Between passes an overview is at most a pass old; one older than a late pass no longer says what is read now,
    // and is read again as of now. It is replaced no more often than that, so that what a caller holds of it stays
    // as it was while the caller reads it.
    const Date now = session_.moment();
    const std::optional<Overview>& shown = viewNow_ ? viewNow_ : view_;
    if (now <= movedBy(viewNow_ ? viewNowAt_ : viewAt_, ReadStretches::latePass)) return shown;
    viewNow_ = OverviewBuilder::knownAt(*view_, session_.apps(), *engine->snapshot(), *engine->catalogue(), now,
                                        session_.calendar(), engine->settings().codeHost);
    viewNowAt_ = now;
    // Every page shows it, also one left open; a wake banner said the apps were caught up, which what lapsed since
    // no longer is.
    changed_(ModelChange::overview);
    if (readsLapsed(*view_, *viewNow_)) session_.dropWakeBanner();
    return viewNow_;
}

std::optional<Date> Readings::lastTick() const { return session_.isDemo() ? session_.demoNow() : lastTick_; }

void Readings::passRan(Date at) {
    if (lastTick_ == at) return;
    lastTick_ = at;
    changed_(ModelChange::overview);
}

std::optional<std::string> Readings::summary(const ChangeGroup& group) const {
    const auto found = summaries_.find(group.id);
    if (found == summaries_.end()) return std::nullopt;
    return found->second;
}

// --- Reads of the overview.

std::optional<WatchedApp> Readings::app(const std::string& id) const {
    return ScreenReads::appWithId(session_.apps(), id);
}
std::optional<WatchedApp> Readings::appNamed(const std::string& name) const {
    return ScreenReads::appNamed(session_.apps(), name);
}
std::vector<AttentionItem> Readings::needs() const { return ScreenReads::needs(view()); }
std::vector<ChangeGroup> Readings::groups() const { return ScreenReads::groups(view(), session_.apps()); }
int Readings::servicesWatched() const { return ScreenReads::servicesWatched(view(), session_.apps()); }

std::vector<StripDay> Readings::strip(const WatchedApp& app, std::optional<int> days) const {
    return ScreenReads::strip(view(), app, session_.catalogue(), days.value_or(navigation_.range()), session_.moment(),
                              session_.calendar());
}

std::vector<IncidentAssessment> Readings::incidentsFor(const WatchedApp& app) const {
    return ScreenReads::incidentsFor(view(), app);
}
std::optional<IncidentAssessment> Readings::incident(const std::string& appName, const std::string& incidentId) const {
    return ScreenReads::incident(view(), appName, incidentId);
}
std::string Readings::note(const WatchedApp& app) const {
    return ScreenReads::cardNote(
        app, needs(), groups(),
        ScreenReads::reachingNow(app, incidentsFor(app), session_.catalogue(), session_.moment()),
        ScreenReads::knowledge(view(), app), session_.calendar());
}

// --- Building.

std::vector<SideSignal> Readings::extraSignals() const {
    std::vector<SideSignal> extra = session_.demoObservations();
    const auto fromConnections = session_.connectionSignals();
    extra.insert(extra.end(), fromConnections.begin(), fromConnections.end());
    return extra;
}

void Readings::build(CodeSearchCallback search, std::function<void(bool shown)> then) {
    session_.readCalendar();
    std::vector<SideSignal> extra = extraSignals();
    const auto engine = session_.watcher();
    const bool searched = search != nullptr;
    const Date moment = session_.moment();
    const std::uint64_t number = ++builds_;
    using Built = std::pair<Overview, std::vector<SideSignal>>;
    session_.executor().run(
        this,
        guarded([engine, apps = session_.apps(), extra, moment, days = navigation_.range(),
                 calendar = session_.calendar(), search = searched ? std::move(search) : codeNotSearched] {
            Overview overview = engine->overview(apps, extra, moment, days, calendar, search);
            return Built{std::move(overview), engine->observations(apps)};
        }),
        [this, engine, extra, searched, moment, number, then = std::move(then)](std::optional<Built> built) mutable {
            // An overview of an engine replaced meanwhile (sample data started or ended) is no longer true, nor one
            // asked for before the one shown; one built without reading code gives way to a refresh of the same
            // engine that ended first.
            const bool shown = built && replacesShown({number, searched, engine == session_.watcher()},
                                                      {viewBuild_, viewSearched_ && viewFrom_.lock() == engine});
            if (shown) {
                viewBuild_ = number;
                view_ = std::move(built->first);
                viewFrom_ = engine;
                viewAt_ = moment;
                viewSearched_ = searched;
                viewNow_.reset();
                auto observations = std::move(built->second);
                observations.insert(observations.end(), extra.begin(), extra.end());
                observations_ = std::move(observations);
            }
            then(shown);
        });
}

void Readings::refresh(std::function<void()> done) {
    build(codeSearchFor(session_.isDemo(), session_.code()), [this, done = std::move(done)](bool shown) {
        if (shown) {
            navigation_.openLaunchScreen(session_.apps(), view_);
            noteKeptPromises();
            changed_(ModelChange::overview);
        }
        session_.workEnded();
        call(done);
    });
}

void Readings::firstLook() {
    build(nullptr, [this](bool shown) {
        if (shown) changed_(ModelChange::overview);
    });
}

void Readings::noteKeptPromises() {
    if (session_.isDemo() || !view_ || session_.apps().empty()) return;
    const Date now = session_.timing().now();
    if (quillmere::noteKeptPromises(session_.defaults(), *view_, session_.moment(), now)) {
        navigation_.setRatingPending(true);
    }
}

void Readings::reportView(std::function<void(std::optional<Overview>)> done) {
    session_.executor().run(
        this,
        guarded([engine = session_.watcher(), apps = session_.apps(), extra = extraSignals(),
                 moment = session_.moment(), calendar = session_.calendar(),
                 search = codeSearchFor(session_.isDemo(), session_.code())] {
            return engine->overview(apps, extra, moment, reportDays, calendar, search);
        }),
        [done = std::move(done)](std::optional<Overview> overview) {
            if (done) done(std::move(overview));
        });
}

void Readings::summarise(const ChangeGroup& group) {
    if (summaries_.contains(group.id) || !onDevice_->isAvailable()) return;
    const auto& quotes = group.lead().quotes;
    if (quotes.empty()) return;
    session_.executor().run(this, guarded([model = onDevice_, first = quotes.front()] { return model->summary({first}); }),
                            [this, id = group.id](std::optional<std::optional<std::string>> text) {
                                if (!text || !*text) return;
                                summaries_[id] = **text;
                                changed_(ModelChange::overview);
                            });
}

}  // namespace quillmere
