#include "core/watch/items/knowledge.hpp"

#include <algorithm>
#include <set>
#include <utility>
#include <type_traits>
#include <variant>

#include "core/fetch/domain/domain_reader.hpp"
#include "core/watch/plan/watch_plan.hpp"

namespace quillmere {

bool ServiceKnown::over(Date from, Date to) const { return ReadStretches::cover(stretches, from, to); }

std::optional<Date> ServiceKnown::lastRead() const {
    if (stretches.empty()) return std::nullopt;
    return stretches.back().to;
}

const ServiceKnown* AppKnowledge::find(const ServiceRef& service) const {
    const auto found = std::find_if(services.begin(), services.end(),
                                    [&](const ServiceKnown& known) { return known.service == service; });
    return found == services.end() ? nullptr : &*found;
}

Known AppKnowledge::of(const ServiceRef& service) const {
    const ServiceKnown* found = find(service);
    return found == nullptr ? Known::noSource : found->known;
}

int AppKnowledge::count(Known known) const {
    return static_cast<int>(
        std::count_if(services.begin(), services.end(), [&](const ServiceKnown& one) { return one.known == known; }));
}

bool AppKnowledge::allChecked() const {
    return count(Known::notCheckedYet) == 0 && count(Known::notCheckedSince) == 0 &&
           count(Known::couldntBeChecked) == 0;
}

int AppKnowledge::withSource() const { return static_cast<int>(services.size()) - count(Known::noSource); }

namespace {

// How the services were read over [from, to), each with the moment its knowledge was worked out.
RangeKnown rangeOver(const std::vector<std::pair<const ServiceKnown*, Date>>& services, Date from, Date to) {
    RangeKnown range;
    std::optional<Date> since;
    bool allAtEnd = true;
    for (const auto& [service, asOf] : services) {
        if (service->known == Known::noSource) continue;
        ++range.services;
        const Date end = std::min(to, asOf);
        range.readBefore = range.readBefore || (!service->stretches.empty() && service->stretches.front().from < end) ||
                           (service->firstAnswer && *service->firstAnswer < end);
        // A range that begins at the very moment of knowing (today, at midnight) is known as that moment is.
        const bool justBegun = end == from && from < to && end == asOf;
        if (justBegun ? ReadStretches::since(service->stretches, end).has_value() : service->over(from, end)) {
            ++range.whole;
        } else if (ReadStretches::touch(service->stretches, from, end) ||
                   // A range that runs up to the moment of knowing holds a read made at that very moment.
                   (end == asOf && end > from && ReadStretches::since(service->stretches, end))) {
            ++range.part;
        } else {
            const auto last = service->lastRead();
            range.failed = range.failed || (service->known == Known::couldntBeChecked && (!last || *last < from));
        }
        const auto start = end > from ? ReadStretches::since(service->stretches, end) : std::nullopt;
        if (!start) allAtEnd = false;
        else since = since ? std::max(*since, *start) : *start;
    }
    if (allAtEnd && since && *since > from && range.services > 0) range.since = since;
    return range;
}

}  // namespace

RangeKnown AppKnowledge::over(Date from, Date to) const {
    std::vector<std::pair<const ServiceKnown*, Date>> all;
    for (const ServiceKnown& service : services) all.emplace_back(&service, asOf);
    return rangeOver(all, from, to);
}

bool AppKnowledge::serviceOver(const ServiceRef& service, Date from, Date to) const {
    const ServiceKnown* found = find(service);
    return found != nullptr && found->known != Known::noSource && found->over(from, std::min(to, asOf));
}

namespace Knowledge {
namespace {

template <class Rows>
bool holds(const std::map<std::string, Rows>& stored, const std::string& key) {
    return stored.contains(key);
}

// Whether a state saved before first answers were kept holds what the source said.
bool heldBefore(const WatchedSource& source, const WatchState& state) {
    return std::visit(
        [&](const auto& role) {
            using Role = std::decay_t<decltype(role)>;
            if constexpr (std::is_same_v<Role, SourceRole::Status>) return holds(state.statuses, role.vendor);
            // What a history feed said is kept with the status summary's incidents: nothing tells them apart.
            if constexpr (std::is_same_v<Role, SourceRole::History>) return false;
            if constexpr (std::is_same_v<Role, SourceRole::Changelog> || std::is_same_v<Role, SourceRole::Sdk>) {
                return holds(state.changes, source.url);
            }
            if constexpr (std::is_same_v<Role, SourceRole::Reader>) {
                return holds(state.readerEntries, role.id) || holds(state.retirements, role.id);
            }
            if constexpr (std::is_same_v<Role, SourceRole::Lifecycle>) return holds(state.lifecycles, role.runtime);
        },
        source.role.value);
}

bool isStatus(const WatchedSource& source) {
    return std::holds_alternative<SourceRole::Status>(source.role.value) ||
           std::holds_alternative<SourceRole::History>(source.role.value);
}

const WatchedSource* sourceAt(const std::vector<WatchedSource>& sources, const std::string& url) {
    const auto found =
        std::find_if(sources.begin(), sources.end(), [&](const WatchedSource& source) { return source.url == url; });
    return found == sources.end() ? nullptr : &*found;
}

bool failsNow(const std::string& url, const WatchState& state) {
    return state.failing.contains(url) || (state.askFailed && state.askFailed->contains(url));
}

// A history feed lists past incidents: it says what happened, not how the vendor is doing now. Every other source
// speaks for the moment it answered.
bool tellsPresent(const WatchedSource& source) {
    return !std::holds_alternative<SourceRole::History>(source.role.value);
}

// The times the sources' answers speak for at `now`, joined. A history feed fills the past of what tells the present:
// it speaks for no moment after the latest one its status page speaks for.
std::vector<ReadStretch> stretchesOf(const std::vector<WatchedSource>& sources, const WatchState& state, Date now) {
    std::vector<ReadStretch> present;
    std::vector<ReadStretch> past;
    for (const WatchedSource& source : sources) {
        // While its request fails or the machine is offline, a source's stretch does not run on to now.
        SourceReads reads = readsOf(source.url, state);
        if (state.offline || failsNow(source.url, state)) ReadStretches::end(reads);
        for (const ReadStretch& stretch : ReadStretches::asOf(reads, now))
            (tellsPresent(source) ? present : past).push_back(stretch);
    }
    present = ReadStretches::joined(std::move(present));
    if (present.empty()) return present;
    const Date latest = present.back().to;
    for (const ReadStretch& stretch : past)
        if (stretch.from <= latest) present.push_back({stretch.from, std::min(stretch.to, latest)});
    return ReadStretches::joined(std::move(present));
}

// What is known, at `now`, of what several sources speak for, whose stretches as of now are `stretches`: checked
// while a source that tells the present goes on; couldn't be checked while one fails, or the machine is offline and
// one answered before; not checked since its last read while some time is known of it; else not checked yet.
Known knownThrough(const std::vector<WatchedSource>& sources, const std::vector<ReadStretch>& stretches,
                   const WatchState& state, Date now) {
    bool answered = false;
    bool fails = false;
    for (const WatchedSource& source : sources) {
        const SourceReads reads = readsOf(source.url, state);
        if (tellsPresent(source) && !state.offline && !failsNow(source.url, state) &&
            ReadStretches::goesOn(reads, now)) {
            return Known::checked;
        }
        answered = answered || firstAnswer(source, state).has_value() || !reads.stretches.empty();
        fails = fails || failsNow(source.url, state);
    }
    if (fails || (state.offline && answered)) return Known::couldntBeChecked;
    return stretches.empty() ? Known::notCheckedYet : Known::notCheckedSince;
}

// Whether every planned source among these addresses is checked (an address not planned says nothing).
bool checkedAt(const std::vector<WatchedSource>& sources, const std::vector<std::string>& urls,
               const WatchState& state, Date now) {
    return std::all_of(urls.begin(), urls.end(), [&](const std::string& url) {
        const WatchedSource* source = sourceAt(sources, url);
        return source == nullptr || ofSource(*source, state, now) == Known::checked;
    });
}

// The status sources of the service's vendor (its status page, then its history feed); none for a technology or
// a vendor the catalogue lacks.
std::vector<WatchedSource> statusSources(const ServiceRef& service, const Catalogue& catalogue) {
    const auto vendorID = service.vendorID();
    const Vendor* vendor = vendorID ? catalogue.vendor(*vendorID) : nullptr;
    if (vendor == nullptr) return {};
    std::vector<WatchedSource> sources{WatchedSource{vendor->status.url, SourceRole::status(vendor->id), 0}};
    if (vendor->status.history) sources.push_back({*vendor->status.history, SourceRole::history(vendor->id), 0});
    return sources;
}

// What the vendor's status page said instead of an all-clear, when its latest answer was not understood.
std::optional<std::string> unclearOf(const ServiceRef& service, const WatchState& state) {
    const auto vendorID = service.vendorID();
    if (!vendorID) return std::nullopt;
    const auto stored = state.statuses.find(*vendorID);
    if (stored == state.statuses.end() || stored->second.understood) return std::nullopt;
    return stored->second.description.value_or("");
}

// Which of the model ids in the app's code have a retirement or deprecations page that is not checked: of them,
// those whose page was asked and couldn't be checked, and those whose pages were read before, with the latest time.
struct ModelsUnread {
    std::vector<std::string> unchecked;
    std::vector<std::string> couldntBeChecked;
    std::vector<std::string> readBefore;
    std::optional<Date> lastRead;
};

ModelsUnread modelsUnchecked(const WatchedApp& app, const std::vector<WatchedSource>& sources, const WatchState& state,
                             const Catalogue& catalogue, Date now) {
    ModelsUnread unread;
    for (const auto& model : app.stack.models) {
        const auto& families = catalogue.modelFamilies;
        const auto family = std::find_if(families.begin(), families.end(),
                                         [&](const ModelFamily& candidate) { return model.starts_with(candidate.prefix); });
        if (family == families.end()) continue;
        std::vector<std::string> urls;
        if (const ReaderSpec* reader = catalogue.reader(family->retirements)) urls.push_back(reader->url);
        const Vendor* vendor = catalogue.vendor(family->vendor);
        if (vendor != nullptr && vendor->deprecations) urls.push_back(vendor->deprecations->url);
        if (checkedAt(sources, urls, state, now)) continue;
        unread.unchecked.push_back(model);
        bool failed = false;
        bool neverRead = false;
        std::optional<Date> last;
        for (const std::string& url : urls) {
            const WatchedSource* source = sourceAt(sources, url);
            if (source == nullptr) continue;
            const Known known = ofSource(*source, state, now);
            failed = failed || known == Known::couldntBeChecked;
            neverRead = neverRead || known == Known::notCheckedYet;
            if (known != Known::notCheckedSince) continue;
            const auto stretches = stretchesOf({*source}, state, now);
            last = std::max(last.value_or(stretches.back().to), stretches.back().to);
        }
        if (failed) {
            unread.couldntBeChecked.push_back(model);
        } else if (!neverRead && last) {
            unread.readBefore.push_back(model);
            unread.lastRead = std::max(unread.lastRead.value_or(*last), *last);
        }
    }
    return unread;
}

// How each of the app's domains was read: a reading that could not read the certificate or the registration (or
// the name at all) failed for the dates it gives, and so does any while the machine is offline.
std::vector<DomainKnown> domainsOf(const WatchedApp& app, const WatchState& state) {
    std::vector<DomainKnown> domains;
    for (const std::string& domain : app.domains) {
        const auto stored = state.domains.find(domain);
        DomainKnown known{domain, DomainKnown::Read::notYet};
        if (stored != state.domains.end()) {
            const auto& problems = stored->second.problems;
            const bool failed = std::any_of(problems.begin(), problems.end(), [](const std::string& problem) {
                return problem == DomainReader::certificateUnreadable ||
                       problem == DomainReader::registrationUnreadable || problem == DomainReader::notADomainName;
            });
            // Offline, nothing of it is read now: its dates stand as the last reading left them.
            known.read = failed || state.offline ? DomainKnown::Read::failed : DomainKnown::Read::read;
        }
        domains.push_back(std::move(known));
    }
    return domains;
}

}  // namespace

SourceReads readsOf(const std::string& url, const WatchState& state) {
    if (state.reads) {
        const auto found = state.reads->find(url);
        if (found != state.reads->end()) return found->second;
    }
    SourceReads reads;
    if (state.lastAnswers) {
        const auto last = state.lastAnswers->find(url);
        if (last != state.lastAnswers->end()) reads.stretches.push_back({last->second, last->second});
    }
    return reads;
}

std::optional<Date> firstAnswer(const WatchedSource& source, const WatchState& state) {
    if (state.firstAnswers) {
        const auto found = state.firstAnswers->find(source.url);
        if (found != state.firstAnswers->end()) return found->second;
    }
    if (heldBefore(source, state)) return Date{};
    return std::nullopt;
}

Known ofSource(const WatchedSource& source, const WatchState& state, Date now) {
    const std::vector<WatchedSource> one{source};
    return knownThrough(one, stretchesOf(one, state, now), state, now);
}

Known ofService(const ServiceRef& service, const WatchState& state, const Catalogue& catalogue, Date now) {
    const auto sources = statusSources(service, catalogue);
    return sources.empty() ? Known::noSource : knownThrough(sources, stretchesOf(sources, state, now), state, now);
}

AppKnowledge ofApp(const WatchedApp& app, const WatchState& state, const Catalogue& catalogue, Date now,
                   std::string_view codeHost) {
    AppKnowledge knowledge;
    knowledge.app = app.name;
    knowledge.asOf = now;
    for (const auto& used : app.stack.services) {
        const auto status = statusSources(used.service, catalogue);
        if (status.empty()) {
            knowledge.services.push_back({used.service, Known::noSource});
            continue;
        }
        ServiceKnown one{used.service, Known::notCheckedYet, stretchesOf(status, state, now)};
        one.known = knownThrough(status, one.stretches, state, now);
        if (one.known != Known::checked) one.unclear = unclearOf(used.service, state);
        for (const WatchedSource& source : status) {
            const auto first = firstAnswer(source, state);
            if (first) one.firstAnswer = std::min(one.firstAnswer.value_or(*first), *first);
        }
        knowledge.services.push_back(std::move(one));
    }
    const auto sources = WatchPlan::sources({app}, catalogue, codeHost);
    for (const auto& source : sources) {
        if (const auto first = firstAnswer(source, state)) {
            knowledge.firstAnswer = knowledge.firstAnswer ? std::min(*knowledge.firstAnswer, *first) : *first;
        }
        if (isStatus(source)) continue;
        ++knowledge.releaseSources;
        const std::vector<WatchedSource> one{source};
        const auto stretches = stretchesOf(one, state, now);
        switch (knownThrough(one, stretches, state, now)) {
        case Known::checked: ++knowledge.releaseSourcesChecked; break;
        case Known::couldntBeChecked: ++knowledge.releaseSourcesCouldntBeChecked; break;
        case Known::notCheckedSince:
            ++knowledge.releaseSourcesReadBefore;
            knowledge.releasesLastRead = std::max(knowledge.releasesLastRead.value_or(stretches.back().to),
                                                  stretches.back().to);
            break;
        case Known::notCheckedYet:
        case Known::noSource: break;
        }
    }
    ModelsUnread models = modelsUnchecked(app, sources, state, catalogue, now);
    knowledge.modelsUnchecked = std::move(models.unchecked);
    knowledge.modelsCouldntBeChecked = std::move(models.couldntBeChecked);
    knowledge.modelsReadBefore = std::move(models.readBefore);
    knowledge.modelsLastRead = models.lastRead;
    knowledge.domains = domainsOf(app, state);
    return knowledge;
}

std::vector<AppKnowledge> ofApps(const std::vector<WatchedApp>& apps, const WatchState& state,
                                 const Catalogue& catalogue, Date now, std::string_view codeHost) {
    std::vector<AppKnowledge> all;
    all.reserve(apps.size());
    for (const auto& app : apps) all.push_back(ofApp(app, state, catalogue, now, codeHost));
    return all;
}

AppKnowledge nothingRead(const WatchedApp& app, const Catalogue& catalogue, Date now) {
    return ofApp(app, WatchState{}, catalogue, now);
}

const AppKnowledge* find(const std::vector<AppKnowledge>& knowledge, const std::string& app) {
    const auto found = std::find_if(knowledge.begin(), knowledge.end(),
                                    [&](const AppKnowledge& one) { return one.app == app; });
    return found == knowledge.end() ? nullptr : &*found;
}

AppKnowledge knownOrNothing(const std::vector<AppKnowledge>& knowledge, const WatchedApp& app,
                            const Catalogue* catalogue, Date now) {
    if (const AppKnowledge* found = find(knowledge, app.name)) return *found;
    return nothingRead(app, catalogue != nullptr ? *catalogue : Catalogue{}, now);
}

namespace {

// Each distinct service of the apps once, by its first app's knowledge, with that knowledge's moment.
std::vector<std::pair<const ServiceKnown*, Date>> distinctServices(const std::vector<AppKnowledge>& knowledge) {
    std::vector<std::pair<const ServiceKnown*, Date>> distinct;
    std::set<std::string> seen;
    for (const auto& app : knowledge) {
        for (const auto& one : app.services) {
            if (seen.insert(one.service.description()).second) distinct.emplace_back(&one, app.asOf);
        }
    }
    return distinct;
}

}  // namespace

KnownCounts counts(const std::vector<AppKnowledge>& knowledge) {
    KnownCounts counts;
    for (const auto& [one, asOf] : distinctServices(knowledge)) {
        switch (one->known) {
        case Known::checked: ++counts.checked; break;
        case Known::notCheckedSince:
            ++counts.notCheckedSince;
            if (const auto last = one->lastRead()) counts.lastRead = std::max(counts.lastRead.value_or(*last), *last);
            break;
        case Known::notCheckedYet: ++counts.notCheckedYet; break;
        case Known::couldntBeChecked: ++counts.couldntBeChecked; break;
        case Known::noSource: ++counts.noSource; break;
        }
    }
    return counts;
}

KnownCounts counts(const AppKnowledge& knowledge) { return counts(std::vector<AppKnowledge>{knowledge}); }

DatesRead datesRead(const std::vector<AppKnowledge>& knowledge) {
    DatesRead dates;
    bool anyRead = false;
    bool othersReadBefore = true;
    std::optional<Date> othersLastRead;
    std::set<std::string> named;
    for (const AppKnowledge& app : knowledge) {
        // An app with no release source and no model has none of them to read.
        const bool sourcesRead = app.releaseSourcesChecked == app.releaseSources && app.modelsUnchecked.empty();
        dates.othersUnread = dates.othersUnread || !sourcesRead;
        othersReadBefore = othersReadBefore &&
                           app.releaseSourcesChecked + app.releaseSourcesReadBefore == app.releaseSources &&
                           app.modelsReadBefore.size() == app.modelsUnchecked.size();
        dates.othersFailing =
            dates.othersFailing || app.releaseSourcesCouldntBeChecked > 0 || !app.modelsCouldntBeChecked.empty();
        for (const auto& last : {app.releasesLastRead, app.modelsLastRead})
            if (last) othersLastRead = std::max(othersLastRead.value_or(*last), *last);
        // A source asked that couldn't be checked now may have been read before: only what was never asked is
        // surely unread.
        anyRead = anyRead || app.releaseSourcesChecked > 0 || app.releaseSourcesCouldntBeChecked > 0 ||
                  app.releaseSourcesReadBefore > 0;
        for (const DomainKnown& domain : app.domains) {
            anyRead = anyRead || domain.read != DomainKnown::Read::notYet;
            if (domain.read == DomainKnown::Read::read || !named.insert(domain.domain).second) continue;
            (domain.read == DomainKnown::Read::failed ? dates.domainsFailed : dates.domainsNotYet).push_back(domain.domain);
        }
    }
    dates.all = !dates.othersUnread && dates.domainsFailed.empty() && dates.domainsNotYet.empty();
    dates.none = !anyRead && !dates.all;
    if (dates.othersUnread && othersReadBefore) dates.othersLastRead = othersLastRead;
    return dates;
}

RangeKnown over(const std::vector<AppKnowledge>& knowledge, Date from, Date to) {
    return rangeOver(distinctServices(knowledge), from, to);
}

std::optional<Date> lastRead(const WatchState& state, Date now) {
    if (state.lastGood && *state.lastGood <= now) return state.lastGood;
    std::optional<Date> latest;
    const auto consider = [&](const SourceReads& reads) {
        const auto known = ReadStretches::asOf(reads, now);
        if (!known.empty()) latest = latest ? std::max(*latest, known.back().to) : known.back().to;
    };
    if (state.reads) {
        for (const auto& [url, reads] : *state.reads) consider(reads);
    }
    if (state.lastAnswers) {
        for (const auto& [url, last] : *state.lastAnswers) {
            if (last <= now) latest = latest ? std::max(*latest, last) : last;
        }
    }
    return latest;
}

bool noteAnswer(WatchState& state, const std::string& url, Date now) {
    if (!state.firstAnswers) state.firstAnswers.emplace();
    const auto [first, added] = state.firstAnswers->emplace(url, now);
    if (added) return true;
    // A first answer stamped after this one was stamped by a clock that ran ahead: this one is the first now.
    if (first->second <= now) return false;
    first->second = now;
    return true;
}

bool noteRead(WatchState& state, const std::string& url, Date now) {
    if (!state.lastAnswers) state.lastAnswers.emplace();
    (*state.lastAnswers)[url] = now;
    return state.askFailed && state.askFailed->erase(url) > 0;
}

bool noteAskFailed(WatchState& state, const std::string& url) {
    if (!state.askFailed) state.askFailed.emplace();
    return state.askFailed->insert(url).second;
}

}  // namespace Knowledge
}  // namespace quillmere
