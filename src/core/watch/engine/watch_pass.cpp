// The watch pass: the engine's main operation, run every minute, after a wake and on request.

#include "core/watch/engine/watcher.hpp"

#include <algorithm>
#include <chrono>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "core/fetch/http/text_decoding.hpp"
#include "core/fetch/polite/politeness.hpp"
#include "core/watch/checks/domain_keep.hpp"
#include "core/watch/engine/due_sources.hpp"
#include "core/watch/engine/endpoint_groups.hpp"
#include "core/watch/engine/notify_selection.hpp"
#include "core/watch/engine/offline_decision.hpp"
#include "core/watch/engine/read_marks.hpp"
#include "core/watch/engine/read_news.hpp"
#include "core/watch/engine/refresh_rules.hpp"
#include "core/watch/engine/sleep_marks.hpp"
#include "core/watch/engine/vouched_time.hpp"
#include "core/watch/ingest/ingest.hpp"
#include "core/watch/items/knowledge.hpp"
#include "core/watch/ingest/prune.hpp"
#include "core/watch/lines/lines.hpp"
#include "core/watch/overview/check_signals.hpp"
#include "core/watch/overview/kept_verdicts.hpp"
#include "core/watch/plan/watch_plan.hpp"

namespace quillmere {
namespace {

// A source is listed as failing from this many failures in a row on.
constexpr std::int64_t failuresToList = 3;
// The history of the overview the pass picks its notifications from.
constexpr int notifyDays = 14;

std::set<std::string> incidentKeys(const WatchState& state) {
    std::set<std::string> keys;
    for (const auto& entry : state.incidents) keys.insert(entry.first);
    return keys;
}

bool stoppedShort(const DataOutcome& outcome) {
    const auto* failed = std::get_if<DataOutcome::Failed>(&outcome.value);
    return failed != nullptr &&
           failed->message == PoliteFetcher::describe(TransportError{TransportErrorKind::cancelled, 0});
}

std::vector<std::string> addressesOf(const std::vector<WatchedSource>& sources) {
    std::vector<std::string> addresses;
    addresses.reserve(sources.size());
    for (const auto& source : sources) addresses.push_back(source.url);
    return addresses;
}

template <typename Map>
const typename Map::mapped_type* storedFor(const Map& map, const std::string& key) {
    const auto found = map.find(key);
    return found == map.end() ? nullptr : &found->second;
}

// Whether two readings of a domain say the same; when they were read is not read by any overview.
bool sameButForReadingTime(DomainReport fresh, const DomainReport& stored) {
    fresh.readAt = stored.readAt;
    return fresh == stored;
}

}  // namespace

const Overview& Watcher::passOverview(const std::vector<WatchedApp>& apps,
                                      const std::vector<SideSignal>& extraObservations, Date now,
                                      const Calendar& calendar) {
    const auto day = calendar.civilDay(now);
    // The check history is read only through the observations, which are compared instead.
    const auto current = [&](std::uint64_t revision, const std::shared_ptr<const Catalogue>& catalogue,
                             const std::vector<SideSignal>& observed) {
        return passOverview_ && passOverview_->revision == revision && passOverview_->catalogue == catalogue &&
               passOverview_->day == day && passOverview_->timeZone == calendar.timeZone() &&
               passOverview_->apps == apps && passOverview_->observations == observed;
    };
    std::shared_ptr<const WatchState> state;
    std::shared_ptr<const Catalogue> catalogue;
    std::uint64_t revision = 0;
    std::vector<SideSignal> observed;
    {
        const std::lock_guard guard(lock_);
        observed = CheckSignals::signals(apps, state_->checks, *catalogue_);
        observed.insert(observed.end(), extraObservations.begin(), extraObservations.end());
        if (current(revision_, catalogue_, observed)) return passOverview_->overview;
        // Built from the snapshot with the lock free, so the state is read and written meanwhile; the refresh
        // and the save after the pass share the same snapshot.
        state = shareState();
        catalogue = catalogue_;
        revision = revision_;
    }
    Overview built = [&] {
        const std::lock_guard reading(readingsLock_);
        return OverviewBuilder::build(apps, observed, *state, *catalogue, now, notifyDays, calendar,
                                      codeNotSearched, &releaseReadings_, settings_.codeHost);
    }();
    ++passOverviewsBuilt_;
    passOverview_ = PassOverview{revision,            std::move(catalogue), apps, std::move(observed),
                                 calendar.timeZone(), day,                  std::move(built)};
    return passOverview_->overview;
}

TickReport Watcher::tick(const std::vector<WatchedApp>& apps, Date now, std::optional<DateInterval> slept, bool force,
                         bool quiet, const std::vector<SideSignal>& extraObservations, const Calendar& calendar) {
    const std::lock_guard pass(passLock_);
    TickReport report;
    fetcher_.setCalendar(calendar);

    const std::shared_ptr<const Catalogue> catalogue = takeStagedCatalogue();
    std::set<std::string> knownBefore;
    double statusFloor = 0;
    double releasesFloor = 0;
    {
        const auto guard = toWrite();
        // Nothing was read while the computer slept: what went on when it began ends then.
        if (slept && ReadMarks::slept(*state_, slept->start)) stateChanged();
        knownBefore = incidentKeys(*state_);
        statusFloor = statusFloor_;
        releasesFloor = releasesFloor_;
    }

    // Plan, due sources and the fetch, with the lock free: the fetcher guards its own records.
    const auto plan = WatchPlan::sources(apps, *catalogue, settings_.codeHost);
    const auto due = dueSources(plan, force, statusFloor, releasesFloor,
                                [&](const std::string& url, double poll) { return fetcher_.isDue(url, poll, now); });
    std::map<std::string, std::optional<SourceState>> recordsBefore;
    for (const auto& source : due) recordsBefore.emplace(source.url, fetcher_.state(source.url));
    const auto outcomes = fetcher_.fetchAllData(addressesOf(due), now);
    std::vector<std::optional<Date>> sent;
    for (const auto& [url, outcome] : outcomes) sent.push_back(outcome.serverTime);
    vouched_ = vouchedAfterPass(vouched_, sent, now);
    // The reads are stamped with the servers' time when the computer's clock is behind theirs.
    const Date readAt = readAtAfterPass(sent, now);

    PassFailures failures;
    CurrentSummaries currentSummaries;
    // How many sources answered in this pass with a body that read.
    int answered = 0;
    for (const auto& source : due) {
        const auto found = outcomes.find(source.url);
        if (found == outcomes.end()) continue;
        const DataOutcome& outcome = found->second;
        if (stoppedShort(outcome)) continue;  // no answer: the program is quitting
        ++report.fetched;
        if (outcome.failed()) {
            ++report.failed;
            failures.add(source.url, FetchOutcome{std::get<DataOutcome::Failed>(outcome.value)});
            const auto guard = toWrite();
            if (ReadMarks::ended(*state_, source.url)) stateChanged();
            continue;
        }
        // A changed body is read where it lies, not copied; only one that is not UTF-8 is decoded into a copy.
        const auto* changedBody = std::get_if<DataOutcome::Changed>(&outcome.value);
        std::optional<Date> listed;
        if (changedBody != nullptr) {
            ++report.changed;
            {
                const auto guard = toWrite();
                if (state_->failing.erase(source.url) > 0) stateChanged();
            }
            std::string decoded;
            listed = ingest(source, TextDecoding::decodeInPlace(changedBody->body, decoded), now, currentSummaries);
        }
        const auto guard = toWrite();
        if (changedBody == nullptr && foldUnchanged(*state_, *catalogue, source, now)) stateChanged();
        // An answer whose body did not read leaves the source failing, and its last read where it was: it read
        // nothing, so it moves no last read of the pass either.
        if (state_->failing.contains(source.url)) {
            if (ReadMarks::ended(*state_, source.url)) stateChanged();
        } else {
            ++answered;
            const double poll = std::max(source.poll, pollFloor(source.role, statusFloor, releasesFloor));
            const SourceReads before = Knowledge::readsOf(source.url, *state_);
            // The stretches first: a state saved before they were kept starts them from the source's last answer,
            // which noteRead then moves to now.
            ReadMarks::answered(*state_, source, changedBody != nullptr, listed, readAt,
                                fetcher_.interval(source.url, poll));
            // Its first answer is the first that read: a page that never read was never read before.
            if (Knowledge::noteAnswer(*state_, source.url, readAt)) stateChanged();
            if (Knowledge::noteRead(*state_, source.url, readAt)) stateChanged();
            // An answer that only carries on a stretch going on shows nothing new now; a later moment reads the
            // stretch from the state itself.
            if (!ReadMarks::onlyWentOn(before, Knowledge::readsOf(source.url, *state_), readAt)) stateChanged();
        }
        if (makesSummaryCurrent(*state_, *catalogue, source)) {
            currentSummaries.insert(std::get<SourceRole::Status>(source.role.value).vendor);
        }
    }

    {
        const std::lock_guard guard(lock_);
        report.offline = passIsOffline(state_->offline, report.fetched, failures);
    }
    for (const auto& [url, message] : failures.messages()) {
        if (report.offline) {
            // A pass that found no network says nothing about the servers: its failures do not count against them.
            fetcher_.excuse(url, recordsBefore.at(url));
            continue;
        }
        {
            const auto guard = toWrite();
            if (Knowledge::noteAskFailed(*state_, url)) stateChanged();
        }
        const auto record = fetcher_.state(url);
        if (record && record->failures >= failuresToList) {
            const auto guard = toWrite();
            const auto listed = state_->failing.find(url);
            if (listed == state_->failing.end() || listed->second != message) {
                state_->failing[url] = message;
                stateChanged();
            }
        }
    }

    // Domains one at a time, each read with the lock free; then the endpoints, each host's one after another and up
    // to four hosts side by side, so a stalled server holds up only its own checks. Each check is stamped with the
    // time it starts.
    if (!report.offline && !stopped()) {
        for (const auto& app : apps) {
            for (const auto& domain : app.domains) {
                std::shared_ptr<const DomainReader> reader;
                {
                    const std::lock_guard guard(lock_);
                    if (!domainNeedsReading(storedFor(state_->domains, domain), now, force)) continue;
                    reader = domainReader_;
                }
                DomainReport fresh = reader->read(domain);
                fresh.readAt = now;
                if (stopped()) break;  // a read cut short says nothing about the domain
                const auto guard = toWrite();
                const DomainReport* stored = storedFor(state_->domains, domain);
                if (!fresh.problems.empty() && stored != nullptr) fresh = keepDomainReport(std::move(fresh), *stored);
                if (stored == nullptr || !sameButForReadingTime(fresh, *stored)) stateChanged();
                state_->domains[domain] = std::move(fresh);
            }
        }
        const auto groups = endpointsByHost(apps);
        const auto passStarted = settings_.steadyClock();
        sideBySide(groups.size(), Politeness::maxConcurrent, [&](std::size_t group) {
            for (const auto& endpoint : groups[group]) {
                if (stopped()) return;
                const Date at = now + std::chrono::duration_cast<Date::duration>(settings_.steadyClock() - passStarted);
                bool needsCheck = false;
                {
                    const std::lock_guard guard(lock_);
                    needsCheck = endpointNeedsCheck(storedFor(state_->checks, endpoint), at, force);
                }
                if (needsCheck) check(endpoint, at);
            }
        });
    }

    {
        const auto guard = toWrite();
        // The time of the last pass in which a source answered is read by an overview only while the machine is
        // offline, when it does not move, and by the sidebar's footer; the time of the last pass by none.
        if (state_->offline != report.offline) stateChanged();
        state_->offline = report.offline;
        // Nothing is read while the machine is offline. Online, a start was a gap like any between two passes for
        // the sources whose next answers are not yet overdue.
        if (report.offline ? ReadMarks::endAll(*state_) : ReadMarks::resumed(*state_, readAt)) stateChanged();
        // What a clock that ran ahead stamped after a moment known to have come is taken back for good, before real
        // time passes those stamps and they claim reads nothing made.
        if (const auto come = comeAfterPass(sent, now)) {
            if (ReadMarks::takeBackAfter(*state_, *come)) stateChanged();
        }
        if (!report.offline && answered > 0) state_->lastGood = readAt;
        state_->lastTick = now;
        if (slept) {
            markWhileAsleep(*state_, knownBefore, *slept);
            stateChanged();
            // Caught up once anything was read since the sleep began, by this pass or one that ran after the wake
            // before the sleep was noticed.
            const auto lastRead = Knowledge::lastRead(*state_, now);
            report.sleepCaughtUp = lastRead && *lastRead > slept->start;
        }
        // Old history goes as of the moment the servers vouched for, never as of a clock that may have run ahead
        // (a year ahead, it would drop everything read before, for good); until one vouched, nothing goes.
        if (vouched_) {
            if (pruneState(*state_, *catalogue_, historyDays_, *vouched_)) stateChanged();
            const Date horizon = movedBy(*vouched_, -std::chrono::days(historyDays_));
            if (ReadMarks::prune(*state_, plan, horizon, *vouched_)) stateChanged();
        }
        if (KeptVerdicts::prune(*state_)) stateChanged();
    }

    if (report.offline || stopped()) {
        report.sleepCaughtUp = false;
        return report;
    }
    {
        const Overview& picked = passOverview(apps, extraObservations, now, calendar);
        const std::lock_guard guard(lock_);
        // Picked on copies of the records, written only when they changed: the state the overview was built from,
        // which the screens' overview and the save then share, is copied only when it must be.
        std::set<std::string> notified = state_->notified;
        report.notify = selectNotify(picked.items, notified, state_->whileAsleep, quiet, now);
        if (notified != state_->notified) writable().notified = std::move(notified);
        // The verdicts evidence decided are kept past the evidence.
        if (KeptVerdicts::anyToKeep(*state_, picked.incidents) && KeptVerdicts::keep(writable(), picked.incidents))
            stateChanged();
    }
    // Caught up only when something was read since the sleep: a pass whose every fetch failed read nothing.
    if (slept) report.caughtUp = Lines::caughtUp(*slept, report.notify.size(), report.sleepCaughtUp);
    return report;
}

}  // namespace quillmere
