#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/fetch/domain/certificate_reading.hpp"
#include "core/fetch/domain/domain_reader.hpp"
#include "core/fetch/http/http_client.hpp"
#include "core/fetch/polite/polite_fetcher.hpp"
#include "core/model/calendar.hpp"
#include "core/model/catalogue/catalogue.hpp"
#include "core/model/date.hpp"
#include "core/model/date_interval.hpp"
#include "core/model/domain/domain_report.hpp"
#include "core/model/service_ref.hpp"
#include "core/model/stack/side_signal.hpp"
#include "core/model/status/incident.hpp"
#include "core/watch/checks/endpoint_check.hpp"
#include "core/watch/engine/engine_lock.hpp"
#include "core/watch/engine/tick_report.hpp"
#include "core/watch/overview/overview.hpp"
#include "core/watch/overview/overview_builder.hpp"
#include "core/watch/plan/watched_source.hpp"
#include "core/watch/state/check_result.hpp"
#include "core/watch/state/watch_state.hpp"
#include "core/watch/state/watched_app.hpp"

namespace quillmere {

// Settings of the watch engine that the application leaves at their defaults and tests replace.
struct WatcherSettings {
    // Measures how long an endpoint check takes. Only differences between two readings are used.
    using SteadyClock = std::function<std::chrono::steady_clock::time_point()>;
    SteadyClock steadyClock = [] { return std::chrono::steady_clock::now(); };
    // The code-hosting service whose release feeds the SDKs of the catalogue are watched on.
    std::string codeHost = std::string(defaultCodeHost);
    // Where the domain reader asks its DNS and registration questions.
    DomainServices domainServices;
};

// The watch engine: owns the watch state of all apps, the polite fetcher every periodic source is read through,
// the domain reader and the one HTTP client they share. The application builds one at start and drives it from
// worker threads; every operation may be called from any thread.
//
// A monitor: `lock_` guards the catalogue, the staged catalogue, the domain reader, the state, the history days
// and the floors. Every operation takes it for as long as it reads or writes them and no longer: it is never held
// while a request, a fetch or a domain read waits on the network, so the state (an overview, say) can be read
// meanwhile, and every change is written straight into the state. The fetcher has its own lock and may be called
// with `lock_` held (lock order engine, then fetcher), never the other way round; nothing the engine calls back
// into re-enters it.
class Watcher {
public:
    // `client` and `certificates` must not be null; `catalogue` neither. The fetcher counts bytes on the days of
    // `calendar` (until a pass or `setCalendar` brings another) and reads `wallClock` for dated Retry-After answers. `sourceStates` and `bytesByDay` are the
    // fetcher's saved records, `historyDays` the days of history pruning keeps (the application passes 90).
    Watcher(std::shared_ptr<const Catalogue> catalogue, std::shared_ptr<HTTPClient> client,
            std::shared_ptr<CertificateReading> certificates, Calendar calendar, PoliteFetcher::Clock wallClock,
            WatchState state, SourceStates sourceStates, BytesByDay bytesByDay, int historyDays,
            WatcherSettings settings = {});

    Watcher(const Watcher&) = delete;
    Watcher& operator=(const Watcher&) = delete;

    // --- What it holds. Readers get copies (or shared immutable values).

    // The catalogue every operation works with.
    std::shared_ptr<const Catalogue> catalogue() const;
    // A newer catalogue staged by `adopt`, taken over when the next pass starts; null when none is staged.
    std::shared_ptr<const Catalogue> nextCatalogue() const;
    // The reader of an app's domains, built from the client, the certificate reader and the current catalogue.
    std::shared_ptr<const DomainReader> domainReader() const;
    // The fetcher, which serialises its own records; the application's catalogue check fetches through it.
    PoliteFetcher& fetcher() { return fetcher_; }
    // A copy of everything remembered between passes.
    WatchState state() const;
    // The state as it is now, shared and never changed: every reader until the next change (the pass's overview,
    // the screens' and the monthly report's, a save) shares it. The engine writes to a copy of it from then on.
    std::shared_ptr<const WatchState> snapshot() const;
    int historyDays() const;
    void setHistoryDays(int days);
    // The lower bounds, in seconds, of the poll interval of status and history sources and of changelog and SDK
    // release sources. 0 (no floor) until set.
    double statusFloor() const;
    double releasesFloor() const;
    const WatcherSettings& settings() const { return settings_; }

    // --- Small operations.

