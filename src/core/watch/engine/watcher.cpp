/*
 * Implements the engine's monitor operations: each accessor or change takes `lock_` only while it
 * touches the catalogue, the domain reader or the state, and the HEAD request, the reading of a
 * body and the building of a domain reader happen outside it. The state is copy-on-write:
 * `shareState` hands readers the current pointer and flags it as shared, and the next `writable`
 * copies it before any change, so a snapshot never changes under its reader. A catalogue reaches
 * the engine in two steps: `adopt` stages it and `takeStagedCatalogue` swaps it in with a rebuilt
 * reader. Changes that an overview reads call `stateChanged` to bump the revision.
 */
#include "core/watch/engine/watcher.hpp"

#include <utility>

#include "core/fetch/http/http_url.hpp"
#include "core/model/service_check_key.hpp"
#include "core/watch/checks/domain_keep.hpp"
#include "core/watch/engine/read_marks.hpp"
#include "core/watch/ingest/incident_merge.hpp"
#include "core/watch/ingest/ingest.hpp"
#include "core/watch/ingest/prune.hpp"
#include "core/watch/ingest/release_tag.hpp"
#include "core/watch/ingest/status_ingest.hpp"
#include "core/watch/overview/check_signals.hpp"
#include "core/watch/overview/kept_verdicts.hpp"
#include "core/watch/state/state_append.hpp"

