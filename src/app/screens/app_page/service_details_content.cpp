/*
 * Works out the inspector's content for one service of a watched app. That content is a heading,
 * one sentence on the service's state, the week's incident counts and reasons, evidence lines from
 * the app's packages and models, how much the app relies on the service, a no-feed note, a status
 * link and unchecked models. inspectorContent drives the Inspection helpers in turn. It keeps the
 * vendor's incidents that ran in the last week, narrows them to those touching the service, and
 * then builds the sentence in stages, letting later cases replace earlier ones. An incident's
 * standing comes from IncidentReach::decide at the given time, called afresh wherever it is
 * needed.
 */
#include "app/screens/app_page/service_details_content.hpp"

#include <algorithm>
#include <chrono>
#include <iterator>
#include <string_view>

#include "app/screens/pieces/outside_link.hpp"
#include "core/model/phrases.hpp"
#include "core/model/text/unicode.hpp"
#include "core/watch/lines/known_lines.hpp"
#include "core/watch/lines/open_lines.hpp"
#include "core/model/verdicts/incident_reach.hpp"

namespace quillmere {

namespace Inspection {

namespace {

// Null when the service has no vendor ID or the catalogue doesn't list that vendor.
const Vendor* vendorOf(const ServiceRef& service, const Catalogue& catalogue) {
    const auto id = service.vendorID();
    return id ? catalogue.vendor(*id) : nullptr;
}

bool touchesService(const IncidentAssessment& assessment, const ServiceRef& service) {
    return std::find(assessment.touched.begin(), assessment.touched.end(), service) != assessment.touched.end();
}

// A counted incident judged affecting that runs now.
bool affectingNow(const IncidentAssessment& assessment, Date now) {
    const IncidentReach::Decision decision = IncidentReach::decide(assessment, now);
    return decision.affected() && decision.running;
}

}  // namespace

std::string countText(int count, bool counted) {
    // A counted week shows the bare number, zero included.
    if (counted) return std::to_string(count);
    // An uncounted week shows what was seen, or a dash when nothing was: (3, false) gives "3 seen"
    // and (0, false) gives the dash.
    return count > 0 ? std::to_string(count) + " seen" : "\u2014";
}

std::vector<IncidentAssessment> recentIncidents(const ServiceRef& service,
                                                const std::vector<IncidentAssessment>& incidents,
                                                const DayWindow& week, Date now) {
    std::vector<IncidentAssessment> recent;
    const auto vendor = service.vendorID();
    // A service without a vendor ID gets no incidents at all.
    if (!vendor) return recent;
    std::copy_if(incidents.begin(), incidents.end(), std::back_inserter(recent),
                 [&](const IncidentAssessment& assessment) {
                     // The test is on the vendor, not the service: every incident of the vendor
                     // running at any time in the week is kept, whether or not it touched this
                     // service.
                     return assessment.incident.vendor == *vendor &&
                            IncidentReach::ranDuring(assessment, week.start, week.end, now);
                 });
    return recent;
}

std::vector<IncidentAssessment> touchingIncidents(const std::vector<IncidentAssessment>& recent,
                                                  const ServiceRef& service, Date now, bool counted) {
    std::vector<IncidentAssessment> touching;
    std::copy_if(recent.begin(), recent.end(), std::back_inserter(touching),
                 [&service, now, counted](const IncidentAssessment& assessment) {
                     const IncidentReach::Decision decision = IncidentReach::decide(assessment, now);
                     // With counted true, only incidents that count are kept; with false,
                     // uncounted ones are kept too unless judged not the user's.
                     const bool said = decision.counts || (!counted && !decision.notYou());
                     return said && touchesService(assessment, service);
                 });
    return touching;
}

std::string sentence(const std::vector<IncidentAssessment>& touching, const std::string& appName, Date now,
                     const Calendar& calendar, const std::string& stateNow) {
    if (touching.empty()) return "Normal for " + appName + ".";
    // The first running, one that counts before one that doesn't, and of those one affecting first.
    std::optional<IncidentReach::Decision> running;
    // Counting beats not counting; between equals, affecting beats not affecting. The loop
    // replaces only on strictly stronger, so ties keep the earlier incident.
    const auto stronger = [](const IncidentReach::Decision& one, const IncidentReach::Decision& other) {
        if (one.counts != other.counts) return one.counts;
        return one.affecting() && !other.affecting();
    };
    for (const IncidentAssessment& assessment : touching) {
        const IncidentReach::Decision decision = IncidentReach::decide(assessment, now);
        if (decision.running && (!running || stronger(decision, *running))) running = decision;
    }
    if (running) {
        const std::string said =
            running->affecting() ? "Affecting " + appName + " now" : "Might be affecting " + appName;
        return said + (running->notCounted() ? ", " + running->notCountedWords() : std::string()) + ".";
    }
    // The latest start; of equal starts the first.
    const IncidentAssessment* latest = &touching.front();
    for (const IncidentAssessment& assessment : touching)
        if (assessment.incident.started > latest->incident.started) latest = &assessment;
    const IncidentReach::Decision decision = IncidentReach::decide(*latest, now);
    const std::string notCounted = decision.notCounted() ? ", " + decision.notCountedWords() : "";
    // stateNow opens the sentence, so what is known of the present comes before the past incident
    // and its day.
    return stateNow + " It " + (decision.affecting() ? "affected" : "may have touched") + " " + appName + " on " +
           Phrases::day(latest->incident.started, now, calendar) + notCounted + ".";
}

std::optional<std::string> liveNotYouSentence(const std::vector<IncidentAssessment>& incidents,
                                              const ServiceRef& service, const Catalogue& catalogue, Date now) {
    // This searches all incidents, not only the week's: it takes the first that is judged not the
    // user's, is not maintenance, is running and touches this service.
    for (const IncidentAssessment& assessment : incidents) {
        const IncidentReach::Decision decision = IncidentReach::decide(assessment, now);
        if (!decision.notYou() || decision.maintenance || !decision.running || !touchesService(assessment, service))
            continue;
        const Vendor* vendor = catalogue.vendor(assessment.incident.vendor);
        // The vendor's ID is shown when the catalogue has no entry for it.
        return (vendor != nullptr ? vendor->name : assessment.incident.vendor) + " incident open, not you.";
    }
    return std::nullopt;
}

std::string quietSentence(const ServiceKnown& service, const std::string& appName, const AppKnowledge& known,
                          const DayWindow& week, const Calendar& calendar) {
    // A week read all through gives the plain sentence; otherwise the start of the current read
    // stretch dates it, if there is one.
    if (known.serviceOver(service.service, week.start, week.end)) return "Normal for " + appName + ".";
    const auto since = ReadStretches::since(service.stretches, known.asOf);
    if (!since) return "Normal for " + appName + " now.";
    return "Normal for " + appName + " since " + Phrases::day(*since, known.asOf, calendar) + ".";
}

std::optional<std::string> openSentence(const std::vector<IncidentAssessment>& touching,
                                        const std::vector<IncidentAssessment>& incidents, const ServiceRef& service,
                                        const Catalogue& catalogue, Date now) {
    // Returns nothing when a touching incident is affecting the app now, so the affecting sentence
    // is kept.
    if (std::any_of(touching.begin(), touching.end(),
                    [now](const IncidentAssessment& assessment) { return affectingNow(assessment, now); }))
        return std::nullopt;
    std::vector<IncidentAssessment> open;
    std::copy_if(incidents.begin(), incidents.end(), std::back_inserter(open),
                 [&](const IncidentAssessment& assessment) {
                     // Open incidents are looked for among all incidents, not only the week's.
                     return touchesService(assessment, service) && IncidentReach::decide(assessment, now).open;
                 });
    if (open.empty()) return std::nullopt;
    // It begins with the app's or the vendor's name, which keeps its letters.
    return *OpenLines::ofApp(open.front().app, open, catalogue, now) + ".";
}

std::vector<std::string> evidence(const ServiceRef& service, const AppStack& stack, const Catalogue& catalogue) {
    std::vector<std::string> lines;
    const auto vendorID = service.vendorID();
    // Without a vendor ID there is nothing to match, so neither packages nor models are searched.
    if (!vendorID) return lines;
    // When the catalogue lists no SDKs, packages are skipped but models are still checked.
    if (const Vendor* vendor = catalogue.vendor(*vendorID); vendor && vendor->sdks) {
        for (const PackageUse& package : stack.packages) {
            const bool isSDK = std::any_of(vendor->sdks->begin(), vendor->sdks->end(), [&package](const SDK& sdk) {
                // A package matches on both name and ecosystem, so a same-named package from
                // another ecosystem is left out.
                return sdk.name == package.name && sdk.eco == package.ecosystem;
            });
            if (isSDK)
                lines.push_back(package.file + " · \"" + package.declared.value_or(package.resolved.value_or("")) +
                                "\"");
        }
    }
    for (const ModelUse& model : stack.modelUses) {
        const bool ofVendor =
            std::any_of(catalogue.modelFamilies.begin(), catalogue.modelFamilies.end(), [&](const ModelFamily& family) {
                // A model belongs to the vendor when its name starts with the prefix of one of the
                // vendor's model families.
                return family.vendor == *vendorID && model.name.starts_with(family.prefix);
            });
        if (ofVendor)
            lines.push_back((model.locations.empty() ? std::string() : model.locations.front().description()) +
                            " · " + model.name);
    }
    return lines;
}

std::string relianceEnding(Reliance reliance, const std::string& appName) {
    // The returned text ends the feature sentence, so it carries the full stop for each case.
    switch (reliance) {
    case Reliance::stopsApp: return ". If it's down, " + appName + " stops.";
    case Reliance::degrades: return ".";
    case Reliance::internalOnly: return ". Your customers wouldn't notice it.";
    }
    // Reached only for a value outside the listed cases.
    return ".";
}

std::optional<std::string> noFeed(const ServiceRef& service, const Catalogue& catalogue) {
    const Vendor* vendor = vendorOf(service, catalogue);
    if (!vendor) return std::nullopt;
    // A changelog page is checked first, so when both the changelog and the status page have no
    // feed, only the changelog note is given.
    if (vendor->changelog && vendor->changelog->kind == "page")
        return vendor->name + "'s changelog has no feed. Quillmere reads the page once a day and keeps each dated entry.";
    if (vendor->status.kind == "page")
        return vendor->name + "'s status page has no feed. Quillmere reads its headline only, and never turns amber "
                              "from it.";
    return std::nullopt;
}

std::optional<QUrl> statusURL(const ServiceRef& service, const Catalogue& catalogue) {
    const Vendor* vendor = vendorOf(service, catalogue);
    if (!vendor) return std::nullopt;
    std::string address = vendor->status.url;
    // For the statuspage kind, the address is cut where "/api/v2/" begins, so the link goes to the
    // page itself rather than its data path.
    if (vendor->status.kind == "statuspage")
        if (const auto api = address.find("/api/v2/"); api != std::string::npos) address.resize(api);
    // The catalogue can be a downloaded edition: only a web page is linked, never a file or a script.
    QUrl url(QString::fromStdString(address), QUrl::StrictMode);
    if (!isOpenableWebAddress(url)) return std::nullopt;
    return url;
}

}  // namespace Inspection

namespace Inspection {

// Only models of this vendor's families are named.
std::optional<std::string> modelsUnchecked(const ServiceRef& service, const AppKnowledge& known,
                                           const Catalogue& catalogue, const Calendar& calendar) {
    const auto vendorID = service.vendorID();
    const Vendor* vendor = vendorID ? catalogue.vendor(*vendorID) : nullptr;
    if (vendor == nullptr) return std::nullopt;
    std::vector<std::string> models;
    // Starts true and turns false once any named model wasn't read before.
    bool allReadBefore = true;
    for (const std::string& model : known.modelsUnchecked) {
        const bool ofVendor =
            std::any_of(catalogue.modelFamilies.begin(), catalogue.modelFamilies.end(), [&](const ModelFamily& family) {
                return family.vendor == vendor->id && model.starts_with(family.prefix);
            });
        if (!ofVendor) continue;
        models.push_back(model);
        const auto& before = known.modelsReadBefore;
        allReadBefore = allReadBefore && std::find(before.begin(), before.end(), model) != before.end();
    }
    // Returns nothing when none of the unchecked models belong to this vendor.
    if (models.empty()) return std::nullopt;
    // The "since" part is added only when every named model was read before and a last-read time
    // exists.
    const std::string since = allReadBefore && known.modelsLastRead
                                  ? " since " + KnownLines::lastReadWhen(*known.modelsLastRead, known.asOf, calendar)
                                  : std::string();
    // One model gives "isn't" and more give "aren't".
    return Phrases::list(models) + (models.size() == 1 ? " isn't" : " aren't") +
           " checked for retirement: Quillmere hasn't read " + vendor->name + "'s deprecation pages" + since + ".";
}

}  // namespace Inspection

std::optional<InspectorContent> inspectorContent(const WatchedApp& app, const std::optional<ServiceRef>& service,
                                                 const std::vector<IncidentAssessment>& incidents,
                                                 const Catalogue& catalogue, Date now, const Calendar& calendar,
                                                 const AppKnowledge* known) {
    // Returns nothing when no service is selected or when the service isn't in the app's stack.
    if (!service) return std::nullopt;
    const auto& services = app.stack.services;
    const auto used = std::find_if(services.begin(), services.end(),
                                   [&service](const UsedService& entry) { return entry.service == *service; });
    if (used == services.end()) return std::nullopt;

    const DayWindow week = lastDays(weekDays, now, calendar);
    const auto recent = Inspection::recentIncidents(*service, incidents, week, now);
    // These counted incidents feed the touching count and the open-incident check.
    const auto touching = Inspection::touchingIncidents(recent, *service, now, true);
    // The sentence also speaks of those that touched the service without counting, with why.
    const auto said = Inspection::touchingIncidents(recent, *service, now, false);
    InspectorContent content;
    content.heading = catalogue.name(*service);
    const AppKnowledge nothing = Knowledge::nothingRead(app, catalogue, now);
    // Without passed knowledge, the nothing-read knowledge from Knowledge::nothingRead is used.
    const AppKnowledge& knowledge = known != nullptr ? *known : nothing;
    const ServiceKnown* read = knowledge.find(*service);
    // A service missing from the knowledge counts as having no source.
    const Known state = read != nullptr ? read->known : Known::noSource;
    // The counts speak of the week: only a week read all through is counted.
    content.counted = knowledge.serviceOver(*service, week.start, week.end);
    const Vendor* vendor = service->vendorID() ? catalogue.vendor(*service->vendorID()) : nullptr;
    // The vendor's name when the catalogue lists the vendor, else the service's own name.
    const std::string name = vendor ? vendor->name : catalogue.name(*service);
    const std::string unknown = read != nullptr ? KnownLines::serviceState(*read, name, now, calendar)
                                                : KnownLines::noStatusPage(KnownLines::Whose::it) + ".";
    // The sentence is built in stages, each able to replace the last: first from the touching
    // incidents or the quiet state, then a live not-you line, then an open-incident line, which
    // wins over both.
    if (said.empty()) {
        content.sentence =
            state != Known::checked ? unknown : Inspection::quietSentence(*read, app.name, knowledge, week, calendar);
    } else {
        // A past incident of a service that can't be read now: what is known of now is that it isn't known.
        content.sentence = Inspection::sentence(said, app.name, now, calendar,
                                                state == Known::checked ? std::string("Normal now.") : unknown);
    }
    // An incident running on the service that was judged not the user's still runs there: the service isn't normal.
    const bool runsOnService = std::any_of(said.begin(), said.end(), [now](const IncidentAssessment& one) {
        return IncidentReach::decide(one, now).running;
    });
    const auto live = Inspection::liveNotYouSentence(incidents, *service, catalogue, now);
    // A live not-you line replaces the sentence only when none of the incidents it speaks of is
    // running.
    if (!runsOnService && live) content.sentence = *live;
    // An incident still open on the service is said as its needs-you row says it.
    if (const auto open = Inspection::openSentence(touching, incidents, *service, catalogue, now)) content.sentence = *open;
    // recent counts the vendor's incidents of the week; touching counts only those that count and
    // touch this service.
    content.recent = static_cast<int>(recent.size());
    content.touching = static_cast<int>(touching.size());
    const auto notYou = std::find_if(recent.begin(), recent.end(), [now](const IncidentAssessment& assessment) {
        return IncidentReach::decide(assessment, now).notYou();
    });
    // The reason comes from the first of the week's incidents judged not the user's.
    if (notYou != recent.end()) content.reason = text::upperFirst(notYou->verdict.reason()) + ".";
    // Why the first that was not judged "not you" isn't counted, unless the sentence says so already.
    for (const IncidentAssessment& assessment : recent) {
        const IncidentReach::Decision decision = IncidentReach::decide(assessment, now);
        if (!decision.notCounted()) continue;
        if (content.sentence.find(decision.notCountedWords()) != std::string::npos) continue;
        const std::string why = text::upperFirst(decision.notCountedWords()) + ".";
        content.reason = content.reason ? *content.reason + " " + why : why;
        // Only one such reason is added, after any not-you reason.
        break;
    }
    content.evidence = Inspection::evidence(*service, app.stack, catalogue);
    content.feature = used->feature;
    content.ending = Inspection::relianceEnding(used->reliance, app.name);
    content.noFeed = Inspection::noFeed(*service, catalogue);
    content.statusURL = Inspection::statusURL(*service, catalogue);
    // Unchecked models are given only when knowledge was passed in.
    if (known != nullptr) content.modelsUnchecked = Inspection::modelsUnchecked(*service, *known, catalogue, calendar);
    return content;
}

}  // namespace quillmere
