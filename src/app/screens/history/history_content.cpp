#include "app/screens/history/history_content.hpp"

#include <algorithm>
#include <chrono>

#include <QUrl>

#include "app/model/screen_reads.hpp"
#include "app/screens/pieces/outside_link.hpp"
#include "core/model/calendar.hpp"
#include "core/model/phrases.hpp"
#include "core/model/text/unicode.hpp"
#include "core/model/verdicts/incident_reach.hpp"
#include "core/watch/lines/known_lines.hpp"

namespace quillmere {

namespace {

using namespace std::chrono;

constexpr int windowDays = 8;

double secondsBetween(Date from, Date to) { return static_cast<double>(timeBetween(from, to).count()) / 1000.0; }

std::string utcText(Date date, std::string_view pattern) { return Phrases::formatted(date, Calendar::utc(), pattern); }

bool shown(const Incident& incident, const HistoryWindow& window) {
    return !incident.isMaintenance && incident.started < window.end &&
           (!incident.resolved || *incident.resolved >= window.start);
}

std::string plural(std::size_t n) { return n == 1 ? "" : "s"; }

HistoryLane vendorLane(const std::string& vendor, const std::vector<IncidentGroup>& groups,
                       const HistoryInputs& inputs, const HistoryWindow& window) {
    const std::string name = vendorName(vendor, inputs.catalogue);
    HistoryLane lane{name,
                     emptyLaneNote(vendorKnown(vendor, inputs.apps, inputs.knowledge),
                                   readSince(vendor, inputs.apps, inputs.knowledge, window)),
                     HistoryLane::Kind::bars, {}};
    for (const IncidentGroup& group : groups) {
        const Incident& incident = group.incident();
        if (incident.vendor != vendor) continue;
        const std::string accessible =
            name + ", " + incident.title + ", " + weekday(incident.started) + ", " + std::string(groupWord(group));
        lane.marks.push_back({group.id, groupColour(group), incident.started, incident.resolved.value_or(inputs.now),
                              incident.title, accessible});
    }
    return lane;
}

// "Nothing failed" only where something of the apps' own was seen in the window.
std::string sideNote(const HistoryInputs& inputs, const HistoryWindow& window) {
    const bool seen = std::any_of(inputs.observations.begin(), inputs.observations.end(),
                                  [&window](const SideSignal& signal) { return signal.to >= window.start; });
    return seen ? "Nothing failed" : "Nothing checked";
}

// "None" only where a release source was read: before that, in the vendor lanes' words for a page not read.
std::string releaseNote(const HistoryInputs& inputs) {
    const auto releases = ScreenReads::releaseSources(inputs.knowledge, inputs.apps);
    if (!releases) return "Not checked yet";
    if (releases->sources == 0 || releases->read > 0) return "None";
    return releases->failing > 0 ? "Couldn't be checked" : "Not checked yet";
}

HistoryLane sideLane(const HistoryInputs& inputs, const HistoryWindow& window) {
    HistoryLane lane{"Your side", sideNote(inputs, window), HistoryLane::Kind::bars, {}};
    for (const SideSignal& signal : inputs.observations)
        if (signal.outcome == SideSignal::Outcome::failed && signal.to >= window.start)
            lane.marks.push_back({"", Theme::Colour::needsYou, signal.from, signal.to, signal.detail, ""});
    return lane;
}

HistoryLane releaseLane(const HistoryInputs& inputs, const HistoryWindow& window) {
    HistoryLane lane{"Releases you use", releaseNote(inputs), HistoryLane::Kind::dots, {}};
    for (const ChangeAssessment& change : inputs.changes) {
        const auto& entry = change.change;
        if (!entry.package || !entry.date || *entry.date < window.start) continue;
        lane.marks.push_back({"", Theme::Colour::indigo, *entry.date, *entry.date, entry.title, ""});
    }
    return lane;
}

}  // namespace

double HistoryWindow::seconds() const { return secondsBetween(start, end); }

HistoryWindow historyWindow(Date now) {
    const Calendar utc = Calendar::utc();
    const Date end = utc.startOfDay(year_month_day{sys_days{utc.civilDay(now)} + days(1)});
    return HistoryWindow{movedBy(end, -days(windowDays)), end};
}

std::vector<IncidentGroup> incidentGroups(const std::vector<IncidentAssessment>& incidents,
                                          const HistoryWindow& window) {
    std::vector<IncidentGroup> groups;
    for (const IncidentAssessment& assessment : incidents) {
        if (!shown(assessment.incident, window)) continue;
        const auto found = std::find_if(groups.begin(), groups.end(),
                                        [&](const IncidentGroup& group) { return group.id == assessment.incident.id; });
        if (found == groups.end())
            groups.push_back({assessment.incident.id, {assessment}});
        else
            found->assessments.push_back(assessment);
    }
    return groups;
}

std::string vendorName(const std::string& id, const Catalogue* catalogue) {
    const Vendor* vendor = catalogue ? catalogue->vendor(id) : nullptr;
    return vendor ? vendor->name : id;
}

std::vector<std::string> historyVendors(const std::vector<WatchedApp>& apps, const Catalogue* catalogue) {
    std::vector<std::pair<std::string, std::string>> named;
    for (const WatchedApp& app : apps) {
        for (const UsedService& used : app.stack.services) {
            const auto vendor = used.service.vendorID();
            if (!vendor) continue;
            const bool seen =
                std::any_of(named.begin(), named.end(), [&](const auto& pair) { return pair.second == *vendor; });
            if (!seen) named.emplace_back(vendorName(*vendor, catalogue), *vendor);
        }
    }
    // Byte order of UTF-8 is code-point order.
    std::stable_sort(named.begin(), named.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::string> ids;
    for (auto& pair : named) ids.push_back(std::move(pair.second));
    return ids;
}

std::string_view groupWord(const IncidentGroup& group) {
    const auto& all = group.assessments;
    if (std::any_of(all.begin(), all.end(), [](const auto& a) { return a.verdict.isAffecting(); }))
        return "affecting you";
    if (std::any_of(all.begin(), all.end(), [](const auto& a) { return !a.verdict.isNotYou(); })) return "might have";
    return "not you";
}

Theme::Colour groupColour(const IncidentGroup& group) {
    const std::string_view word = groupWord(group);
    if (word == "affecting you") return Theme::Colour::needsYou;
    if (word == "might have") return Theme::Colour::mightHave;
    return Theme::Colour::empty;
}

std::string historyHeadline(std::size_t incidents, std::size_t touching) {
    const std::string counted = std::to_string(incidents) + " vendor incident" + plural(incidents);
    if (touching > 0) return counted + " this week; " + std::to_string(touching) + " may have touched your apps.";
    return "A quiet week for your apps: " + counted + ", none reached them.";
}

std::string historyHeadline(std::size_t incidents, std::size_t touching, bool allRead, const std::string& unread) {
    if (touching > 0 || allRead) return historyHeadline(incidents, touching);
    return std::to_string(incidents) + " vendor incident" + plural(incidents) +
           " this week, none seen reaching your apps; " + (unread.empty() ? "not every day of it was read" : unread) +
           ".";
}

Known vendorKnown(const std::string& vendor, const std::vector<WatchedApp>& apps,
                  const std::vector<AppKnowledge>& knowledge) {
    Known worst = Known::checked;
    const auto rank = [](Known known) {
        switch (known) {
        case Known::checked: return 0;
        case Known::noSource: return 1;
        case Known::notCheckedYet: return 2;
        case Known::couldntBeChecked: return 3;
        }
        return 3;
    };
    for (const WatchedApp& app : apps) {
        const AppKnowledge* known = Knowledge::find(knowledge, app.name);
        for (const UsedService& used : app.stack.services) {
            if (used.service.vendorID() != vendor) continue;
            const Known state = known != nullptr ? known->of(used.service) : Known::notCheckedYet;
            if (rank(state) > rank(worst)) worst = state;
        }
    }
    return worst;
}

std::optional<Date> readSince(const std::string& vendor, const std::vector<WatchedApp>& apps,
                              const std::vector<AppKnowledge>& knowledge, const HistoryWindow& window) {
    std::optional<Date> since;
    for (const WatchedApp& app : apps) {
        const AppKnowledge* known = Knowledge::find(knowledge, app.name);
        const bool uses = std::any_of(app.stack.services.begin(), app.stack.services.end(),
                                      [&vendor](const UsedService& used) { return used.service.vendorID() == vendor; });
        if (!uses || known == nullptr || !known->firstAnswer || *known->firstAnswer <= window.start) continue;
        since = since ? std::max(*since, *known->firstAnswer) : *known->firstAnswer;
    }
    return since;
}

std::string emptyLaneNote(Known known, std::optional<Date> since) {
    switch (known) {
    case Known::checked: return since ? "No incidents since " + weekday(*since) : "No incidents";
    case Known::notCheckedYet: return "Not checked yet";
    case Known::couldntBeChecked: return "Couldn't be checked";
    case Known::noSource: return "No status page read";
    }
    return "Not checked yet";
}

std::string historyRange(const HistoryWindow& window) {
    return utcText(window.start, "d MMMM") + " \u2013 " + utcText(movedBy(window.end, -seconds(1)), "d MMMM") +
           " \u00B7 UTC";
}

std::string weekday(Date date) { return utcText(date, "EEE d"); }

std::string impactWord(Impact impact) { return impact == Impact::major ? "Major" : "Minor"; }

std::string incidentState(const Incident& incident) {
    if (!incident.resolved) return "still open";
    const long long minutes =
        duration_cast<std::chrono::minutes>(timeBetween(incident.started, *incident.resolved)).count();
    if (minutes < 1) return "resolved";
    if (minutes < 120) return "resolved after " + std::to_string(minutes) + " minutes";
    return "resolved after " + std::to_string(minutes / 60) + " hours";
}

std::string cardTitle(std::string_view vendor, const Incident& incident) {
    std::string title = std::string(vendor) + " \u00B7 " + utcText(incident.started, "EEE d MMM \u00B7 HH:mm");
    if (incident.resolved) title += "\u2013" + utcText(*incident.resolved, "HH:mm");
    return title + " UTC";
}

double position(Date moment, const HistoryWindow& window, double width) {
    return width * std::max(secondsBetween(window.start, moment), 0.0) / window.seconds();
}

double reach(Date moment, const HistoryWindow& window, double width) {
    return width * std::min(secondsBetween(window.start, moment), window.seconds()) / window.seconds();
}

std::vector<HistoryLane> historyLanes(const HistoryInputs& inputs, const std::vector<IncidentGroup>& groups,
                                      const HistoryWindow& window) {
    std::vector<HistoryLane> lanes;
    for (const std::string& vendor : historyVendors(inputs.apps, inputs.catalogue))
        lanes.push_back(vendorLane(vendor, groups, inputs, window));
    lanes.push_back(sideLane(inputs, window));
    lanes.push_back(releaseLane(inputs, window));
    return lanes;
}

std::optional<HistoryCard> historyCard(const std::vector<IncidentGroup>& groups,
                                       const std::optional<std::string>& selected, const Catalogue* catalogue) {
    std::optional<std::string> chosen = selected;
    if (!chosen) {
        for (const IncidentGroup& group : groups)
            if (!chosen || group.id > *chosen) chosen = group.id;
    }
    if (!chosen) return std::nullopt;
    const auto found =
        std::find_if(groups.begin(), groups.end(), [&](const IncidentGroup& group) { return group.id == *chosen; });
    if (found == groups.end()) return std::nullopt;
    const Incident& incident = found->incident();
    HistoryCard card;
    card.incident = found->id;
    card.title = cardTitle(vendorName(incident.vendor, catalogue), incident);
    card.status = impactWord(incident.impact) + " \u00B7 " + incidentState(incident);
    for (const IncidentAssessment& assessment : found->assessments)
        card.verdicts.push_back(
            {assessment.app, text::upperFirst(assessment.verdict.word()), assessment.verdict.reason()});
    if (incident.url && isOpenableWebAddress(QUrl(QString::fromStdString(*incident.url)))) card.link = incident.url;
    return card;
}

HistoryContent historyContent(const HistoryInputs& inputs, const std::optional<std::string>& selected) {
    HistoryContent content;
    content.window = historyWindow(inputs.now);
    const auto groups = incidentGroups(inputs.incidents, content.window);
    // "May have touched" counts what the app page and its inspector count as having touched an app, and every
    // incident still open for an app.
    const auto touching = std::count_if(groups.begin(), groups.end(), [&inputs](const IncidentGroup& group) {
        return std::any_of(group.assessments.begin(), group.assessments.end(), [&inputs](const auto& assessment) {
            return IncidentReach::reachesApp(assessment) || IncidentReach::openNow(assessment, inputs.now);
        });
    });
    content.range = historyRange(content.window);
    const auto vendors = historyVendors(inputs.apps, inputs.catalogue);
    const bool allRead = std::all_of(vendors.begin(), vendors.end(), [&](const std::string& vendor) {
        const Known known = vendorKnown(vendor, inputs.apps, inputs.knowledge);
        return (known == Known::checked || known == Known::noSource) &&
               !readSince(vendor, inputs.apps, inputs.knowledge, content.window);
    });
    KnownCounts counts = Knowledge::counts(inputs.knowledge);
    for (const WatchedApp& app : inputs.apps) {
        if (Knowledge::find(inputs.knowledge, app.name) != nullptr) continue;
        for (const UsedService& used : app.stack.services)
            if (used.service.vendorID() && (!inputs.catalogue || inputs.catalogue->vendor(*used.service.vendorID())))
                ++counts.notCheckedYet;
    }
    const int withStatus = counts.checked + counts.unchecked();
    // Without a status page to read, no week is quiet: nothing of it could be seen.
    const std::string unread = withStatus == 0 ? "Quillmere reads no status page for your services"
                                               : KnownLines::unchecked(counts.notCheckedYet, counts.couldntBeChecked,
                                                                       withStatus);
    // With no status page read now, or none to read, and no incident of the week read before, there is no count
    // to give.
    const std::string nothingChecked =
        withStatus == 0 ? unread + "."
                        : KnownLines::nothingCheckedTitle(counts.notCheckedYet, counts.couldntBeChecked, withStatus);
    content.headline = groups.empty() && !nothingChecked.empty()
                           ? nothingChecked
                           : historyHeadline(groups.size(), static_cast<std::size_t>(touching),
                                             allRead && withStatus > 0, unread);
    for (int i = 0; i < windowDays; ++i) content.days.push_back(weekday(movedBy(content.window.start, days(i))));
    content.lanes = historyLanes(inputs, groups, content.window);
    content.card = historyCard(groups, selected, inputs.catalogue);
    if (selected && content.card) content.outlined = selected;
    return content;
}

}  // namespace quillmere