namespace quillmere {
namespace {

// Shared by the constructor and `takeStagedCatalogue`, so both build the reader the same way from
// the one client, certificate reader and service settings.
std::shared_ptr<const DomainReader> makeDomainReader(const std::shared_ptr<HTTPClient>& client,
                                                     const std::shared_ptr<CertificateReading>& certificates,
                                                     const Catalogue& catalogue, const DomainServices& services) {
    return std::make_shared<const DomainReader>(client, certificates, catalogue, services);
}

}  // namespace

// Members initialise in their declaration order, not this list's order: `client_` is set before
// `fetcher_` copies it, and `catalogue_` before `domainReader_` dereferences it. Reordering the
// fields in the header would break this.
Watcher::Watcher(std::shared_ptr<const Catalogue> catalogue, std::shared_ptr<HTTPClient> client,
                 std::shared_ptr<CertificateReading> certificates, Calendar calendar, PoliteFetcher::Clock wallClock,
                 WatchState state, SourceStates sourceStates, BytesByDay bytesByDay, int historyDays,
                 WatcherSettings settings)
    : settings_(std::move(settings)),
      client_(std::move(client)),
      certificates_(std::move(certificates)),
      fetcher_(client_, std::move(calendar), std::move(wallClock), std::move(sourceStates), std::move(bytesByDay)),
      catalogue_(std::move(catalogue)),
      domainReader_(makeDomainReader(client_, certificates_, *catalogue_, settings_.domainServices)),
      state_(std::make_shared<WatchState>(std::move(state))),
      historyDays_(historyDays) {
    // A state saved before last answers were kept takes them from the fetcher's records of its last successes.
    if (state_->lastAnswers) return;
    // Only records with a last success contribute, and the map is created on the first one. When
    // no record has a success, `lastAnswers` stays empty, so the same carry-over runs again at the
    // next start.
    for (const auto& [url, record] : fetcher_.states()) {
        if (!record.lastSuccess) continue;
        if (!state_->lastAnswers) state_->lastAnswers.emplace();
        state_->lastAnswers->emplace(url, *record.lastSuccess);
    }
}

std::shared_ptr<const Catalogue> Watcher::catalogue() const {
    const std::lock_guard guard(lock_);
    return catalogue_;
}

std::shared_ptr<const Catalogue> Watcher::nextCatalogue() const {
    const std::lock_guard guard(lock_);
    return nextCatalogue_;
}

std::shared_ptr<const DomainReader> Watcher::domainReader() const {
    const std::lock_guard guard(lock_);
    return domainReader_;
}

// Copies the whole state under the lock. `snapshot` instead shares the pointer without copying,
// and the next write pays for the copy.
WatchState Watcher::state() const {
    const std::lock_guard guard(lock_);
    return *state_;
}

std::shared_ptr<const WatchState> Watcher::snapshot() const {
    const std::lock_guard guard(lock_);
    return shareState();
}

// Caller holds `lock_`. The flag is mutable so const readers can set it, and it makes the next
// `writable` copy before it writes.
std::shared_ptr<const WatchState> Watcher::shareState() const {
    stateShared_ = true;
    return state_;
}

WatchState& Watcher::writable() {
    if (stateShared_) {
        // Copies from a const view, so the object readers hold stays untouched and the engine
        // alone owns the copy. For example, after one snapshot, two `forgetNotified` calls copy
        // only once.
        state_ = std::make_shared<WatchState>(std::as_const(*state_));
        stateShared_ = false;
    }
    return *state_;
}

// Returns with the lock held and the state already unshared. The caller must keep the guard alive
// for as long as it writes through `state_`.
std::unique_lock<EngineLock> Watcher::toWrite() {
    std::unique_lock guard(lock_);
    writable();
    return guard;
}

int Watcher::historyDays() const {
    const std::lock_guard guard(lock_);
    return historyDays_;
}

void Watcher::setHistoryDays(int days) {
    const std::lock_guard guard(lock_);
    historyDays_ = days;
}

double Watcher::statusFloor() const {
    const std::lock_guard guard(lock_);
    return statusFloor_;
}

double Watcher::releasesFloor() const {
    const std::lock_guard guard(lock_);
    return releasesFloor_;
}

void Watcher::setFloors(double status, double releases) {
    const std::lock_guard guard(lock_);
    statusFloor_ = status;
    releasesFloor_ = releases;
}

void Watcher::adopt(std::shared_ptr<const Catalogue> next) {
    const std::lock_guard guard(lock_);
    nextCatalogue_ = std::move(next);
}

std::shared_ptr<const Catalogue> Watcher::takeStagedCatalogue() {
    std::shared_ptr<const Catalogue> staged;
    {
        const std::lock_guard guard(lock_);
        // When nothing is staged, the current catalogue and reader stay as they are and no reader
        // is rebuilt.
        if (!nextCatalogue_) return catalogue_;
        staged = nextCatalogue_;
    }
    // The reader copies the catalogue; build it outside the lock so readers are not held up meanwhile.
    auto reader = makeDomainReader(client_, certificates_, *staged, settings_.domainServices);
    const std::lock_guard guard(lock_);
    // Another pass cannot run meanwhile, but an adoption can: a catalogue staged since stays staged.
    if (nextCatalogue_ == staged) nextCatalogue_.reset();
    // The catalogue and its reader are replaced within the same lock hold, so no single locked
    // read sees the new catalogue with the old reader.
    catalogue_ = staged;
    domainReader_ = std::move(reader);
    return catalogue_;
}

SourceStates Watcher::sourceStates() const { return fetcher_.states(); }

BytesByDay Watcher::bytesByDay() const { return fetcher_.bytesByDay(); }

void Watcher::replaceState(WatchState state) {
    // A reader keeps the state it shares; the new one is the engine's alone.
    const std::lock_guard guard(lock_);
    state_ = std::make_shared<WatchState>(std::move(state));
    // The fresh pointer is shared with no reader yet. Leaving the flag set would make the first
    // write copy for nothing.
    stateShared_ = false;
    stateChanged();
}

void Watcher::forgetNotified(const std::vector<std::string>& itemIDs) {
    const auto guard = toWrite();
    // Erasing an id that is not on the record does nothing. The revision is bumped even when
    // nothing was erased.
    for (const auto& id : itemIDs) state_->notified.erase(id);
    stateChanged();
}

void Watcher::noteSleep(const DateInterval& slept) {
    const auto guard = toWrite();
    // The revision moves only when `ReadMarks::slept` reports a change, so a second notice of the
    // same sleep leaves a pass's cached overview usable.
    if (ReadMarks::slept(*state_, slept.start)) stateChanged();
}

void Watcher::stop() {
    // The flag is set before requests are aborted, so code that sees a request fail from the abort
    // already finds `stopped()` true.
    stopped_.store(true);
    client_->stopAll();
}

EndpointCheck Watcher::check(const std::string& endpoint, Date now) {
    // A non-http address records a failure without sending a request, so no bytes are counted for
    // it.
    if (!isHTTPURL(endpoint)) {
        EndpointCheck refused = refusedEndpoint(now);
        stateAppend(endpoint, *refused.result);
        return refused;
    }
    const auto started = settings_.steadyClock();
    const HTTPResult outcome = client_->head(endpoint, {});
    const auto elapsed = settings_.steadyClock() - started;
    // Bytes are taken from the error as well as from the answer, since a failed request may still
    // have moved data. Zero bytes add nothing to the day's count.
    const std::int64_t wireBytes = outcome.ok() ? outcome->wireBytes : outcome.error().wireBytes;
    if (wireBytes > 0) fetcher_.addBytes(wireBytes, now);
    EndpointCheck checked = endpointCheck(outcome, now, elapsed);
    // When `endpointCheck` yields no result, nothing enters the endpoint's history.
    if (checked.result) stateAppend(endpoint, *checked.result);
    return checked;
}

void Watcher::stateAppend(const std::string& key, const CheckResult& result) {
    const auto guard = toWrite();
    // The check history reaches an overview only through the observations, which the pass compares itself.
    quillmere::stateAppend(*state_, key, result);
}

void Watcher::recordServiceCheck(const std::string& app, const ServiceRef& service, bool ok,
                                 std::optional<int> status, Date at, std::int64_t milliseconds) {
    // Service checks share the endpoints' history, keyed by `serviceCheckKey`. The last two fields
    // of the result stay empty.
    stateAppend(serviceCheckKey(app, service), CheckResult{at, ok, status, milliseconds, std::nullopt, std::nullopt});
}

void Watcher::setCalendar(Calendar calendar) { fetcher_.setCalendar(std::move(calendar)); }

void Watcher::addBytes(std::int64_t bytes, Date now) { fetcher_.addBytes(bytes, now); }

DomainReport Watcher::keep(const DomainReport& fresh, const DomainReport& stored) {
    return keepDomainReport(fresh, stored);
}

void Watcher::prune(Date now) {
    const auto guard = toWrite();
    // Uses the current catalogue and `historyDays_`. Each step bumps the revision only if it
    // removed something, and two bumps are harmless since only a change in the count matters.
    if (pruneState(*state_, *catalogue_, historyDays_, now)) stateChanged();
    if (KeptVerdicts::prune(*state_)) stateChanged();
}

// --- Overview.

std::vector<SideSignal> Watcher::observations(const std::vector<WatchedApp>& apps) const {
    const std::lock_guard guard(lock_);
    // Reads `state_->checks` directly rather than a snapshot, so the lock is held for the whole
    // computation.
    return CheckSignals::signals(apps, state_->checks, *catalogue_);
}

Overview Watcher::overview(const std::vector<WatchedApp>& apps, const std::vector<SideSignal>& extraObservations,
                           Date now, int days, const Calendar& calendar, const CodeSearchCallback& codeSearch) const {
    // Taking the inputs shares the state, so a write during the long build copies instead of
    // altering what the builder reads.
    const Inputs inputs = overviewInputs(apps);
    auto observed = inputs.observations;
    observed.insert(observed.end(), extraObservations.begin(), extraObservations.end());
    // Built with neither lock held: a build with code searches may take long, and a pass or a save reads and
    // writes the state meanwhile, and a pass builds its own overview on the kept readings.
    ReleaseReadings readings = [&] {
        // `readingsLock_` is held only for the copy, not during the build, so a pass can use the
        // readings meanwhile.
        const std::lock_guard reading(readingsLock_);
        return releaseReadings_;
    }();
    Overview built = OverviewBuilder::build(apps, observed, *inputs.state, *inputs.catalogue, now, days, calendar,
                                            codeSearch, &readings, settings_.codeHost);
    // A pass may have read releases meanwhile: its readings stay, and this build's join them.
    const std::lock_guard reading(readingsLock_);
    releaseReadings_.add(std::move(readings));
    return built;
}

Watcher::Inputs Watcher::overviewInputs(const std::vector<WatchedApp>& apps) const {
    const std::lock_guard guard(lock_);
    // The state, catalogue and observations are taken in one lock hold, so they all describe the
    // same moment.
    return Inputs{shareState(), catalogue_, CheckSignals::signals(apps, state_->checks, *catalogue_)};
}

// --- Ingest and merge.

void Watcher::ingest(const WatchedSource& source, std::string_view body, Date now) { ingest(source, body, now, {}); }

std::optional<Date> Watcher::ingest(const WatchedSource& source, std::string_view body, Date now,
                                    const std::set<std::string>& currentSummaries) {
    // `catalogue()` takes and drops the lock by itself, so the body is read unlocked with the
    // catalogue current at that moment; the write lock is taken only to fold the reading in.
    const BodyReading reading = readBody(source, *catalogue(), body, now);
    const auto guard = toWrite();
    // The fold runs under the write lock, and the revision is bumped every time, even for a body
    // that changes nothing.
    foldReading(*state_, source.url, reading, now, currentSummaries);
    stateChanged();
    // Computed from the reading rather than from the state, while the guard is still held.
    return listedFrom(reading, now);
}

// These static members forward to the ingest helpers, so callers reach them through the engine
// without any state or lock.
Incident Watcher::merge(const std::optional<Incident>& stored, const Incident& fresh) {
    return mergeIncident(stored, fresh);
}

bool Watcher::isReleaseOf(std::string_view name, std::string_view tag) { return quillmere::isReleaseOf(name, tag); }

const std::set<std::string>& Watcher::listsOnlyOpen() { return quillmere::listsOnlyOpen(); }

// --- End of ingest and merge.

}  // namespace quillmere
