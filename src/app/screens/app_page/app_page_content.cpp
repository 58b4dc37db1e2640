/*
 * Builds everything an app page draws from plain model values: appPageContent is the entry, and
 * each AppPage function works out one part of the page. The knowledge-aware headline and subline
 * fall back to the plain versions when nothing about what was read needs saying, and otherwise
 * explain what is not known. The stack map groups services by layer, and each card gets a short
 * name, a health colour and a note built from describedLine, quietLine or the week's incidents.
 * The AppKnowledge (made as "nothing read" when absent) and the week's DayWindow are computed once
 * in appPageContent and passed down, so every part reads the same moment and the same window.
 */
#include "app/screens/app_page/app_page_content.hpp"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <iterator>

#include "app/model/screen_reads.hpp"
#include "app/screens/pieces/incident_mark.hpp"
#include "app/screens/sidebar/sidebar_content.hpp"
#include "core/model/phrases.hpp"
#include "core/model/text/unicode.hpp"
#include "core/watch/lines/known_lines.hpp"
#include "core/model/verdicts/incident_reach.hpp"
#include "core/watch/lines/lines.hpp"

namespace quillmere::AppPage {

namespace {

// Matches by equality against the incident's touched list, so a service counts as touched only
// when it appears there itself.
bool touches(const IncidentAssessment& assessment, const ServiceRef& service) {
    return std::find(assessment.touched.begin(), assessment.touched.end(), service) != assessment.touched.end();
}

std::string days(long count) { return std::to_string(count); }

// The first of the app's models that a model family of the vendor serves.
std::string modelPiece(const std::string& vendorID, const AppStack& stack, const Catalogue& catalogue) {
    // The outer loop runs over the stack's models, so the app's order decides which model is
    // picked, not the catalogue's family order. With models {"a-1", "b-2"} and a vendor family
    // prefix "b-", the result is "b-2". With no match the result is empty.
    for (const std::string& model : stack.models) {
        const bool ofVendor =
            std::any_of(catalogue.modelFamilies.begin(), catalogue.modelFamilies.end(), [&](const ModelFamily& family) {
                return family.vendor == vendorID && model.starts_with(family.prefix);
            });
        if (ofVendor) return model;
    }
    return {};
}

// The version of the first of the vendor's SDKs that the app declares as a package.
std::string sdkPiece(const Vendor& vendor, const AppStack& stack) {
    // A vendor without an SDK list gives an empty piece, and describedLine then uses the model
    // alone.
    if (!vendor.sdks) return {};
    for (const SDK& sdk : *vendor.sdks) {
        // Both the name and the ecosystem must match, so a package with the same name in another
        // ecosystem is not taken.
        const auto package = std::find_if(stack.packages.begin(), stack.packages.end(), [&sdk](const PackageUse& use) {
            return use.name == sdk.name && use.ecosystem == sdk.eco;
        });
        // The vendor's SDK order decides which SDK wins. A declared package with no known version
        // prints as "SDK ?".
        if (package != stack.packages.end()) return "SDK " + package->version().value_or("?");
    }
    return {};
}

// The services other than `service` that the incident touched, by their short names.
std::string otherServices(const IncidentAssessment& assessment, const ServiceRef& service, const Catalogue& catalogue) {
    std::vector<std::string> names;
    // The names follow the incident's touched order, and Phrases::list joins them into one phrase.
    for (const ServiceRef& touched : assessment.touched)
        if (touched != service) names.push_back(shortName(touched, catalogue));
    return Phrases::list(names);
}

}  // namespace

std::string headline(const WatchedApp& app, const std::vector<AttentionItem>& needs,
                     const std::vector<ChangeGroup>& groups, const std::optional<std::string>& reaching) {
    std::vector<const AttentionItem*> items;
    // Needs of all apps arrive together, so only this app's items are kept, matched by app name.
    for (const AttentionItem& item : needs)
        if (item.app == app.name) items.push_back(&item);
    // Every item's title and every open incident's line begins with a name (the app's, a vendor's, a model's, a
    // domain) or a number, whose letters stay as they are at the start of a sentence too.
    if (items.size() == 1) return ScreenReads::withoutAppPrefix(items.front()->title, app.name) + ".";
    // The titles are not joined; only their number is given, e.g. 3 items → "3 things need you."
    if (items.size() > 1) return std::to_string(items.size()) + " things need you.";
    // Only this app's groups that are judged for the user are counted as changes to read.
    const auto toRead = std::count_if(groups.begin(), groups.end(), [&app](const ChangeGroup& group) {
        return group.app == app.name && group.isForYou();
    });
    // A reaching line replaces "Normal.", and the count of changes follows either one. Three
    // groups with nothing reaching give "Normal. Three changes to read."
    const std::string state = reaching ? *reaching + "." : std::string("Normal.");
    if (toRead == 0) return state;
    if (toRead == 1) return state + " One change to read.";
    return state + " " + text::upperFirst(Phrases::spelled(toRead)) + " changes to read.";
}

std::string subline(const WatchedApp& app, const std::vector<StripDay>& strip) {
    const auto count = [&strip](DayState state) {
        return std::count_if(strip.begin(), strip.end(), [state](const StripDay& day) { return day.state == state; });
    };
    const long affected = count(DayState::needsYou);
    const long mightHave = count(DayState::mightHave);
    const long uncounted = count(DayState::notCounted);
    // The total is the strip's length, not the page's range. The two agree only when the strip
    // covers the whole range.
    const std::string total = days(static_cast<long>(strip.size()));
    std::string text = std::to_string(app.stack.services.size()) + " services · ";
    // The days of incidents that don't count are said apart, so that nothing calls the app untouched on them.
    const std::string more = uncounted >= 1 ? " · " + days(uncounted) + " more not counted" : "";
    // The branches run from most to least severe. With 1 affected day, no "might have" days, 2
    // uncounted days and an 8-day strip, the second branch gives "N services · affected on 1 of
    // the last 8 days · 2 more not counted".
    if (affected >= 1 && mightHave >= 1)
        return text + "affected on " + days(affected) + " and might have been on " + days(mightHave) +
               " more, of the last " + total + " days" + more;
    if (affected >= 1) return text + "affected on " + days(affected) + " of the last " + total + " days" + more;
    if (mightHave >= 1)
        return text + "might have been touched on " + days(mightHave) + " of the last " + total + " days" + more;
    // Only uncounted days: they are the whole story, so they are said as touched but not counted,
    // without the "more" tail.
    if (uncounted >= 1) return text + "touched on " + days(uncounted) + " of the last " + total + " days, not counted";
    return text + "nothing affected " + app.name + " in the last " + total + " days";
}

namespace {

// Starts with a space so it can be appended straight after a sentence's full stop. Zero changes
// add nothing.
std::string toReadSuffix(long toRead) {
    if (toRead == 0) return {};
    if (toRead == 1) return " One change to read.";
    return " " + text::upperFirst(Phrases::spelled(toRead)) + " changes to read.";
}

}  // namespace

std::string headline(const WatchedApp& app, const std::vector<AttentionItem>& needs,
                     const std::vector<ChangeGroup>& groups, const std::optional<std::string>& reaching,
                     const AppKnowledge& known, const Calendar& calendar) {
    const bool anyNeed = std::any_of(needs.begin(), needs.end(), [&app](const AttentionItem& item) {
        return item.app == app.name;
    });
    // True when none of the app's services has a status page to read.
    const bool noneRead = known.withSource() == 0;
    // A need or something reaching the app always uses the plain headline. So does a fully checked
    // app with at least one page read. Only the remaining cases explain what is unknown.
    if (anyNeed || reaching || (known.allChecked() && !noneRead)) return headline(app, needs, groups, reaching);
    const auto toRead = std::count_if(groups.begin(), groups.end(), [&app](const ChangeGroup& group) {
        return group.app == app.name && group.isForYou();
    });
    // An app none of whose services has a status page is not called normal: nothing is read that could say so.
    if (noneRead) return KnownLines::noStatusPage(KnownLines::Whose::its) + "." + toReadSuffix(toRead);
    // The subline under it says which and why.
    const KnownCounts counts = Knowledge::counts(known);
    // The suffix of changes to read is kept on every branch, so unknown status never hides pending
    // changes.
    switch (KnownLines::unknownOf(counts)) {
    case KnownLines::Unknown::nothingRead: return "Not checked yet." + toReadSuffix(toRead);
    case KnownLines::Unknown::readBefore:
        // Without a recorded last read, the knowledge's own moment is used as the time.
        return "Not checked since " +
               KnownLines::lastReadWhen(counts.lastRead.value_or(known.asOf), known.asOf, calendar) + "." +
               toReadSuffix(toRead);
    case KnownLines::Unknown::oneFailing: return "Couldn't be checked." + toReadSuffix(toRead);
    default: return text::upperFirst(KnownLines::unchecked(counts, known.asOf, calendar)) + "." + toReadSuffix(toRead);
    }
}

std::string subline(const WatchedApp& app, const std::vector<StripDay>& strip, const AppKnowledge& known,
                    const Calendar& calendar) {
    const auto count = [&strip](DayState state) {
        return std::count_if(strip.begin(), strip.end(), [state](const StripDay& day) { return day.state == state; });
    };
    // A day read only partly counts with the days not read, because a day is checked only if read
    // all through.
    const long off = count(DayState::off) + count(DayState::partial);
    const KnownCounts counts = Knowledge::counts(known);
    // These words say what isn't checked. Wherever they are empty, a fixed phrase is used in their
    // place.
    const std::string said = KnownLines::uncheckedAmongAll(known, calendar);
    const bool incidents =
        count(DayState::needsYou) > 0 || count(DayState::mightHave) > 0 || count(DayState::notCounted) > 0;
    const std::string services = std::to_string(app.stack.services.size()) + " services · ";
    // When any incident day exists, the plain subline's counts are kept, and a tail is added only
    // when some day or service wasn't fully read.
    if (incidents) {
        // Counted over the days read; the days that weren't are said, not counted as untouched.
        const std::string touched = subline(app, strip);
        if (off == 0 && said.empty()) return touched;
        return touched + " · " + (said.empty() ? std::string("not every day checked") : said);
    }
    // All days were read and there is nothing unchecked to say, so the plain subline applies and
    // ends with "nothing affected".
    if (off == 0 && said.empty()) return subline(app, strip);
    if (known.withSource() == 0) return services + KnownLines::noStatusPage(KnownLines::Whose::them);
    // No first answer yet, or nothing read at all: no day can be described, so only the unknown is
    // said.
    if (!known.firstAnswer || KnownLines::unknownOf(counts) == KnownLines::Unknown::nothingRead) {
        return services + (said.empty() ? std::string("not checked yet") : said);
    }
    // With no day read all through, nothing was seen over a day, so nothing is said to have been seen.
    if (off >= static_cast<long>(strip.size())) {
        return services + (said.empty() ? std::string("not a whole day checked yet") : said);
    }
    const std::string total = days(static_cast<long>(strip.size()));
    std::string text = services + "nothing seen affecting " + app.name;
    // With 8 days and 2 of them off or partial, this reads "... in the 6 of the last 8 days
    // checked".
    text += off == 0 ? " in the last " + total + " days"
                     : " in the " + days(static_cast<long>(strip.size()) - off) + " of the last " + total +
                           " days checked";
    return said.empty() ? text : text + " · " + said;
}

std::optional<ServiceRef> busiest(const WatchedApp& app, const std::vector<IncidentAssessment>& incidents,
                                  const DayWindow& week, Date now) {
    // This is the only way to get no service. An app with services always gets one back.
    if (app.stack.services.empty()) return std::nullopt;
    std::vector<const IncidentAssessment*> recent;
    // Only incidents that ran during the week count toward a service's busyness.
    for (const IncidentAssessment& assessment : incidents)
        if (IncidentReach::ranDuring(assessment, week.start, week.end, now)) recent.push_back(&assessment);
    const UsedService* best = &app.stack.services.front();
    // Starting at -1 lets the first service win even with zero incidents. The strict comparison
    // keeps the earlier service on ties: counts {0, 2, 2} pick the second service.
    long most = -1;
    for (const UsedService& used : app.stack.services) {
        const long count = std::count_if(recent.begin(), recent.end(), [&used](const IncidentAssessment* assessment) {
            return touches(*assessment, used.service);
        });
        if (count > most) {
            best = &used;
            most = count;
        }
    }
    return best->service;
}

std::vector<std::pair<StackLayer, std::vector<UsedService>>> layerGroups(const WatchedApp& app,
                                                                         const Catalogue& catalogue) {
    std::vector<std::pair<StackLayer, std::vector<UsedService>>> groups;
    // Layers are visited in their declared order, and a layer with no services produces no group.
    for (const StackLayer layer : allStackLayers) {
        std::vector<UsedService> services;
        std::copy_if(app.stack.services.begin(), app.stack.services.end(), std::back_inserter(services),
                     [&](const UsedService& used) { return stackLayerOf(used, catalogue) == layer; });
        if (!services.empty()) groups.emplace_back(layer, std::move(services));
    }
    return groups;
}

std::string shortName(const ServiceRef& service, const Catalogue& catalogue) {
    const std::string name = catalogue.name(service);
    const std::string separator = " · ";
    // Only the part after the last separator is kept: "A · B · C" gives "C". A name without one is
    // returned whole.
    const auto last = name.rfind(separator);
    return last == std::string::npos ? name : name.substr(last + separator.size());
}

Theme::Colour health(const UsedService& used, const std::vector<IncidentAssessment>& incidents, Date now) {
    // The strongest mark of the incidents running on the service: affecting, might have, not counted, not you.
    constexpr IncidentReach::Mark order[] = {IncidentReach::Mark::affected, IncidentReach::Mark::mightHave,
                                             IncidentReach::Mark::notCounted, IncidentReach::Mark::notYou};
    std::optional<std::size_t> strongest;
    for (const IncidentAssessment& assessment : incidents) {
        if (!touches(assessment, used.service)) continue;
        const IncidentReach::Decision decision = IncidentReach::decide(assessment, now);
        // Incidents that touch the service but are no longer running do not colour its dot.
        if (!decision.running) continue;
        // A mark's position in `order` ranks it, and the lowest index wins. A running affecting
        // incident and a running "not you" incident give index 0, the affecting colour.
        const auto at = static_cast<std::size_t>(std::find(std::begin(order), std::end(order), decision.mark()) -
                                                 std::begin(order));
        strongest = std::min(strongest.value_or(at), at);
    }
    return strongest ? markColour(order[*strongest]) : Theme::Colour::normal;
}

Theme::Colour health(const UsedService& used, const std::vector<IncidentAssessment>& incidents, Date now,
                     Known known) {
    const Theme::Colour colour = health(used, incidents, now);
    // Any incident colour is kept. Only a normal dot on a service that isn't checked is turned
    // into the colour of a day not read.
    return colour == Theme::Colour::normal && known != Known::checked ? Theme::Colour::off : colour;
}

std::optional<std::string> describedLine(const UsedService& used, const WatchedApp& app, const Catalogue& catalogue) {
    // A configured feature wins over everything else. It is upper-cased first, so "checkout" gives
    // "Checkout".
    if (used.feature) return text::upperFirst(*used.feature);
    const auto vendorID = used.service.vendorID();
    if (vendorID) {
        if (const Vendor* vendor = catalogue.vendor(*vendorID)) {
            const std::string model = modelPiece(*vendorID, app.stack, catalogue);
            const std::string sdk = sdkPiece(*vendor, app.stack);
            // Both pieces give "model · SDK v". With only one, concatenating the two returns just
            // the non-empty piece.
            if (!model.empty() && !sdk.empty()) return model + " · " + sdk;
            if (!model.empty() || !sdk.empty()) return model + sdk;
        }
    }
    // Reached when the service has no vendor, or the vendor yields neither piece.
    if (used.dnsOnly) return "From the domain";
    return std::nullopt;
}

std::string quietLine(const ServiceKnown* service, const AppKnowledge& known, const DayWindow& week,
                      const Calendar& calendar) {
    // A service missing from the knowledge reads the same as one with no status page.
    if (service == nullptr || service->known == Known::noSource) return "No status page of its own";
    // Whole-week coverage comes first: even a service read over the week but failing now shows "No
    // incidents in 8 days".
    if (known.serviceOver(service->service, week.start, week.end)) return "No incidents in 8 days";
    if (service->known == Known::checked) {
        // For a checked service, the start of its current read stretch gives the earliest day it
        // can vouch for.
        const auto since = ReadStretches::since(service->stretches, known.asOf);
        if (since) return "No incidents since " + Phrases::day(*since, known.asOf, calendar);
    }
    // The order matters: an unclear page is reported before a failure, and a failure before the
    // last-read time.
    if (service->unclear) return "Its page didn't say all is well";
    if (service->known == Known::couldntBeChecked) return "Couldn't be checked";
    if (const auto last = service->lastRead()) {
        return "Not checked since " + KnownLines::lastReadWhen(*last, known.asOf, calendar);
    }
    return "Not checked yet";
}

std::string line(const UsedService& used, const WatchedApp& app, const std::vector<IncidentAssessment>& incidents,
                 const Catalogue& catalogue, Date now, const AppKnowledge& known, const DayWindow& week,
                 const Calendar& calendar) {
    if (auto described = describedLine(used, app, catalogue)) {
        const ServiceKnown* read = known.find(used.service);
        // A checked service, or one absent from the knowledge, shows only its description.
        if (read == nullptr || read->known == Known::checked) return *described;
        // A card that shows what the service does says what isn't known of it in words too, not by its dot alone.
        std::string unknown = quietLine(read, known, week, calendar);
        // quietLine's sentence-case text follows " · " mid-line, so its first letter is lowered.
        // The unsigned char cast keeps tolower defined for bytes above 127.
        if (!unknown.empty()) unknown[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(unknown[0])));
        return *described + " · " + unknown;
    }
    const auto recent = Inspection::recentIncidents(used.service, incidents, week, now);
    // With no incidents in the week, the card falls back to the same quiet note as an undescribed
    // service.
    if (recent.empty()) return quietLine(known.find(used.service), known, week, calendar);
    // Counted over the week only when the whole week was read; else what was seen.
    const std::string over = known.serviceOver(used.service, week.start, week.end) ? " in 8 days" : " seen in 8 days";
    // One incident drops the plural: "1 incident in 8 days · ...".
    return std::to_string(recent.size()) + " incident" + (recent.size() == 1 ? "" : "s") + over + " · " +
           recentWords(used.service, app, recent, catalogue, now);
}