    // Sets both poll floors (seconds; 0 for none). The application calls it before every pass.
    void setFloors(double status, double releases);
    // Stages a catalogue for the next pass, replacing any staged before. Nothing else changes until then.
    void adopt(std::shared_ptr<const Catalogue> next);
    // The first step of a pass: a staged catalogue becomes the current one, the domain reader is rebuilt on it
    // (same client and certificate reader), and nothing stays staged. Returns the catalogue the pass works with,
    // the current one when nothing was staged.
    std::shared_ptr<const Catalogue> takeStagedCatalogue();
    // Copies of the fetcher's per-address records and bytes per day, for saving.
    SourceStates sourceStates() const;
    BytesByDay bytesByDay() const;
    // Replaces the whole state.
    void replaceState(WatchState state);
    // Takes these items off the record of those handed out for notification, because none of them reached the
    // user (no notification server took them): the next pass that still finds one at the act-now level hands it
    // out again. Ids not on the record are passed over.
    void forgetNotified(const std::vector<std::string>& itemIDs);
    // The computer slept over `slept`: every source's stretch ends when the sleep began, unless the source was read
    // again since the wake (ReadMarks::slept). The application tells it as soon as it notices a wake, so that an
    // overview built before the pass after it ends does not speak for the time asleep; that pass, given the sleep,
    // tells it again, which changes nothing more.
    void noteSleep(const DateInterval& slept);

    // --- Endpoint checks and check history.

    // Checks one of an app's own endpoints with a HEAD request through the shared client, without extra headers
    // and with the client's own timeout, and adds the result to the endpoint's history (key: the endpoint as
    // written) at `now`; the answer's wire bytes count for `now`'s day. An address that is not http or https is
    // not sent and records a failure; an offline machine records nothing. Returns what the check came to.
    EndpointCheck check(const std::string& endpoint, Date now);
    // Adds a result to the history under `key` (joined into a run or appended; at most 3,000 kept).
    void stateAppend(const std::string& key, const CheckResult& result);
    // Records a connected service's check for an app (by its name): a result with these values and no run, under
    // "svc|" + app + "|" + service.
    void recordServiceCheck(const std::string& app, const ServiceRef& service, bool ok, std::optional<int> status,
                            Date at, std::int64_t milliseconds);
    // Bytes from now on count on the days of `calendar`: the application hands over the user's calendar, read
    // afresh, before each pass.
    void setCalendar(Calendar calendar);
    // Counts bytes read outside the fetcher for `now`'s day.
    void addBytes(std::int64_t bytes, Date now);
    // A fresh domain report that lists problems, laid over the stored one (see keepDomainReport).
    static DomainReport keep(const DomainReport& fresh, const DomainReport& stored);

    // --- Pruning.

    // Bounds the state to the history days before `now` with the current catalogue (see pruneState).
    void prune(Date now);

    // --- Overview: what the screens show. Both only read the state.

    // Side signals from the check history: the runs of each connected service's checks for an app in `apps`,
    // then the runs of failed checks of the apps' endpoints (see CheckSignals).
    std::vector<SideSignal> observations(const std::vector<WatchedApp>& apps) const;
    // Every stored incident and release judged against every app, the deadlines, the attention items and the
    // answer (see OverviewBuilder), with the engine's own observations followed by `extraObservations`. `days` is
    // the history the caller shows (8, 30 or 90; the watch pass 14). Built from the state's snapshot without the
    // engine's lock, so the state is read and written meanwhile and a pass runs to its end; `codeSearch` is called
    // one release at a time and may read the engine.
    Overview overview(const std::vector<WatchedApp>& apps, const std::vector<SideSignal>& extraObservations,
                      Date now, int days, const Calendar& calendar,
                      const CodeSearchCallback& codeSearch = codeNotSearched) const;

    // --- End of overview.

    // --- Ingest and merge.

    // Reads a changed body of a planned source with the reader its role names (without the lock, with the current
    // catalogue) and folds what it says into the state (see ingest.hpp). Never fails.
    void ingest(const WatchedSource& source, std::string_view body, Date now);
    // The same within a pass, which says whose summaries it has read so far (see CurrentSummaries); returns how far
    // back what the body lists reaches (listedFrom).
    std::optional<Date> ingest(const WatchedSource& source, std::string_view body, Date now,
                               const std::set<std::string>& currentSummaries);
    // The incident to store when a source reads one again (see mergeIncident).
    static Incident merge(const std::optional<Incident>& stored, const Incident& fresh);
    // Whether a release tag belongs to the package `name` (see isReleaseOf in release_tag.hpp).
    static bool isReleaseOf(std::string_view name, std::string_view tag);
    // The status kinds whose sources list only open incidents.
    static const std::set<std::string>& listsOnlyOpen();

    // --- End of ingest and merge.

    // --- The watch pass.

