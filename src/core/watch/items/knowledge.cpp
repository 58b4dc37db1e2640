#include "core/watch/items/knowledge.hpp"

#include <algorithm>
#include <set>
#include <tuple>
#include <utility>
#include <type_traits>
#include <variant>

#include "core/watch/plan/watch_plan.hpp"

namespace quillmere {

Known AppKnowledge::of(const ServiceRef& service) const {
    const auto found = std::find_if(services.begin(), services.end(),
                                    [&](const ServiceKnown& known) { return known.service == service; });
    return found == services.end() ? Known::noSource : found->known;
}

int AppKnowledge::count(Known known) const {
    return static_cast<int>(
        std::count_if(services.begin(), services.end(), [&](const ServiceKnown& one) { return one.known == known; }));
}

bool AppKnowledge::allChecked() const {
    return count(Known::notCheckedYet) == 0 && count(Known::couldntBeChecked) == 0;
}

int AppKnowledge::withSource() const { return static_cast<int>(services.size()) - count(Known::noSource); }

bool KnownSpan::touches(Date start, Date end, Date now) const {
    return from < end && until.value_or(now) >= start;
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

// Whether every planned source among these addresses is checked (an address not planned says nothing).
bool checkedAt(const std::vector<WatchedSource>& sources, const std::vector<std::string>& urls,
               const WatchState& state) {
    return std::all_of(urls.begin(), urls.end(), [&](const std::string& url) {
        const WatchedSource* source = sourceAt(sources, url);
        return source == nullptr || ofSource(*source, state) == Known::checked;
    });
}

bool failsNow(const std::string& url, const WatchState& state) {
    return state.failing.contains(url) || (state.askFailed && state.askFailed->contains(url));
}

std::optional<Date> lastAnswer(const std::string& url, const WatchState& state) {
    if (!state.lastAnswers) return std::nullopt;
    const auto found = state.lastAnswers->find(url);
    if (found == state.lastAnswers->end()) return std::nullopt;
    return found->second;
}

// The status source of the service's vendor; none for a technology or a vendor the catalogue lacks.
std::optional<WatchedSource> statusSource(const ServiceRef& service, const Catalogue& catalogue) {
    const auto vendorID = service.vendorID();
    const Vendor* vendor = vendorID ? catalogue.vendor(*vendorID) : nullptr;
    if (vendor == nullptr) return std::nullopt;
    return WatchedSource{vendor->status.url, SourceRole::status(vendor->id), 0};
}

bool hasFeed(const std::optional<FeedSource>& feed, const std::string& url) { return feed && feed->url == url; }

// The vendor a release source speaks of: a changelog's or SDK feed's own, or the vendor whose changelog or
// deprecations page a reader reads; none for retirements, lifecycles and platform requirements.
std::optional<std::string> releaseVendor(const WatchedSource& source, const Catalogue& catalogue) {
    if (const auto* changelog = std::get_if<SourceRole::Changelog>(&source.role.value)) {
        return changelog->service.vendorID();
    }
    if (const auto* sdk = std::get_if<SourceRole::Sdk>(&source.role.value)) return sdk->vendor;
    if (!std::holds_alternative<SourceRole::Reader>(source.role.value)) return std::nullopt;
    for (const Vendor& vendor : catalogue.vendors) {
        if (hasFeed(vendor.changelog, source.url) || hasFeed(vendor.deprecations, source.url)) return vendor.id;
        if (!vendor.products) continue;
        for (const Product& product : *vendor.products) {
            if (hasFeed(product.changelog, source.url)) return vendor.id;
        }
    }
    return std::nullopt;
}

// The model ids in the app's code whose retirement or deprecations page is not checked, and of them those whose
// page was asked and couldn't be checked.
std::pair<std::vector<std::string>, std::vector<std::string>> modelsUnchecked(const WatchedApp& app,
                                                                               const std::vector<WatchedSource>& sources,
                                                                               const WatchState& state,
                                                                               const Catalogue& catalogue) {
    std::pair<std::vector<std::string>, std::vector<std::string>> unchecked;
    for (const auto& model : app.stack.models) {
        const auto& families = catalogue.modelFamilies;
        const auto family = std::find_if(families.begin(), families.end(),
                                         [&](const ModelFamily& candidate) { return model.starts_with(candidate.prefix); });
        if (family == families.end()) continue;
        std::vector<std::string> urls;
        if (const ReaderSpec* reader = catalogue.reader(family->retirements)) urls.push_back(reader->url);
        const Vendor* vendor = catalogue.vendor(family->vendor);
        if (vendor != nullptr && vendor->deprecations) urls.push_back(vendor->deprecations->url);
        if (checkedAt(sources, urls, state)) continue;
        unchecked.first.push_back(model);
        const bool failed = std::any_of(urls.begin(), urls.end(), [&](const std::string& url) {
            const WatchedSource* source = sourceAt(sources, url);
            return source != nullptr && ofSource(*source, state) == Known::couldntBeChecked;
        });
        if (failed) unchecked.second.push_back(model);
    }
    return unchecked;
}

}  // namespace

std::optional<Date> firstAnswer(const WatchedSource& source, const WatchState& state) {
    if (state.firstAnswers) {
        const auto found = state.firstAnswers->find(source.url);
        if (found != state.firstAnswers->end()) return found->second;
    }
    if (heldBefore(source, state)) return Date{};
    return std::nullopt;
}

Known ofSource(const WatchedSource& source, const WatchState& state) {
    const bool answered = firstAnswer(source, state).has_value();
    if (failsNow(source.url, state)) return Known::couldntBeChecked;
    if (!answered) return Known::notCheckedYet;
    return state.offline ? Known::couldntBeChecked : Known::checked;
}

std::optional<KnownSpan> spanOf(const WatchedSource& source, const WatchState& state) {
    const auto first = firstAnswer(source, state);
    if (!first) return std::nullopt;
    if (!failsNow(source.url, state) && !state.offline) return KnownSpan{*first, std::nullopt};
    const auto last = lastAnswer(source.url, state);
    if (!last) return std::nullopt;
    return KnownSpan{*first, std::max(*first, *last)};
}

Known ofService(const ServiceRef& service, const WatchState& state, const Catalogue& catalogue) {
    const auto source = statusSource(service, catalogue);
    return source ? ofSource(*source, state) : Known::noSource;
}

AppKnowledge ofApp(const WatchedApp& app, const WatchState& state, const Catalogue& catalogue,
                   std::string_view codeHost) {
    AppKnowledge knowledge;
    knowledge.app = app.name;
    for (const auto& used : app.stack.services) {
        const auto status = statusSource(used.service, catalogue);
        if (!status) {
            knowledge.services.push_back({used.service, Known::noSource});
            continue;
        }
        knowledge.services.push_back({used.service, ofSource(*status, state), true, spanOf(*status, state)});
    }
    const auto sources = WatchPlan::sources({app}, catalogue, codeHost);
    std::set<std::string> vendorsUnread;
    for (const auto& source : sources) {
        if (const auto first = firstAnswer(source, state)) {
            knowledge.firstAnswer = knowledge.firstAnswer ? std::min(*knowledge.firstAnswer, *first) : *first;
        }
        if (isStatus(source)) continue;
        ++knowledge.releaseSources;
        const Known read = ofSource(source, state);
        if (read == Known::checked) {
            ++knowledge.releaseSourcesChecked;
            continue;
        }
        if (read == Known::couldntBeChecked) ++knowledge.releaseSourcesCouldntBeChecked;
        if (auto vendor = releaseVendor(source, catalogue)) vendorsUnread.insert(std::move(*vendor));
    }
    for (auto& one : knowledge.services) {
        const auto vendorID = one.service.vendorID();
        one.releasesRead = !vendorID || !vendorsUnread.contains(*vendorID);
    }
    std::tie(knowledge.modelsUnchecked, knowledge.modelsCouldntBeChecked) =
        modelsUnchecked(app, sources, state, catalogue);
    return knowledge;
}

std::vector<AppKnowledge> ofApps(const std::vector<WatchedApp>& apps, const WatchState& state,
                                 const Catalogue& catalogue, std::string_view codeHost) {
    std::vector<AppKnowledge> all;
    all.reserve(apps.size());
    for (const auto& app : apps) all.push_back(ofApp(app, state, catalogue, codeHost));
    return all;
}

const AppKnowledge* find(const std::vector<AppKnowledge>& knowledge, const std::string& app) {
    const auto found = std::find_if(knowledge.begin(), knowledge.end(),
                                    [&](const AppKnowledge& one) { return one.app == app; });
    return found == knowledge.end() ? nullptr : &*found;
}

KnownCounts counts(const std::vector<AppKnowledge>& knowledge) {
    KnownCounts counts;
    std::set<std::string> seen;
    for (const auto& app : knowledge) {
        for (const auto& one : app.services) {
            if (!seen.insert(one.service.description()).second) continue;
            if (!one.releasesRead || one.known == Known::notCheckedYet || one.known == Known::couldntBeChecked) {
                ++counts.unread;
            }
            switch (one.known) {
            case Known::checked: ++counts.checked; break;
            case Known::notCheckedYet: ++counts.notCheckedYet; break;
            case Known::couldntBeChecked: ++counts.couldntBeChecked; break;
            case Known::noSource: ++counts.noSource; break;
            }
        }
    }
    return counts;
}

bool noteAnswer(WatchState& state, const std::string& url, Date now) {
    if (!state.firstAnswers) state.firstAnswers.emplace();
    return state.firstAnswers->emplace(url, now).second;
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
