#include "core/watch/overview/app_deadlines.hpp"

#include <algorithm>
#include <chrono>
#include <iterator>

#include "core/fetch/domain/domain_reader.hpp"
#include "core/stack/deadlines/deadlines.hpp"
#include "core/watch/items/knowledge.hpp"
#include "core/watch/plan/watch_plan.hpp"

namespace quillmere::AppDeadlines {
namespace {

constexpr std::chrono::seconds pastGrace{86'400};
constexpr std::chrono::seconds lookAhead{34'560'000};

void append(std::vector<Deadline>& to, std::vector<Deadline> more) {
    to.insert(to.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
}

bool isRegistrationOf(const Deadline& deadline, const std::string& apex) {
    return deadline.kind == DeadlineKind::domain && deadline.subject == apex;
}

// The host is the domain itself or a name under it.
bool isUnder(std::string_view host, std::string_view domain) {
    if (host == domain) return true;
    return host.size() > domain.size() && host.ends_with(domain) && host[host.size() - domain.size() - 1] == '.';
}

bool staysAfterPassing(DeadlineKind kind) {
    return kind == DeadlineKind::modelRetirement || kind == DeadlineKind::runtimeEnd;
}

}  // namespace

RuntimeTables RuntimeTables::of(const Catalogue& catalogue) {
    RuntimeTables tables;
    for (const auto& runtime : catalogue.runtimes) {
        if (tables.names.contains(runtime.id)) continue;
        const auto cut = runtime.name.find(" (");
        tables.names.emplace(runtime.id, runtime.name.substr(0, cut));
        if (runtime.source.url) tables.sources.emplace(runtime.id, *runtime.source.url);
    }
    return tables;
}

std::vector<ModelUse> modelUses(const AppStack& stack) {
    std::vector<ModelUse> uses;
    for (const auto& model : stack.models) {
        const auto first = std::find_if(stack.modelUses.begin(), stack.modelUses.end(),
                                        [&model](const ModelUse& use) { return use.name == model; });
        uses.push_back({model, first == stack.modelUses.end() ? std::vector<CodeLocation>{} : first->locations});
    }
    return uses;
}

std::vector<std::string> retirementReaders(const Catalogue& catalogue) {
    std::vector<std::string> readers;
    for (const auto& family : catalogue.modelFamilies) {
        if (std::find(readers.begin(), readers.end(), family.retirements) == readers.end())
            readers.push_back(family.retirements);
    }
    return readers;
}

std::optional<EarlierReading> keptFrom(const WatchedSource& source, const WatchState& state, Date now) {
    const Known known = Knowledge::ofSource(source, state, now);
    if (known == Known::checked) return std::nullopt;
    const auto reads = ReadStretches::asOf(Knowledge::readsOf(source.url, state), now);
    return EarlierReading{reads.empty() ? std::nullopt : std::optional<Date>(reads.back().to),
                          known == Known::couldntBeChecked};
}

namespace {

// A domain's date its latest reading couldn't read (`problem`) is kept from the reading that did (`readAt`, when
// known); offline, every date of it stands as its last reading left it.
std::optional<EarlierReading> keptFrom(const DomainReport& report, std::string_view problem,
                                       const std::optional<Date>& readAt, bool offline) {
    if (std::find(report.problems.begin(), report.problems.end(), problem) != report.problems.end())
        return EarlierReading{readAt, true};
    if (offline) return EarlierReading{report.readAt, true};
    return std::nullopt;
}

}  // namespace

std::vector<Deadline> models(const WatchedApp& app, const WatchState& state, const Catalogue& catalogue, Date now) {
    const auto uses = modelUses(app.stack);
    std::vector<Deadline> found;
    for (const auto& reader : retirementReaders(catalogue)) {
        std::vector<ModelUse> covered;
        for (const auto& use : uses) {
            const bool inFamily = std::any_of(
                catalogue.modelFamilies.begin(), catalogue.modelFamilies.end(), [&](const ModelFamily& family) {
                    return family.retirements == reader && use.name.starts_with(family.prefix);
                });
            if (inFamily) covered.push_back(use);
        }
        if (covered.empty()) continue;
        const auto stored = state.retirements.find(reader);
        if (stored == state.retirements.end()) continue;
        const ReaderSpec* spec = catalogue.reader(reader);
        const std::string page = spec ? spec->url : std::string();
        auto retiring = Deadlines::models(covered, app.name, stored->second, [&page](std::string_view) { return page; });
        if (spec != nullptr) {
            const auto kept = keptFrom(WatchedSource{spec->url, SourceRole::reader(reader), static_cast<double>(spec->poll)},
                                       state, now);
            for (Deadline& deadline : retiring) deadline.unconfirmed = kept;
        }
        append(found, std::move(retiring));
    }
    return found;
}

std::vector<Deadline> runtimes(const WatchedApp& app, const WatchState& state, const RuntimeTables& tables, Date now) {
    std::vector<Deadline> found;
    // Use by use, so that each date is said as its runtime's lifecycle source was read; one date per runtime and
    // cycle, the first use's.
    for (const RuntimeUse& use : app.stack.runtimes) {
        for (Deadline& deadline : Deadlines::runtimes({use}, app.name, state.lifecycles, tables.names, tables.sources)) {
            const bool seen = std::any_of(found.begin(), found.end(),
                                          [&deadline](const Deadline& earlier) { return earlier.id() == deadline.id(); });
            if (seen) continue;
            if (const auto source = tables.sources.find(use.runtime); source != tables.sources.end()) {
                deadline.unconfirmed = keptFrom(
                    WatchedSource{source->second, SourceRole::lifecycle(use.runtime), WatchPlan::dailyPoll}, state, now);
            }
            found.push_back(std::move(deadline));
        }
    }
    return found;
}

std::vector<Deadline> domains(const WatchedApp& app, const std::map<std::string, DomainReport>& reports,
                              const std::vector<Deadline>& earlier, bool offline) {
    std::vector<Deadline> found;
    const auto registered = [&](const std::string& apex) {
        const auto matches = [&apex](const Deadline& deadline) { return isRegistrationOf(deadline, apex); };
        return std::any_of(earlier.begin(), earlier.end(), matches) ||
               std::any_of(found.begin(), found.end(), matches);
    };
    for (const auto& domain : app.domains) {
        const auto stored = reports.find(domain);
        if (stored == reports.end()) continue;
        const DomainReport& report = stored->second;
        // A date the latest reading couldn't read, or read before the machine went offline, is one kept from an
        // earlier reading: it says so.
        if (report.certificateExpires) {
            found.push_back(Deadlines::certificate(domain, app.name, *report.certificateExpires,
                                                   report.certificateIssuer.value_or("")));
            found.back().unconfirmed =
                keptFrom(report, DomainReader::certificateUnreadable, report.certificateKeptFrom, offline);
        }
        if (report.registrationExpires && !registered(report.apex)) {
            found.push_back(Deadlines::domain(report.apex, std::nullopt, *report.registrationExpires, report.registrar));
            found.back().unconfirmed =
                keptFrom(report, DomainReader::registrationUnreadable, report.registrationKeptFrom, offline);
        }
    }
    return found;
}

std::vector<Deadline> collect(const std::vector<WatchedApp>& apps, const WatchState& state,
                              const Catalogue& catalogue, Date now) {
    const auto tables = RuntimeTables::of(catalogue);
    std::vector<Deadline> found;
    for (const auto& app : apps) {
        append(found, models(app, state, catalogue, now));
        append(found, runtimes(app, state, tables, now));
        append(found, domains(app, state.domains, found, state.offline));
    }
    if (std::any_of(apps.begin(), apps.end(), [](const WatchedApp& app) { return app.shipsToAppStore(); })) {
        const std::string reader(appleRequirementsReader);
        const auto entries = state.readerEntries.find(reader);
        auto apple = Deadlines::apple(entries == state.readerEntries.end() ? std::vector<ReaderEntry>{} : entries->second,
                                      now);
        if (const ReaderSpec* spec = catalogue.reader(reader)) {
            const auto kept =
                keptFrom(WatchedSource{spec->url, SourceRole::reader(reader), static_cast<double>(spec->poll)}, state, now);
            for (Deadline& deadline : apple) deadline.unconfirmed = kept;
        }
        append(found, std::move(apple));
    }
    return found;
}

std::vector<Deadline> current(std::vector<Deadline> deadlines, Date now) {
    const Date earliest = movedBy(now, -pastGrace);
    const Date latest = movedBy(now, lookAhead);
    std::erase_if(deadlines, [&](const Deadline& deadline) {
        const bool recent = deadline.date >= earliest || staysAfterPassing(deadline.kind);
        return !recent || deadline.date > latest;
    });
    return deadlines;
}

std::vector<Deadline> byDate(std::vector<Deadline> deadlines) {
    std::stable_sort(deadlines.begin(), deadlines.end(),
                     [](const Deadline& a, const Deadline& b) { return a.date < b.date; });
    return deadlines;
}

bool belongsTo(const Deadline& deadline, const WatchedApp& app) {
    if (deadline.app) return *deadline.app == app.name;
    if (deadline.kind != DeadlineKind::domain) return true;
    return std::any_of(app.domains.begin(), app.domains.end(),
                       [&deadline](const std::string& domain) { return isUnder(domain, deadline.subject); });
}

}  // namespace quillmere::AppDeadlines