std::string recentWords(const ServiceRef& service, const WatchedApp& app,
                        const std::vector<IncidentAssessment>& recent, const Catalogue& catalogue, Date now) {
    long touched = 0;
    std::optional<std::string> uncountedHere;
    std::optional<std::string> elsewhere;
    // Every counted incident that touches the service is tallied. For the uncounted and elsewhere
    // phrases, only the first qualifying incident is kept.
    for (const IncidentAssessment& assessment : recent) {
        const IncidentReach::Decision decision = IncidentReach::decide(assessment, now);
        if (decision.notYou()) continue;
        const std::string notCounted = decision.notCounted() ? ", " + decision.notCountedWords() : "";
        if (!touches(assessment, service)) {
            if (!elsewhere) elsewhere = "on " + otherServices(assessment, service, catalogue) + notCounted;
        } else if (decision.counts) {
            ++touched;
        } else if (!uncountedHere) {
            uncountedHere = std::string(decision.word()) + notCounted;
        }
    }
    // The priority is counted touches, then uncounted ones on this service, then other services,
    // then "not you".
    if (touched >= 1) return std::to_string(touched) + " touched " + app.name;
    if (uncountedHere) return *uncountedHere;
    if (elsewhere) return *elsewhere;
    return "not you";
}

std::vector<IncidentAssessment> listedIncidents(const std::vector<IncidentAssessment>& incidents, Date now) {
    std::vector<IncidentAssessment> listed;
    std::copy_if(incidents.begin(), incidents.end(), std::back_inserter(listed),
                 [now](const IncidentAssessment& assessment) {
                     const IncidentReach::Decision decision = IncidentReach::decide(assessment, now);
                     // Affecting incidents stay listed after they end. Other incidents are listed
                     // only while running.
                     return !decision.maintenance && !decision.notYou() && (decision.affecting() || decision.running);
                 });
    return listed;
}

