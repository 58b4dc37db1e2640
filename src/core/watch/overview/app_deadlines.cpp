#include "core/watch/overview/app_deadlines.hpp"

#include <algorithm>
#include <chrono>
#include <iterator>

#include "core/fetch/domain/domain_reader.hpp"
#include "core/stack/deadlines/deadlines.hpp"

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

std::vector<Deadline> models(const WatchedApp& app, const WatchState& state, const Catalogue& catalogue) {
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
        append(found, Deadlines::models(covered, app.name, stored->second, [&page](std::string_view) { return page; }));
    }
    return found;
}

std::vector<Deadline> runtimes(const WatchedApp& app, const WatchState& state, const RuntimeTables& tables) {
    return Deadlines::runtimes(app.stack.runtimes, app.name, state.lifecycles, tables.names, tables.sources);
}

std::vector<Deadline> domains(const WatchedApp& app, const std::map<std::string, DomainReport>& reports,
                              const std::vector<Deadline>& earlier) {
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
        // A date the latest reading couldn't read is one kept from an earlier reading: it says so.
        const auto unconfirmed = [&report](std::string_view problem) -> std::optional<std::string> {
            const bool failed = std::find(report.problems.begin(), report.problems.end(), problem) != report.problems.end();
            if (!failed) return std::nullopt;
            return "from an earlier reading; the latest couldn't read it";
        };
        if (report.certificateExpires) {
            found.push_back(Deadlines::certificate(domain, app.name, *report.certificateExpires,
                                                   report.certificateIssuer.value_or("")));
            found.back().unconfirmed = unconfirmed(DomainReader::certificateUnreadable);
        }
        if (report.registrationExpires && !registered(report.apex)) {
            found.push_back(Deadlines::domain(report.apex, std::nullopt, *report.registrationExpires, report.registrar));
            found.back().unconfirmed = unconfirmed(DomainReader::registrationUnreadable);
        }
    }
    return found;
}

std::vector<Deadline> collect(const std::vector<WatchedApp>& apps, const WatchState& state,
                              const Catalogue& catalogue, Date now) {
    const auto tables = RuntimeTables::of(catalogue);
    std::vector<Deadline> found;
    for (const auto& app : apps) {
        append(found, models(app, state, catalogue));
        append(found, runtimes(app, state, tables));
        append(found, domains(app, state.domains, found));
    }
    if (std::any_of(apps.begin(), apps.end(), [](const WatchedApp& app) { return app.shipsToAppStore(); })) {
        const auto entries = state.readerEntries.find(std::string(appleRequirementsReader));
        append(found, Deadlines::apple(entries == state.readerEntries.end() ? std::vector<ReaderEntry>{}
                                                                            : entries->second,
                                       now));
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

}  // namespace quillmere::AppDeadlines
