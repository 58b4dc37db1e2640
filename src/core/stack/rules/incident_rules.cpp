#include "core/stack/rules/incident_rules.hpp"

#include <algorithm>
#include <optional>
#include <string>
#include <variant>

#include "core/model/phrases.hpp"
#include "core/model/text/unicode.hpp"
#include "core/stack/rules/model_mentions.hpp"

namespace quillmere {
namespace {

constexpr int componentListLimit = 80;
constexpr std::size_t updateCharactersSearched = 400;
constexpr std::string_view everywhere = "global";
constexpr std::string_view codeCategory = "code";
constexpr std::string_view nameSeparator = " \u00B7 ";

using Verdict = IncidentVerdict;

bool contains(const std::vector<std::string>& list, std::string_view value) {
    return std::ranges::find(list, value) != list.end();
}

bool containsAny(const std::vector<std::string>& list, const std::vector<std::string>& values) {
    return std::ranges::any_of(values, [&list](const std::string& value) { return contains(list, value); });
}

const Product* productWithID(const Vendor& vendor, std::string_view id) {
    if (!vendor.products) return nullptr;
    const auto found = std::ranges::find(*vendor.products, id, &Product::id);
    return found == vendor.products->end() ? nullptr : &*found;
}

// Whether the incident's components name this used service of `vendor`. An incident without components
// names every vendor and product reference. A vendor with no component names of its own (absent, not
// merely empty) and no products stands for its whole status page.
bool componentsName(const Incident& incident, const Vendor& vendor, const ServiceRef& service) {
    const auto& components = incident.components;
    if (service.isTechnology()) return false;
    if (components.empty()) return true;
    if (service.isVendor()) {
        if (!vendor.statusMatch) return !vendor.products || vendor.products->empty();
        return containsAny(*vendor.statusMatch, components);
    }
    const Product* product = productWithID(vendor, std::get<ServiceRef::Product>(service.value).id);
    return product != nullptr && containsAny(product->statusMatch, components);
}

// A region and an incident location meet when they are equal or one is the other narrowed by "-":
// "eu" meets "eu-west-1" either way round; "eu" does not meet "europe".
bool regionMeets(std::string_view region, std::string_view location) {
    const auto narrows = [](std::string_view longer, std::string_view shorter) {
        return longer.size() > shorter.size() && longer.starts_with(shorter) && longer[shorter.size()] == '-';
    };
    return region == location || narrows(location, region) || narrows(region, location);
}

bool regionRuleApplies(const Incident& incident, const std::vector<UsedService>& matched) {
    return !incident.locations.empty() && !contains(incident.locations, everywhere) &&
           std::ranges::all_of(matched, [](const UsedService& used) { return !used.regions.empty(); });
}

bool inIncidentLocations(const UsedService& used, const Incident& incident) {
    return std::ranges::any_of(used.regions, [&incident](const std::string& region) {
        return std::ranges::any_of(incident.locations,
                                   [&region](const std::string& location) { return regionMeets(region, location); });
    });
}

// Every region of every matched service once, sorted.
std::vector<std::string> allRegions(const std::vector<UsedService>& matched) {
    std::vector<std::string> regions;
    for (const auto& used : matched) regions.insert(regions.end(), used.regions.begin(), used.regions.end());
    std::ranges::sort(regions);
    regions.erase(std::unique(regions.begin(), regions.end()), regions.end());
    return regions;
}

// The title, one space and the beginning of the last update: where the models are looked for.
std::string modelSearchText(const Incident& incident) {
    std::string text = incident.title + " ";
    if (!incident.updates.empty()) text += text::graphemePrefix(incident.updates.back().text, updateCharactersSearched);
    return text;
}

std::vector<std::string> appModelsOf(const Catalogue& catalogue, const Vendor& vendor, const AppStack& stack) {
    std::vector<std::string> models;
    std::ranges::copy_if(stack.models, std::back_inserter(models), [&](const std::string& model) {
        return std::ranges::any_of(catalogue.modelFamilies, [&](const ModelFamily& family) {
            return family.vendor == vendor.id && model.starts_with(family.prefix);
        });
    });
    return models;
}

// "Shop calls Sonnet 4.5" when the incident names models of the vendor and none of them is one the app
// calls; nothing when either side names no model.
std::optional<std::string> otherModelsReason(const Catalogue& catalogue, const Vendor& vendor, const Incident& incident,
                                             std::string_view app, const AppStack& stack) {
    const auto mentions = ModelMentions::find(modelSearchText(incident), vendor.id);
    const auto models = appModelsOf(catalogue, vendor, stack);
    if (mentions.empty() || models.empty()) return std::nullopt;
    const bool anyNamed = std::ranges::any_of(models, [&mentions](const std::string& model) {
        return std::ranges::any_of(mentions,
                                   [&model](const std::string& mention) { return ModelMentions::matches(model, mention); });
    });
    if (anyNamed) return std::nullopt;
    std::vector<std::string> shown;
    std::ranges::transform(models, std::back_inserter(shown), ModelMentions::display);
    return std::string(app) + " calls " + Phrases::list(shown);
}

// Every touched service belongs to a catalogue vendor of category "code" (true when nothing is touched).
bool touchesOnlyCode(const Catalogue& catalogue, const std::vector<ServiceRef>& touched) {
    return std::ranges::all_of(touched, [&catalogue](const ServiceRef& service) {
        const auto vendorID = service.vendorID();
        const Vendor* vendor = vendorID ? catalogue.vendor(*vendorID) : nullptr;
        return vendor != nullptr && vendor->category == codeCategory;
    });
}

bool isTouched(const std::vector<ServiceRef>& touched, const std::optional<ServiceRef>& service) {
    return service && std::ranges::find(touched, *service) != touched.end();
}

// The app's signals whose span meets the incident's, both ends included; an open incident lasts until now.
std::vector<const SideSignal*> windowSignals(const Incident& incident, std::string_view app,
                                             const std::vector<SideSignal>& observations, Date now) {
    const Date end = incident.resolved.value_or(now);
    std::vector<const SideSignal*> signals;
    for (const auto& signal : observations) {
        if (signal.app == app && signal.from <= end && signal.to >= incident.started) signals.push_back(&signal);
    }
    return signals;
}

// Whether a signal may clear the incident: one that is part of a read over a window only when that window holds
// the incident's whole time, from its start to its end. An open incident runs to the end of the read's window, as
// late as a read can look. A read that saw only part of the incident may have missed what hit the app in the rest:
// it may say that something failed, but neither that nothing ran nor that all went well.
bool speaksForWholeIncident(const SideSignal& signal, const Incident& incident) {
    if (!signal.window) return true;
    return signal.window->holds(incident.started, incident.resolved.value_or(signal.window->to));
}

// Steps 7 and 8: what the app's own signals during the incident say, if anything.
std::optional<Verdict> signalVerdict(const Catalogue& catalogue, const Incident& incident, std::string_view app,
                                     const std::vector<ServiceRef>& touched,
                                     const std::vector<SideSignal>& observations, Date now) {
    const auto signals = windowSignals(incident, app, observations, now);
    const bool codeOnly = touchesOnlyCode(catalogue, touched);
    for (const SideSignal* signal : signals) {
        if (signal->outcome != SideSignal::Outcome::failed) continue;
        if ((!signal->service && !codeOnly) || isTouched(touched, signal->service)) {
            return Verdict::affecting(signal->detail);
        }
    }
    std::vector<const SideSignal*> aboutTouched;
    std::ranges::copy_if(signals, std::back_inserter(aboutTouched), [&](const SideSignal* signal) {
        return isTouched(touched, signal->service) && speaksForWholeIncident(*signal, incident);
    });
    if (aboutTouched.empty()) return std::nullopt;
    const auto passed = std::ranges::find(aboutTouched, SideSignal::Outcome::passed, &SideSignal::outcome);
    return Verdict::notYou((passed != aboutTouched.end() ? *passed : aboutTouched.front())->detail);
}

// How the user knows a touched service: its feature when the app gave one, else the part of its name
// after the vendor's ("Checkout" for "Acme · Checkout").
std::string shownName(const Catalogue& catalogue, const UsedService& used) {
    if (used.feature) return *used.feature;
    const std::string name = catalogue.name(used.service);
    const auto separator = name.rfind(nameSeparator);
    return separator == std::string::npos ? name : name.substr(separator + nameSeparator.size());
}

Verdict mightHave(const Catalogue& catalogue, const Vendor& vendor, const Incident& incident, std::string_view app,
                  const std::vector<UsedService>& touched) {
    std::vector<std::string> names;
    for (const auto& used : touched) names.push_back(shownName(catalogue, used));
    const std::string list = Phrases::list(names);
    if (incident.isMaintenance) return Verdict::mightHave("Planned maintenance on what " + std::string(app) + " uses: " + list);
    if (!incident.components.empty()) {
        return Verdict::mightHave(std::string(app) + " uses " + list + "; nothing on your side to say either way");
    }
    return Verdict::mightHave(vendor.name + " didn't say which part; " + std::string(app) + " uses " + list);
}

std::vector<ServiceRef> referencesOf(const std::vector<UsedService>& used) {
    std::vector<ServiceRef> references;
    std::ranges::transform(used, std::back_inserter(references), &UsedService::service);
    return references;
}

}  // namespace

IncidentRules::Judgement IncidentRules::judge(const Incident& incident, std::string_view app, const AppStack& stack,
                                              const std::vector<SideSignal>& observations, Date now) const {
    const std::string appName(app);
    const Vendor* vendor = catalogue.vendor(incident.vendor);
    if (vendor == nullptr) return {Verdict::notYou("Not a vendor Quillmere knows"), {}};

    const auto used = stack.uses(vendor->id);
    if (used.empty()) return {Verdict::notYou(appName + " doesn't use " + vendor->name), {}};

    std::vector<UsedService> matched;
    std::ranges::copy_if(used, std::back_inserter(matched),
                         [&](const UsedService& service) { return componentsName(incident, *vendor, service.service); });
    if (matched.empty()) {
        const std::string components = Phrases::clip(Phrases::list(incident.components), componentListLimit);
        return {Verdict::notYou("Only " + components + ", which " + appName + " doesn't use"), {}};
    }

    std::vector<UsedService> surviving = matched;
    if (regionRuleApplies(incident, matched)) {
        std::erase_if(surviving, [&incident](const UsedService& service) { return !inIncidentLocations(service, incident); });
        if (surviving.empty()) {
            return {Verdict::notYou("Only in " + Phrases::list(incident.locations) + "; " + appName + " runs in " +
                                    Phrases::list(allRegions(matched))),
                    {}};
        }
    }

    if (auto reason = otherModelsReason(catalogue, *vendor, incident, app, stack)) return {Verdict::notYou(*reason), {}};

    auto touched = referencesOf(surviving);
    if (auto verdict = signalVerdict(catalogue, incident, app, touched, observations, now)) {
        return {std::move(*verdict), std::move(touched)};
    }
    return {mightHave(catalogue, *vendor, incident, app, surviving), std::move(touched)};
}

IncidentAssessment IncidentRules::assess(const Incident& incident, std::string_view app, const AppStack& stack,
                                         const std::vector<SideSignal>& observations, Date now) const {
    auto judgement = judge(incident, app, stack, observations, now);
    const bool customerFacing = !judgement.touched.empty() && !touchesOnlyCode(catalogue, judgement.touched);
    return IncidentAssessment{
        .incident = incident,
        .app = std::string(app),
        .verdict = std::move(judgement.verdict),
        .touched = std::move(judgement.touched),
        .componentsKnown = !incident.components.empty(),
        .customerFacing = customerFacing,
        .whileAsleep = false,
    };
}

}  // namespace quillmere