std::string incidentText(const IncidentAssessment& assessment, const IncidentReach::Decision& decision,
                         const Catalogue& catalogue) {
    const Vendor* vendor = catalogue.vendor(assessment.incident.vendor);
    // The incident's vendor id is shown when the catalogue has no vendor by that id.
    return Lines::verdict(assessment, decision, vendor ? vendor->name : assessment.incident.vendor);
}

StripGeometry pageStrip(int range) {
    // Range 8 gives {28, 18, 3, 3}, range 30 gives {28, 4, 3, 3}, and range 90 gives {28, 4, 1,
    // 3}.
    return StripGeometry{28, range <= 8 ? 18 : 4, range <= 30 ? 3 : 1, 3};
}

std::string cardSpokenName(const ServiceCardContent& card) { return card.shortName + ", " + card.line; }

}  // namespace quillmere::AppPage

namespace quillmere {

AppPageContent appPageContent(const AppPageInputs& inputs, const std::optional<ServiceRef>& selected) {
    AppPageContent content;
    // A removed app yields default content: empty strings, no layers, nothing inspected.
    if (!inputs.app) return content;
    const WatchedApp& app = *inputs.app;
    const Catalogue& catalogue = *inputs.catalogue;
    // When knowledge is absent, one is built as "nothing read", so the later steps always have a
    // value to read.
    const AppKnowledge known =
        inputs.knowledge ? *inputs.knowledge : Knowledge::nothingRead(app, catalogue, inputs.now);
    const DayWindow week = lastDays(weekDays, inputs.now, inputs.calendar);
    content.appName = app.name;
    const auto reaching = ScreenReads::reachingNow(app, inputs.incidents, catalogue, inputs.now);
    content.headline = AppPage::headline(app, inputs.needs, inputs.groups, reaching, known, inputs.calendar);
    content.subline = AppPage::subline(app, inputs.strip, known, inputs.calendar);
    content.strip = inputs.strip;
    content.stripGeometry = AppPage::pageStrip(inputs.range);
    content.stripDimmed = stripsDimmed(inputs.banner);
    // The user's pick wins even when it is not in the stack. Otherwise the busiest service of the
    // week is shown.
    content.inspected = selected ? selected : AppPage::busiest(app, inputs.incidents, week, inputs.now);
    for (const auto& [layer, services] : AppPage::layerGroups(app, catalogue)) {
        LayerColumn column{layer, std::string(title(layer)), {}};
        for (const UsedService& used : services)
            column.cards.push_back({used.service, AppPage::shortName(used.service, catalogue),
                                    AppPage::health(used, inputs.incidents, inputs.now, known.of(used.service)),
                                    AppPage::line(used, app, inputs.incidents, catalogue, inputs.now, known, week,
                                                  inputs.calendar),
                                    content.inspected == used.service});
        content.layers.push_back(std::move(column));
    }
    for (const IncidentAssessment& assessment : AppPage::listedIncidents(inputs.incidents, inputs.now)) {
        // The decision is taken again here to get the text and dot colour of each listed incident.
        const IncidentReach::Decision decision = IncidentReach::decide(assessment, inputs.now);
        content.incidents.push_back({assessment.incident.id, AppPage::incidentText(assessment, decision, catalogue),
                                     markColour(decision.mark())});
    }
    content.inspector =
        inspectorContent(app, content.inspected, inputs.incidents, catalogue, inputs.now, inputs.calendar, &known);
    return content;
}

}  // namespace quillmere