    // One pass over the watched apps: the sources due (all when `force` is set) are fetched and their changed
    // bodies read into the state; a source failing for the third time in a row is listed as failing; unless the
    // pass finds the machine offline (no server answered, see passIsOffline; the failures of such a pass are not
    // held against the sources), domains older than a day and endpoints not checked for 299 seconds are read
    // again (all when forced; domains one at a time, endpoints of different hosts up to four side by side, each
    // check stamped with `now` plus the time the pass has run so far on the steady clock); incidents that came and
    // went during `slept` are marked; old history is pruned as of the latest moment the servers' answers vouched for
    // (never as of `now` alone); and the act-now items of a 14-day overview (in `calendar`) not handed out before are
    // picked for notification and recorded (during `quiet` hours only incidents). Bytes are counted on the days of
    // `calendar` from the start of the pass on. Never fails.
    //
    // Blocks on the network: call it from a worker thread. Passes run one at a time (a second call waits for the
    // first). The engine's lock is released around every wait (each due test, the fetch, each failed source's
    // record, the reading of a changed body, each domain read and endpoint check), so other operations run
    // meanwhile; only the incident keys known before the pass and the due list are kept across those waits.
    TickReport tick(const std::vector<WatchedApp>& apps, Date now, std::optional<DateInterval> slept, bool force,
                    bool quiet, const std::vector<SideSignal>& extraObservations, const Calendar& calendar);

    // Stops network use for good, because the program is quitting: the client's requests in flight are aborted
    // and later ones fail at once. A pass in flight keeps what it has read so far, treats a stopped fetch as no
    // answer (the offline flag and the sources' records stay as they were), reads no further domain, checks no
    // further endpoint and hands nothing out; it returns soon after. May be called from any thread.
    void stop();
    bool stopped() const { return stopped_.load(); }

    // How many overviews the passes have built to pick from: a pass reuses the last one while nothing it was built
    // from changed (an answer that only carries on what a source is known for is no change, see
    // ReadMarks::onlyWentOn).
    std::uint64_t passOverviewsBuilt() const { return passOverviewsBuilt_.load(); }

    // --- End of the watch pass.

private:
    std::atomic<bool> stopped_{false};
    // One pass at a time; never taken by any other operation.
    std::mutex passLock_;
    // The latest moment the servers that answered vouched for (vouched_time.hpp); what the pass prunes as of. Only
    // the pass reads and writes it, under `passLock_`.
    std::optional<Date> vouched_;

    const WatcherSettings settings_;
    const std::shared_ptr<HTTPClient> client_;
    const std::shared_ptr<CertificateReading> certificates_;
    PoliteFetcher fetcher_;

    // The overview of the pass's last build with what it was built from; reused while none of that changed.
    struct PassOverview {
        std::uint64_t revision = 0;
        std::shared_ptr<const Catalogue> catalogue;
        std::vector<WatchedApp> apps;
        // The engine's observations followed by the caller's.
        std::vector<SideSignal> observations;
        std::string timeZone;
        std::chrono::year_month_day day;
        Overview overview;
    };

    // What an overview is built from, taken under `lock_`: the state's snapshot, the catalogue and the engine's
    // observations of `apps`.
    struct Inputs {
        std::shared_ptr<const WatchState> state;
        std::shared_ptr<const Catalogue> catalogue;
        std::vector<SideSignal> observations;
    };
    Inputs overviewInputs(const std::vector<WatchedApp>& apps) const;
    // The state to share with a reader. Called with `lock_` held.
    std::shared_ptr<const WatchState> shareState() const;

    // The pass's overview: the last one while the state, the catalogue, the apps, the observations and the day (in
    // `calendar`) are those it was built from, else a new one built from the state's snapshot. Called by the pass
    // (which holds `passLock_`) without `lock_`.
    const Overview& passOverview(const std::vector<WatchedApp>& apps, const std::vector<SideSignal>& extraObservations,
                                 Date now, const Calendar& calendar);
    // The state to write to: when it is shared with readers, a copy of it, which becomes the state. Called with
    // `lock_` held.
    WatchState& writable();
    // Takes `lock_` to write the state (see `writable`).
    [[nodiscard]] std::unique_lock<EngineLock> toWrite();
    // Marks the state as changed in what an overview reads. Called with `lock_` held.
    void stateChanged() { ++revision_; }

    mutable EngineLock lock_;
    // Counts the changes of the state an overview reads.
    std::uint64_t revision_ = 0;
    std::optional<PassOverview> passOverview_;
    std::atomic<std::uint64_t> passOverviewsBuilt_{0};
    // What each release's notes say, kept between overviews; guarded by `readingsLock_`, never with `lock_` taken
    // after it. The pass builds on it under that lock; `overview`, whose code searches may take long, builds on a
    // copy of it taken under the lock and adds what its copy read after.
    mutable std::mutex readingsLock_;
    mutable ReleaseReadings releaseReadings_;
    std::shared_ptr<const Catalogue> catalogue_;
    std::shared_ptr<const Catalogue> nextCatalogue_;
    std::shared_ptr<const DomainReader> domainReader_;
    // Written only through `writable` (or `toWrite`), never while shared with a reader.
    std::shared_ptr<WatchState> state_;
    // Whether `state_` was shared with a reader since it was last copied.
    mutable bool stateShared_ = false;
    int historyDays_;
    double statusFloor_ = 0;
    double releasesFloor_ = 0;
};

}  // namespace quillmere
