/*
 * Turns the model's values into everything the history screen shows, with historyContent as the
 * entry point. It first fixes the window, then groups the incidents that ran in it, and feeds
 * those same groups to the headline, the lanes and the card, so all three agree. The lanes are one
 * vendorLane per vendor from historyVendors, then the apps' own failures and the releases. Each
 * group's word and colour come from groupDecision, which picks one decision among its assessments.
 * position and reach map moments onto the chart's width.
 */
#include "app/screens/history/history_content.hpp"

#include <algorithm>
#include <chrono>

#include <QUrl>

#include "app/model/screen_reads.hpp"
#include "app/screens/pieces/incident_mark.hpp"
#include "app/screens/pieces/outside_link.hpp"
#include "core/model/calendar.hpp"
#include "core/model/phrases.hpp"
#include "core/model/text/unicode.hpp"
#include "core/model/verdicts/incident_reach.hpp"
#include "core/watch/items/day_window.hpp"
#include "core/watch/items/side_reads.hpp"
#include "core/watch/lines/known_lines.hpp"
#include "core/watch/lines/open_lines.hpp"

namespace quillmere {

namespace {

using namespace std::chrono;

// Kept as a double so that position and reach can scale a part of the window without integer
// rounding.
double secondsBetween(Date from, Date to) { return static_cast<double>(timeBetween(from, to).count()) / 1000.0; }

// Every count but 1 takes "s", zero included: "0 vendor incidents".
std::string plural(std::size_t n) { return n == 1 ? "" : "s"; }

// The note is worked out even when the lane gets bars; the chart shows it only for a lane without
// marks. The accessible name reads like "Name, title, Wed 21, might have".
HistoryLane vendorLane(const std::string& vendor, const std::vector<IncidentGroup>& groups,
                       const HistoryInputs& inputs, const HistoryWindow& window) {
    const std::string name = vendorName(vendor, inputs.catalogue);
    HistoryLane lane{name, emptyLaneNote(vendorRead(vendor, inputs, window), inputs.calendar),
                     HistoryLane::Kind::bars, {}};
    for (const IncidentGroup& group : groups) {
        const Incident& incident = group.incident();
        if (incident.vendor != vendor) continue;
        const std::string accessible = name + ", " + incident.title + ", " + weekday(incident.started, inputs.calendar) +
                                       ", " + groupWord(group, inputs.now);
        // Groups from incidentGroups are created with one assessment, so front() always has an
        // element here.
        const IncidentAssessment& first = group.assessments.front();
        // An incident with no end read yet runs to now; reach clamps that end at the window's
        // right edge.
        lane.marks.push_back({group.id, groupColour(group, inputs.now), incident.started,
                              IncidentReach::endAsRead(first).value_or(inputs.now), incident.title, accessible});
    }
    return lane;
}

// "Nothing failed" only over the time the apps' own side was read (SideReads): over the whole week, or since when
// every one of its side reads went on without a break up to now; a week read only in part is what was seen of it.
std::string sideNote(const HistoryInputs& inputs, const HistoryWindow& window) {
    // The checks go from most to least known: the whole week, then an unbroken stretch up to now,
    // then any part, then nothing.
    const RangeKnown read = SideReads::over(inputs.observations, window.start, window.end, inputs.now);
    if (read.all()) return "Nothing failed";
    if (read.since) return "Nothing failed since " + weekday(*read.since, inputs.calendar);
    if (!read.none()) return "No failure seen";
    return "Nothing checked";
}

// "None" only where every release source is read now (or there is none), since a feed read now lists what came out
// this week: else what was seen, or, with none read now, in the vendor lanes' words for a page not read.
std::string releaseNote(const HistoryInputs& inputs) {
    // No release sources at all yields nullopt, which reads the same as never having been read.
    const auto releases = ScreenReads::releaseSources(inputs.knowledge, inputs.apps);
    if (!releases) return "Not checked yet";
    if (releases->read >= releases->sources) return "None";
    if (releases->read > 0) return "None seen";
    if (releases->failing > 0) return "Couldn't be checked";
    if (releases->readBefore > 0 && releases->lastRead) {
        return "Not checked since " + KnownLines::lastReadWhen(*releases->lastRead, inputs.now, inputs.calendar);
    }
    return "Not checked yet";
}

HistoryLane sideLane(const HistoryInputs& inputs, const HistoryWindow& window) {
    HistoryLane lane{"Your side", sideNote(inputs, window), HistoryLane::Kind::bars, {}};
    // A failure that began before the window but ended inside it is kept; position clamps its left
    // end to 0. The id and accessible name are left empty, so the chart cannot make it clickable.
    for (const SideSignal& signal : inputs.observations)
        if (signal.outcome == SideSignal::Outcome::failed && signal.to >= window.start)
            lane.marks.push_back({"", Theme::Colour::needsYou, signal.from, signal.to, signal.detail, ""});
    return lane;
}

HistoryLane releaseLane(const HistoryInputs& inputs, const HistoryWindow& window) {
    HistoryLane lane{"Releases you use", releaseNote(inputs), HistoryLane::Kind::dots, {}};
    for (const ChangeAssessment& change : inputs.changes) {
        const auto& entry = change.change;
        // A change needs a package and a date, and the date must fall on or after the window's
        // start; a dot has the same from and to.
        if (!entry.package || !entry.date || *entry.date < window.start) continue;
        lane.marks.push_back({"", Theme::Colour::indigo, *entry.date, *entry.date, entry.title, ""});
    }
    return lane;
}

}  // namespace

double HistoryWindow::seconds() const { return secondsBetween(start, end); }

// The start and end are taken straight from the shared lastDays week, so this screen's week
// matches every other screen's.
HistoryWindow historyWindow(Date now, const Calendar& calendar) {
    const DayWindow week = lastDays(weekDays, now, calendar);
    return HistoryWindow{week.start, week.end};
}

// Each assessment of a group keeps its place in the input, and the groups keep the order in which
// each id first appears. Maintenance is dropped before grouping, so a group never holds it.
std::vector<IncidentGroup> incidentGroups(const std::vector<IncidentAssessment>& incidents,
                                          const HistoryWindow& window, Date now) {
    std::vector<IncidentGroup> groups;
    for (const IncidentAssessment& assessment : incidents) {
        if (assessment.incident.isMaintenance ||
            !IncidentReach::ranDuring(assessment, window.start, window.end, now))
            continue;
        const auto found = std::find_if(groups.begin(), groups.end(),
                                        [&](const IncidentGroup& group) { return group.id == assessment.incident.id; });
        if (found == groups.end())
            groups.push_back({assessment.incident.id, {assessment}});
        else
            found->assessments.push_back(assessment);
    }
    return groups;
}

// With a null catalogue, or a vendor the catalogue lacks, the raw id is shown.
std::string vendorName(const std::string& id, const Catalogue* catalogue) {
    const Vendor* vendor = catalogue ? catalogue->vendor(id) : nullptr;
    return vendor ? vendor->name : id;
}

// Deduplication goes by vendor id in the order the apps and their services list them. Because the
// sort is stable, two vendors with the same display name keep that first-seen order.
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

namespace {

// The group's decisions, in its order.
std::vector<IncidentReach::Decision> decisionsOf(const IncidentGroup& group, Date now) {
    // One decision per assessment, all decided at the same `now` so they agree with one another.
    std::vector<IncidentReach::Decision> decisions;
    for (const IncidentAssessment& assessment : group.assessments)
        decisions.push_back(IncidentReach::decide(assessment, now));
    return decisions;
}

// The decision the group is said and drawn by: the first that counts as affecting its app, else the first that
// counts, else the first not counted though not judged "not you", else the first.
std::optional<IncidentReach::Decision> groupDecision(const IncidentGroup& group, Date now) {
    const auto decisions = decisionsOf(group, now);
    // The unary + turns each captureless lambda into a plain function pointer, so all three share
    // one type in the braced list. Each test is run over every decision before the next test is
    // tried. For example, from [not you, counts, affected] the third is picked, because the
    // affected test comes first.
    for (const auto test : {+[](const IncidentReach::Decision& d) { return d.affected(); },
                            +[](const IncidentReach::Decision& d) { return d.counts; },
                            +[](const IncidentReach::Decision& d) { return d.notCounted(); }}) {
        const auto found = std::find_if(decisions.begin(), decisions.end(), test);
        if (found != decisions.end()) return *found;
    }
    // Reached only by an empty group, which then reads "not you" and takes the empty colour.
    if (decisions.empty()) return std::nullopt;
    return decisions.front();
}

}  // namespace

std::string groupWord(const IncidentGroup& group, Date now) {
    const auto decision = groupDecision(group, now);
    if (!decision) return "not you";
    // For example: "might have, didn't say which part", with the decision's own wording of why it
    // is not counted.
    if (decision->notCounted()) return std::string(decision->word()) + ", " + decision->notCountedWords();
    return std::string(decision->word());
}

Theme::Colour groupColour(const IncidentGroup& group, Date now) {
    const auto decision = groupDecision(group, now);
    return decision ? markColour(decision->mark()) : Theme::Colour::empty;
}

// The entries run from least to most serious, the same marks groupColour can produce.
std::vector<LegendEntry> historyLegend() {
    return {{markColour(IncidentReach::Mark::notYou), "Not you"},
            {markColour(IncidentReach::Mark::notCounted), "Not counted"},
            {markColour(IncidentReach::Mark::mightHave), "Might have"},
            {markColour(IncidentReach::Mark::affected), "Affecting you"}};
}

// Example: 1 incident, 0 touching and nothing uncounted gives "A quiet week for your apps: 1
// vendor incident, none reached them."
std::string historyHeadline(std::size_t incidents, std::size_t touching, const std::vector<std::string>& notCounted) {
    const std::string counted = std::to_string(incidents) + " vendor incident" + plural(incidents);
    const std::string uncounted = notCounted.empty() ? "" : "; not counted: " + Phrases::list(notCounted);
    if (touching > 0) {
        return counted + " this week; " + std::to_string(touching) + " may have touched your apps" + uncounted + ".";
    }
    if (!notCounted.empty()) return counted + " this week" + uncounted + ".";
    return "A quiet week for your apps: " + counted + ", none reached them.";
}

std::string historyHeadline(std::size_t incidents, std::size_t touching, bool allRead, const std::string& unread,
                            const std::vector<std::string>& notCounted) {
    // Only a fully read week gets the quiet wording; every other case must say why the count may
    // be short.
    if (allRead) return historyHeadline(incidents, touching, notCounted);
    const std::string why = unread.empty() ? "not every day of it was read" : unread;
    const std::string counted = std::to_string(incidents) + " vendor incident" + plural(incidents) + " this week";
    const std::string uncounted = notCounted.empty() ? "" : "; not counted: " + Phrases::list(notCounted);
    if (touching > 0) {
        return counted + "; " + std::to_string(touching) + " may have touched your apps" + uncounted + "; " + why + ".";
    }
    if (!notCounted.empty()) return counted + uncounted + "; " + why + ".";
    // Example: 0 incidents, 0 touching and an empty `unread` give "0 vendor incidents this week,
    // none seen reaching your apps; not every day of it was read."
    return counted + ", none seen reaching your apps; " + why + ".";
}

// What is known of the app; an app the overview doesn't know of has nothing read (without a catalogue to tell which
// services have a status page, none is taken to have one).
AppKnowledge knownOf(const WatchedApp& app, const HistoryInputs& inputs) {
    return Knowledge::knownOrNothing(inputs.knowledge, app, inputs.catalogue, inputs.now);
}

// Each app's knowledge is copied and stripped down to this vendor's services. An app using none of
// them still adds an entry, just with no services.
RangeKnown vendorRead(const std::string& vendor, const HistoryInputs& inputs, const HistoryWindow& window) {
    std::vector<AppKnowledge> known;
    for (const WatchedApp& app : inputs.apps) {
        AppKnowledge ofVendor = knownOf(app, inputs);
        std::erase_if(ofVendor.services, [&](const ServiceKnown& one) { return one.service.vendorID() != vendor; });
        known.push_back(std::move(ofVendor));
    }
    return Knowledge::over(known, window.start, window.end);
}

// The order matters: having no service at all is checked before any read state, and a failure is
// only named when nothing of the week was seen.
std::string emptyLaneNote(const RangeKnown& read, const Calendar& calendar) {
    if (read.services == 0) return "No status page read";
    if (read.all()) return "No incidents";
    if (read.since) return "No incidents since " + weekday(*read.since, calendar);
    if (read.whole > 0 || read.part > 0) return "No incidents seen";
    if (read.failed) return "Couldn't be checked";
    return read.readBefore ? "Not checked" : "Not checked yet";
}

std::string historyRange(const HistoryWindow& window, const Calendar& calendar) {
    // The zone is written "UTC" whenever it matches the UTC calendar's zone name, otherwise by the
    // calendar's own name.
    const std::string zone = calendar.timeZone() == Calendar::utc().timeZone() ? "UTC" : calendar.timeZone();
    return Phrases::formatted(window.start, calendar, "d MMMM") + " \u2013 " +
           Phrases::formatted(movedBy(window.end, -seconds(1)), calendar, "d MMMM") + " \u00B7 " + zone;
}

std::string weekday(Date date, const Calendar& calendar) { return Phrases::formatted(date, calendar, "EEE d"); }

std::string impactWord(Impact impact) { return impact == Impact::major ? "Major" : "Minor"; }

std::string incidentState(const IncidentAssessment& assessment, Date now, const Calendar& calendar) {
    const Incident& incident = assessment.incident;
    // An incident whose vendor stopped being read is told by its last read, even if it has a
    // resolution.
    if (IncidentReach::decide(assessment, now).lastRead) {
        return "open when last read, " + Phrases::formatted(*assessment.readUntil, calendar, "HH:mm") + " on " +
               Phrases::day(*assessment.readUntil, now, calendar);
    }
    if (!incident.resolved) return "still open";
    // Whole minutes from start to resolution, truncated. 45 seconds gives 0 ("resolved"), 119
    // gives "119 minutes", and 150 gives 150 / 60 = 2 hours.
    const long long minutes =
        duration_cast<std::chrono::minutes>(timeBetween(incident.started, *incident.resolved)).count();
    if (minutes < 1) return "resolved";
    if (minutes < 120) return "resolved after " + std::to_string(minutes) + " minutes";
    return "resolved after " + std::to_string(minutes / 60) + " hours";
}

std::string cardTitle(std::string_view vendor, const Incident& incident, const Calendar& calendar) {
    std::string title =
        std::string(vendor) + " \u00B7 " + Phrases::formatted(incident.started, calendar, "EEE d MMM \u00B7 HH:mm");
    // The resolution is shown as a time only, with no day, after an en dash.
    if (incident.resolved) title += "\u2013" + Phrases::formatted(*incident.resolved, calendar, "HH:mm");
    const std::string zone = calendar.timeZone() == Calendar::utc().timeZone() ? "UTC" : calendar.timeZone();
    return title + " " + zone;
}

// Clamped on the left only. An 8-day window is 691200 s; at width 800 a moment 2 days in gives 800
// × 172800 / 691200 = 200, and a moment before the start gives 0.
double position(Date moment, const HistoryWindow& window, double width) {
    return width * std::max(secondsBetween(window.start, moment), 0.0) / window.seconds();
}

// Clamped on the right only. A moment past the end gives the full width; a moment before the start
// still gives a negative value.
double reach(Date moment, const HistoryWindow& window, double width) {
    return width * std::min(secondsBetween(window.start, moment), window.seconds()) / window.seconds();
}

std::vector<HistoryLane> historyLanes(const HistoryInputs& inputs, const std::vector<IncidentGroup>& groups,
                                      const HistoryWindow& window) {
    std::vector<HistoryLane> lanes;
    // Vendor lanes come first, in historyVendors' order; a vendor with no incidents still gets a
    // lane showing its note.
    for (const std::string& vendor : historyVendors(inputs.apps, inputs.catalogue))
        lanes.push_back(vendorLane(vendor, groups, inputs, window));
    lanes.push_back(sideLane(inputs, window));
    lanes.push_back(releaseLane(inputs, window));
    return lanes;
}

std::optional<HistoryCard> historyCard(const std::vector<IncidentGroup>& groups,
                                       const std::optional<std::string>& selected, const Catalogue* catalogue, Date now,
                                       const Calendar& calendar) {
    // With no selection, the default is the group whose id compares greatest as a string, not the
    // latest by time.
    std::optional<std::string> chosen = selected;
    if (!chosen) {
        for (const IncidentGroup& group : groups)
            if (!chosen || group.id > *chosen) chosen = group.id;
    }
    if (!chosen) return std::nullopt;
    const auto found =
        std::find_if(groups.begin(), groups.end(), [&](const IncidentGroup& group) { return group.id == *chosen; });
    // A selected id that is no longer among the groups gives no card; there is no fallback to the
    // default choice.
    if (found == groups.end()) return std::nullopt;
    const Incident& incident = found->incident();
    HistoryCard card;
    card.incident = found->id;
    card.title = cardTitle(vendorName(incident.vendor, catalogue), incident, calendar);
    // The impact and state come from the first assessment. The verdict lines that follow cover
    // every assessment, in group order.
    card.status = impactWord(incident.impact) + " \u00B7 " + incidentState(found->assessments.front(), now, calendar);
    for (const IncidentAssessment& assessment : found->assessments) {
        const IncidentReach::Decision decision = IncidentReach::decide(assessment, now);
        const std::string notCounted = decision.notCounted() ? ", " + decision.notCountedWords() : "";
        card.verdicts.push_back(
            {assessment.app, text::upperFirst(decision.word()) + notCounted, assessment.verdict.reason()});
    }
    // The link is kept only when isOpenableWebAddress accepts the parsed URL; otherwise the card
    // has none.
    if (incident.url && isOpenableWebAddress(QUrl(QString::fromStdString(*incident.url)))) card.link = incident.url;
    return card;
}

HistoryContent historyContent(const HistoryInputs& inputs, const std::optional<std::string>& selected) {
    HistoryContent content;
    content.window = historyWindow(inputs.now, inputs.calendar);
    const auto groups = incidentGroups(inputs.incidents, content.window, inputs.now);
    // "May have touched" counts what counts against some app, as the app page and its inspector count it, while it
    // runs and once it is over; an incident listed that counts for none says why it isn't counted.
    const auto touching = std::count_if(groups.begin(), groups.end(), [&inputs](const IncidentGroup& group) {
        return std::any_of(group.assessments.begin(), group.assessments.end(), [&inputs](const auto& assessment) {
            return IncidentReach::decide(assessment, inputs.now).counts;
        });
    });
    // Stands in when the inputs have no catalogue, since OpenLines::notCounted takes a reference.
    // It lives for the whole program, so the reference stays valid.
    static const Catalogue noCatalogue;
    // These point into `groups`, which is left unchanged until the function returns, so the
    // pointers stay valid.
    std::vector<const IncidentAssessment*> ran;
    for (const IncidentGroup& group : groups)
        for (const IncidentAssessment& assessment : group.assessments) ran.push_back(&assessment);
    const std::vector<std::string> notCounted =
        OpenLines::notCounted(ran, inputs.catalogue ? *inputs.catalogue : noCatalogue, inputs.now);
    content.range = historyRange(content.window, inputs.calendar);
    std::vector<AppKnowledge> known;
    for (const WatchedApp& app : inputs.apps) known.push_back(knownOf(app, inputs));
    const KnownCounts counts = Knowledge::counts(known);
    const RangeKnown read = Knowledge::over(known, content.window.start, content.window.end);
    // Why the week isn't all known: no status page to read; what isn't read now; or since when it was.
    std::string why = KnownLines::unchecked(counts, inputs.now, inputs.calendar);
    if (read.services == 0) why = KnownLines::noStatusPage(KnownLines::Whose::your);
    if (why.empty() && read.since) why = "read since " + weekday(*read.since, inputs.calendar);
    // With no status page and no incident there is nothing to count, so the reason alone is the
    // headline.
    if (read.services == 0 && groups.empty()) {
        content.headline = why + ".";
    } else if (read.none() && groups.empty()) {
        // No day of the week was read and no incident of it either: there is no count to give.
        content.headline = KnownLines::nothingCheckedTitle(counts, inputs.now, inputs.calendar);
        if (content.headline.empty()) content.headline = "No day of this week was read.";
    } else {
        content.headline =
            historyHeadline(groups.size(), static_cast<std::size_t>(touching), read.all(), why, notCounted);
    }
    // Each label comes from the start of its own civil day in the calendar, counted from the
    // window's first day, so the labels follow the calendar's days rather than adding fixed
    // 24-hour steps.
    const sys_days first{inputs.calendar.civilDay(content.window.start)};
    for (int i = 0; i < weekDays; ++i)
        content.days.push_back(weekday(inputs.calendar.startOfDay(year_month_day{first + days(i)}), inputs.calendar));
    content.lanes = historyLanes(inputs, groups, content.window);
    content.card = historyCard(groups, selected, inputs.catalogue, inputs.now, inputs.calendar);
    // Only an explicit selection that found its card is outlined; the card's default choice never
    // is.
    if (selected && content.card) content.outlined = selected;
    return content;
}

}  // namespace quillmere
