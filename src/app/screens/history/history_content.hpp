#pragma once

// What the history screen shows, worked out from the model's values: the week every screen speaks of (the eight
// calendar days up to the end of today, lastDays), one lane per vendor the watched apps use with a bar per vendor
// incident, the failures seen on the apps' own side, the releases of packages they use, and a card telling one
// incident. Days and times are those of the calendar given, named with its zone, written in English whatever the
// user's language.
//
//     window at 12:00 on 28 Oct 2026, UTC         -> 00:00 21 Oct to 00:00 29 Oct
//     its range                                   -> "21 October – 28 October · UTC"
//     4 incidents, 1 reaching an app              -> "4 vendor incidents this week; 1 may have touched your apps."
//     an incident resolved after 150 minutes      -> "resolved after 2 hours"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/screens/theme/theme.hpp"
#include "core/model/calendar.hpp"
#include "core/model/catalogue/catalogue.hpp"
#include "core/model/date.hpp"
#include "core/model/stack/side_signal.hpp"
#include "core/model/verdicts/change_assessment.hpp"
#include "core/model/verdicts/incident_assessment.hpp"
#include "core/watch/items/knowledge.hpp"
#include "core/watch/state/watched_app.hpp"

namespace quillmere {

// The model's values the screen reads.
struct HistoryInputs {
    // The overview's judged incidents and releases, in its order; none without an overview.
    std::vector<IncidentAssessment> incidents;
    std::vector<ChangeAssessment> changes;
    std::vector<WatchedApp> apps;
    // The side signals of all apps.
    std::vector<SideSignal> observations;
    const Catalogue* catalogue = nullptr;
    // The sample's moment while sample data is shown, else the clock's.
    Date now{};
    // What is known of each app's services (the overview's); an app missing here has nothing read.
    std::vector<AppKnowledge> knowledge;
    // The user's calendar: the week's days are its days.
    Calendar calendar = Calendar::utc();
};

// The eight UTC days shown: from `start` up to, not including, `end`.
struct HistoryWindow {
    Date start{};
    Date end{};

    double seconds() const;
    friend bool operator==(const HistoryWindow&, const HistoryWindow&) = default;
};

// The week every screen speaks of (lastDays over weekDays): from the start of the first of the last eight days of
// `calendar` to the start of the day after `now`'s.
HistoryWindow historyWindow(Date now, const Calendar& calendar);

// One incident as judged for every app it was judged for, in the overview's order.
struct IncidentGroup {
    std::string id;
    std::vector<IncidentAssessment> assessments;

    const Incident& incident() const { return assessments.front().incident; }
    friend bool operator==(const IncidentGroup&, const IncidentGroup&) = default;
};

// The incidents that ran during the window as far as anything read says (IncidentReach::ranDuring: begun by `now`
// and before its end, and resolved, or last read open, no earlier than its start), planned maintenance left out, grouped by incident id in the order each id first comes up.
std::vector<IncidentGroup> incidentGroups(const std::vector<IncidentAssessment>& incidents,
                                          const HistoryWindow& window, Date now);

// The catalogue's name of a vendor, or the id itself when the catalogue lacks it.
std::string vendorName(const std::string& id, const Catalogue* catalogue);

// The vendors the watched apps' services name (a product names its vendor, a technology none), once each, sorted
// by display name in plain code-point order.
std::vector<std::string> historyVendors(const std::vector<WatchedApp>& apps, const Catalogue* catalogue);

// As every screen decides it at `now` (IncidentReach::decide), the same while it runs and once it is over:
// "affecting you" when any assessment counts as affecting its app, else "might have" when any counts against its
// app, else the verdict word and why it doesn't count ("might have, not counted: didn't say which part") of the
// first not judged "not you", else "not you"; and the mark that goes with it (markColour: not counted drawn hollow,
// the empty colour for "not you" and for an empty group).
std::string groupWord(const IncidentGroup& group, Date now);
Theme::Colour groupColour(const IncidentGroup& group, Date now);

// One entry of the legend over the chart: a mark and what it means.
struct LegendEntry {
    Theme::Colour colour = Theme::Colour::empty;
    std::string label;

