#include "core/watch/overview/overview_builder.hpp"

#include <algorithm>
#include <chrono>
#include <iterator>
#include <map>
#include <set>

#include "core/model/verdicts/incident_reach.hpp"
#include "core/stack/rules/breaking_lines.hpp"
#include "core/stack/rules/change_rules.hpp"
#include "core/watch/lines/lines.hpp"
#include "core/watch/lines/open_lines.hpp"
#include "core/watch/overview/app_deadlines.hpp"
#include "core/watch/overview/attention.hpp"
#include "core/watch/overview/kept_verdicts.hpp"
#include "core/watch/overview/mail_item.hpp"

namespace quillmere {

std::optional<SymbolLocations> codeNotSearched(const WatchedApp&, const std::vector<std::string>&,
                                               const std::vector<std::string>&) {
    return std::nullopt;
}

namespace OverviewBuilder {
namespace {

constexpr std::chrono::milliseconds spanOfDays(int count) { return std::chrono::days{count}; }

template <typename T>
void append(std::vector<T>& to, std::vector<T> more) {
    to.insert(to.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
}

std::vector<DomainReport> watchedDomainReports(const std::vector<WatchedApp>& apps, const WatchState& state) {
    std::vector<DomainReport> reports;
    for (const auto& app : apps) {
        for (const auto& domain : app.domains) {
            const auto stored = state.domains.find(domain);
            if (stored != state.domains.end()) reports.push_back(stored->second);
        }
    }
    return reports;
}

}  // namespace

namespace {

// A stored incident with its id.
using StoredIncident = std::map<std::string, Incident>::value_type;

// The stored incidents still open or ended at or after `windowStart`, in id order: what every app's incidents are
// picked from, found once for all of them.
std::vector<const StoredIncident*> incidentsInWindow(const WatchState& state, Date windowStart, Date now) {
    std::vector<const StoredIncident*> inWindow;
    for (const auto& stored : state.incidents) {
        if (stored.second.resolved.value_or(now) >= windowStart) inWindow.push_back(&stored);
    }
    return inWindow;
}

std::vector<IncidentAssessment> incidentsOf(const WatchedApp& app, const AppVendors& vendors,
                                            const IncidentRules& rules, const WatchState& state,
                                            const std::vector<SideSignal>& observations,
                                            const std::vector<const StoredIncident*>& inWindow, Date now) {
    std::vector<IncidentAssessment> judged;
    for (const StoredIncident* stored : inWindow) {
        const auto& [id, incident] = *stored;
        if (!vendors.uses(incident.vendor)) continue;
        // What evidence once decided outlives the evidence.
        auto assessment = KeptVerdicts::withKept(rules.assess(incident, app.name, app.stack, observations, now), state);
        assessment.whileAsleep = state.whileAsleep.contains(id);
        judged.push_back(std::move(assessment));
    }
    return judged;
}

}  // namespace

std::vector<IncidentAssessment> incidents(const WatchedApp& app, const AppVendors& vendors,
                                          const IncidentRules& rules, const WatchState& state,
                                          const std::vector<SideSignal>& observations, Date windowStart, Date now) {
    return incidentsOf(app, vendors, rules, state, observations, incidentsInWindow(state, windowStart, now), now);
}

std::vector<ChangeAssessment> changes(const WatchedApp& app, const AppVendors& vendors, const Catalogue& catalogue,
                                      const WatchState& state, Date windowStart, Date now,
                                      const CodeSearchCallback& codeSearch, ReleaseReadings* readings) {
    const std::vector<std::string> noModelQuotes;
    const AppPackages packages = AppPackages::of(app.stack);
    std::vector<ChangeAssessment> judged;
    for (const auto& [source, entries] : state.changes) {
        for (const auto& entry : entries) {
            const auto release = releaseToJudge(entry, packages, vendors, catalogue, windowStart, now);
            if (!release) continue;
            ReleaseReading readHere;
            if (readings == nullptr) {
                readHere.lines = BreakingLines::find(entry.html);
                readHere.symbols = ChangeRules::symbols(entry, readHere.lines, noModelQuotes);
            }
            const ReleaseReading& reading = readings == nullptr ? readHere : readings->of(entry);
            const auto matches = reading.symbols.empty()
                                     ? std::optional<SymbolLocations>(SymbolLocations{})
                                     : codeSearch(app, reading.symbols, releaseAnchors(entry, catalogue));
            judged.push_back(
                ChangeRules::assess(entry, reading.lines, app.name, release->current, noModelQuotes, matches));
        }
    }
    return judged;
}

int liveIncidents(const std::vector<IncidentAssessment>& assessments, Date now) {
    std::set<std::string> live;
    for (const auto& assessment : assessments) {
        const Incident& incident = assessment.incident;
        const IncidentReach::Decision decision = IncidentReach::decide(assessment, now);
        if (decision.running && !decision.maintenance && assessment.componentsKnown) {
            live.insert(incident.id);
        }
    }
    return static_cast<int>(live.size());
}

int servicesWatched(const std::vector<WatchedApp>& apps) {
    std::set<std::string> services;
    for (const auto& app : apps) {
        for (const auto& used : app.stack.services) services.insert(used.service.description());
    }
    return static_cast<int>(services.size());
}

int servicesUnchecked(const std::vector<WatchedApp>& apps, const WatchState& state, const Catalogue& catalogue,
                      Date now) {
    return Knowledge::counts(Knowledge::ofApps(apps, state, catalogue, now)).unchecked();
}

void markReadUntil(std::vector<IncidentAssessment>& incidents, const std::vector<AppKnowledge>& knowledge) {
    for (IncidentAssessment& assessment : incidents) {
        if (assessment.incident.resolved) continue;
        const AppKnowledge* known = Knowledge::find(knowledge, assessment.app);
        if (known == nullptr) continue;
        const auto vendor = std::find_if(known->services.begin(), known->services.end(), [&](const ServiceKnown& one) {
            return one.service.vendorID() == assessment.incident.vendor;
        });
        if (vendor == known->services.end() || vendor->known == Known::checked || vendor->known == Known::noSource) {
            continue;
        }
        // An incident kept from a read whose time the state no longer holds was read no later than its last change.
        assessment.readUntil = vendor->lastRead().value_or(assessment.incident.updated);
    }
}

std::vector<AttentionItem> withMailItem(std::vector<AttentionItem> items, std::optional<AttentionItem> mail) {
    if (!mail) return items;
    const auto firstFYI =
        std::find_if(items.begin(), items.end(), [](const AttentionItem& item) { return item.level == Level::fyi; });
    items.insert(firstFYI, std::move(*mail));
    return items;
}

Overview build(const std::vector<WatchedApp>& apps, const std::vector<SideSignal>& observations,
               const WatchState& state, const Catalogue& catalogue, Date now, int days, const Calendar& calendar,
               const CodeSearchCallback& codeSearch, ReleaseReadings* readings, std::string_view codeHost) {
    const Date incidentStart = movedBy(now, -spanOfDays(std::max(days, minimumIncidentDays)));
    const Date releaseStart = movedBy(now, -spanOfDays(releaseDays));
    const IncidentRules rules{catalogue};

    Overview overview;
    if (readings != nullptr) readings->startBuild();
    const auto inWindow = incidentsInWindow(state, incidentStart, now);
    for (const auto& app : apps) {
        const auto vendors = AppVendors::of(app.stack);
        append(overview.incidents, incidentsOf(app, vendors, rules, state, observations, inWindow, now));
        append(overview.changes, changes(app, vendors, catalogue, state, releaseStart, now, codeSearch, readings));
    }
    if (readings != nullptr) readings->forgetUnused();
    return knownAt(std::move(overview), apps, state, catalogue, now, calendar, codeHost);
}

Overview knownAt(Overview overview, const std::vector<WatchedApp>& apps, const WatchState& state,
                 const Catalogue& catalogue, Date now, const Calendar& calendar, std::string_view codeHost) {
    overview.knowledge = Knowledge::ofApps(apps, state, catalogue, now, codeHost);
    for (IncidentAssessment& assessment : overview.incidents) assessment.readUntil.reset();
    markReadUntil(overview.incidents, overview.knowledge);
    const auto deadlines = AppDeadlines::current(AppDeadlines::collect(apps, state, catalogue, now), now);

    auto items = Attention::items(overview.incidents, overview.changes, deadlines, catalogue, now, calendar);
    overview.items = withMailItem(std::move(items), mailItem(watchedDomainReports(apps, state)));
    overview.servicesWatched = servicesWatched(apps);
    const KnownCounts known = Knowledge::counts(overview.knowledge);
    overview.servicesUnchecked = known.unchecked();
    overview.servicesNeverRead = known.notCheckedYet;
    overview.servicesWithStatus = known.checked + known.unchecked();
    // The answer speaks of the services Quillmere reads a status page for: a technology's is nobody's to call
    // running normally.
    overview.answer = Lines::answer(overview.items, known, OpenLines::live(overview.incidents, now),
                                    OpenLines::titles(overview.incidents, catalogue, now), now, calendar);
    overview.deadlines = AppDeadlines::byDate(deadlines);
    // No time after now is shown: what a clock that ran ahead recorded is not when anything was last read.
    overview.lastRead = Knowledge::lastRead(state, now);
    overview.offlineSince = state.offline ? overview.lastRead : std::nullopt;
    return overview;
}

}  // namespace OverviewBuilder
}  // namespace quillmere