    friend bool operator==(const LegendEntry&, const LegendEntry&) = default;
};

// The legend: one entry for every mark a vendor bar can have (groupColour), "Not you", "Not counted" (drawn
// hollow), "Might have" and "Affecting you".
std::vector<LegendEntry> historyLegend();

// The title over the chart, from the number of incidents, of those that reached some app, and the incidents that
// touched none though not judged "not you", with why (`notCounted`, OpenLines::notCounted): "2 vendor incidents
// this week; 1 may have touched your apps; not counted: Vercel (didn't say which part)."
std::string historyHeadline(std::size_t incidents, std::size_t touching,
                            const std::vector<std::string>& notCounted = {});
// The same, but the quiet words and the bare count only when every vendor's status page was read over the whole
// window (`allRead`); otherwise why not (`unread`: what isn't read now, or since when it was, or that there is no
// status page to read), after a count of what was seen: "0 vendor incidents this week, none seen reaching your apps;
// 2 of 2 services couldn't be checked.", "1 vendor incident this week; 1 may have touched your apps; read since Mon
// 14."; "not every day of it was read" when `unread` is empty.
std::string historyHeadline(std::size_t incidents, std::size_t touching, bool allRead, const std::string& unread,
                            const std::vector<std::string>& notCounted = {});

// How the status pages of one vendor's services of every app were read over the window.
RangeKnown vendorRead(const std::string& vendor, const HistoryInputs& inputs, const HistoryWindow& window);

// What an empty vendor lane says: "No incidents" only of a vendor read over the whole window, "No incidents since
// Mon 26" of one read from then to now, "No incidents seen" of one read over some of it, else "Couldn't be
// checked", "Not checked" (read before, not in the window), "Not checked yet", or "No status page read".
std::string emptyLaneNote(const RangeKnown& read, const Calendar& calendar);

// "d MMMM – d MMMM · " and the zone ("UTC", or the zone's name) from the window's start to its last second.
std::string historyRange(const HistoryWindow& window, const Calendar& calendar);

// A date as "EEE d" in the calendar: "Wed 21".
std::string weekday(Date date, const Calendar& calendar);

// "Major" for a major impact, "Minor" for every other.
std::string impactWord(Impact impact);

// "still open" while its vendor is read; "open when last read, 10:00 on 11 Dec" once it isn't (the time and day in
// `calendar`, the day relative to `now`); else the whole minutes from start to resolution, fractions dropped:
// "resolved" under 1, "resolved after m minutes" under 120, otherwise "resolved after h hours" in whole hours.
std::string incidentState(const IncidentAssessment& assessment, Date now, const Calendar& calendar);

// The card's title: vendor, " · ", the start as "EEE d MMM · HH:mm", "–HH:mm" of the resolution when resolved,
// then the zone ("UTC" or its name).
std::string cardTitle(std::string_view vendor, const Incident& incident, const Calendar& calendar);

// Horizontal places in a bar area `width` wide: a moment's distance from the window's start, never left of it
// (position), and never right of its end (reach).
double position(Date moment, const HistoryWindow& window, double width);
double reach(Date moment, const HistoryWindow& window, double width);

// One mark of a lane. A bar runs from `from` to `to` (at least 6 pixels wide); a dot stands at `from`.
struct HistoryMark {
    // The incident a vendor bar opens; empty for marks that cannot be clicked.
    std::string incident;
    Theme::Colour colour = Theme::Colour::needsYou;
    Date from{};
    Date to{};
    std::string tooltip;
    std::string accessibleName;

    friend bool operator==(const HistoryMark&, const HistoryMark&) = default;
};

struct HistoryLane {
    enum class Kind { bars, dots };
    std::string title;
    // Said when the lane has no marks.
    std::string note;
    Kind kind = Kind::bars;
    std::vector<HistoryMark> marks;

    friend bool operator==(const HistoryLane&, const HistoryLane&) = default;
};

// The lanes: one per vendor, then "Your side", then "Releases you use".
std::vector<HistoryLane> historyLanes(const HistoryInputs& inputs, const std::vector<IncidentGroup>& groups,
                                      const HistoryWindow& window);

struct VerdictLine {
    std::string app;
    // "Affecting you", "Might have" or "Not you", with why of one not counted: "Might have, not counted: didn't say
    // which part".
    std::string word;
    std::string reason;

    friend bool operator==(const VerdictLine&, const VerdictLine&) = default;
};

struct HistoryCard {
    std::string incident;
    std::string title;
    std::string status;
    std::vector<VerdictLine> verdicts;
    // The vendor's page, only when it is an http or https address with a host.
    std::optional<std::string> link;

    friend bool operator==(const HistoryCard&, const HistoryCard&) = default;
};

// The card of the selected incident, else of the incident whose id sorts last; none when that incident is not
// among the groups.
std::optional<HistoryCard> historyCard(const std::vector<IncidentGroup>& groups,
                                       const std::optional<std::string>& selected, const Catalogue* catalogue, Date now,
                                       const Calendar& calendar);

struct HistoryContent {
    HistoryWindow window;
    std::string range;
    std::string headline;
    // The eight days from the window's start.
    std::vector<std::string> days;
    std::vector<HistoryLane> lanes;
    std::optional<HistoryCard> card;
    // The incident whose bar is outlined: the selected one, never the card's default choice.
    std::optional<std::string> outlined;

    friend bool operator==(const HistoryContent&, const HistoryContent&) = default;
};

HistoryContent historyContent(const HistoryInputs& inputs, const std::optional<std::string>& selected);

}  // namespace quillmere
