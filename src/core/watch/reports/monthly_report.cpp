#include <algorithm>
#include <chrono>
#include <cstddef>
#include <optional>
#include <set>
#include <string_view>
#include <vector>

#include "core/model/phrases.hpp"
#include "core/model/text/unicode.hpp"
#include "core/model/verdicts/incident_reach.hpp"
#include "core/watch/lines/known_lines.hpp"
#include "core/watch/lines/lines.hpp"
#include "core/watch/lines/open_lines.hpp"
#include "core/watch/overview/app_deadlines.hpp"
#include "core/watch/reports/markdown_text.hpp"
#include "core/watch/reports/reports.hpp"

namespace quillmere::Reports {
namespace {

constexpr std::string_view dot = " \u00B7 ";

// How far back the report looks.
constexpr std::chrono::seconds window{2'592'000};
// How many releases for the user and how many dates ahead each app lists.
constexpr std::size_t listedChanges = 8;
constexpr std::size_t listedDeadlines = 6;
// How many runs of days not read are named before they are only counted.
constexpr std::size_t listedRuns = 3;

constexpr std::string_view closingLine = "_Read on this computer by Quillmere. Verdicts come from vendors' own words and "
                                         "your own code; nothing was sent anywhere to make this._\n";

// Where one app's pieces of the report are read from, with the present moment and the calendar.
struct Context {
    const Overview& overview;
    const Catalogue& catalogue;
    Date start;
    Date now;
    const Calendar& calendar;
};

// The number and the noun that agrees with it: "1 vendor incident", "2 vendor incidents".
std::string counted(std::size_t n, std::string_view one, std::string_view many) {
    return std::to_string(n) + " " + std::string(n == 1 ? one : many);
}

// A day as the report words it: one before the report's period carries its year, which "d MMM" alone would
// leave to be read as the coming one.
std::string day(Date date, const Context& context) {
    if (date < context.start) return Phrases::formatted(date, context.calendar, "d MMM yyyy");
    return Phrases::day(date, context.now, context.calendar);
}

// When the app was first read: the earliest time any of its status pages is known from (as far back as what their
// answers listed reaches); none while none was ever read.
std::optional<Date> firstRead(const AppKnowledge& known) {
    std::optional<Date> first;
    for (const ServiceKnown& service : known.services) {
        if (service.known == Known::noSource || service.stretches.empty()) continue;
        first = std::min(first.value_or(service.stretches.front().from), service.stretches.front().from);
    }
    return first;
}

// Consecutive days not read all through: by the moments the first and the last are read from, and whether none of
// the app's status pages was read on them at all or only some of them, or over only some of the day.
struct DayRun {
    Date first{};
    Date last{};
    int days = 0;
    bool none = false;
};

// The runs of days from `from` up to the present moment on which not every status page of the app was read all
// through, oldest first. Each day is asked from `from` at the earliest and up to the present moment at the latest.
std::vector<DayRun> daysUnread(const AppKnowledge& known, Date from, const Context& context) {
    using std::chrono::sys_days;
    using std::chrono::year_month_day;
    const Calendar& calendar = context.calendar;
    std::vector<DayRun> runs;
    bool lastDayRead = true;
    for (sys_days day{calendar.civilDay(from)}; day <= sys_days{calendar.civilDay(context.now)};
         day += std::chrono::days(1)) {
        const Date start = std::max(from, calendar.startOfDay(year_month_day{day}));
        const Date end = std::min(context.now, calendar.startOfDay(year_month_day{day + std::chrono::days(1)}));
        if (start >= end) continue;
        const RangeKnown range = known.over(start, end);
        const bool read = range.all();
        if (!read) {
            if (!lastDayRead && runs.back().none == range.none()) {
                runs.back().last = start;
                ++runs.back().days;
            } else {
                runs.push_back({start, start, 1, range.none()});
            }
        }
        lastDayRead = read;
    }
    return runs;
}

// "21 Dec", "7–14 Dec", "30 Nov–2 Dec".
std::string dayRun(const DayRun& run, const Context& context) {
    const std::string last = day(run.last, context);
    if (run.days == 1) return last;
    const auto first = context.calendar.civilDay(run.first);
    const auto end = context.calendar.civilDay(run.last);
    const bool oneMonth = first.year() == end.year() && first.month() == end.month();
    return (oneMonth ? Phrases::formatted(run.first, context.calendar, "d") : day(run.first, context)) + "\u2013" +
           last;
}

constexpr std::string_view notReadWords = "not read";
constexpr std::string_view partWords = "read only in part";

// "14 Dec read only in part, 15–16 Dec not read", oldest first; past a few runs, the days counted: "9 days not read,
// 3 read only in part". Empty when every day was read all through.
std::string daysUnreadSaid(const std::vector<DayRun>& runs, const Context& context) {
    if (runs.size() > listedRuns) {
        std::size_t none = 0;
        std::size_t part = 0;
        for (const DayRun& run : runs) (run.none ? none : part) += static_cast<std::size_t>(run.days);
        const std::string partSaid = std::string(partWords);
        if (none == 0) return counted(part, "day", "days") + " " + partSaid;
        const std::string noneSaid = counted(none, "day", "days") + " " + std::string(notReadWords);
        return part == 0 ? noneSaid : noneSaid + ", " + std::to_string(part) + " " + partSaid;
    }
    std::string said;
    for (const DayRun& run : runs)
        said += (said.empty() ? "" : ", ") + dayRun(run, context) + " " +
                std::string(run.none ? notReadWords : partWords);
    return said;
}

std::string incidentLines(const WatchedApp& app, const Context& context) {
    // A count of incidents counts every incident seen over the report's period and says which of its days were not
    // read: "in 30 days" only when every status page of the app was read all through them, "since" the day the app
    // was first read when that lies within them (counting from that day), and no count at all when none was read or
    // there is none to read. A gap in the reading (the program not running, the computer asleep, pages failing)
    // never takes what was seen before it out of the count.
    const AppKnowledge* known = Knowledge::find(context.overview.knowledge, app.name);
    const RangeKnown range = known != nullptr ? known->over(context.start, context.now) : RangeKnown{};
    // "Since" names a whole day after the period's first.
    const std::optional<Date> first = known != nullptr ? firstRead(*known) : std::nullopt;
    const std::optional<Date> firstDay =
        first ? std::optional(context.calendar.startOfDay(context.calendar.civilDay(*first))) : std::nullopt;
    const bool firstReadWithin = firstDay && *firstDay > context.start;
    const Date from = firstReadWithin ? *firstDay : context.start;
    std::vector<const IncidentAssessment*> inWindow;
    for (const auto& assessment : context.overview.incidents)
        if (assessment.app == app.name && assessment.incident.started >= from && !assessment.incident.isMaintenance)
            inWindow.push_back(&assessment);
    std::set<std::string> ids;
    int affecting = 0;
    int mightHave = 0;
    int notYou = 0;
    std::string listed;
    // Counted as every screen decides it (IncidentReach::decide): affecting and might have only what counts
    // against the app, whether it runs or is over; the rest not you, or not counted with why.
    std::vector<const IncidentAssessment*> uncounted;
    for (const auto* assessment : inWindow) {
        ids.insert(assessment->incident.id);
        const auto& verdict = assessment->verdict;
        const IncidentReach::Decision decision = IncidentReach::decide(*assessment, context.now);
        if (decision.affected()) {
            ++affecting;
            const Vendor* vendor = context.catalogue.vendor(assessment->incident.vendor);
            listed += "  - " + day(assessment->incident.started, context) +
                      std::string(dot) + literal(vendor != nullptr ? vendor->name : std::string()) + std::string(dot) +
                      literal(assessment->incident.title) + std::string(dot) + literal(verdict.reason()) + "\n";
        } else if (decision.counts) {
            ++mightHave;
        } else if (decision.notYou()) {
            ++notYou;
        } else {
            uncounted.push_back(assessment);
        }
    }
    const std::vector<std::string> why = OpenLines::notCounted(uncounted, context.catalogue, context.now);
    const std::string notCounted = uncounted.empty() ? std::string()
                                                     : ", " + std::to_string(uncounted.size()) + " not counted: " +
                                                           literal(Phrases::list(why));
    const KnownCounts counts = known != nullptr ? Knowledge::counts(*known) : KnownCounts{};
    const std::string unknown = KnownLines::unchecked(counts, context.now, context.calendar);
    if (known != nullptr && range.services == 0) {
        return "- **Vendor incidents** not counted: " + literal(KnownLines::noStatusPageFor(app.name)) + "\n";
    }
    if (ids.empty() && range.none()) {
        const std::string why = known == nullptr || KnownLines::unknownOf(counts) == KnownLines::Unknown::nothingRead
                                    ? "Quillmere hasn't reached " + literal(app.name) + "'s services yet"
                                : unknown.empty() ? std::string("none of its status pages was read in that time")
                                                  : literal(text::upperFirst(unknown));
        return "- **Vendor incidents** in 30 days not known: " + why + "\n";
    }
    const std::string period = firstReadWithin ? " since " + day(from, context)
                               : range.all()     ? std::string(" in 30 days")
                                                 : std::string(" seen in 30 days");
    std::string notRead =
        known != nullptr ? daysUnreadSaid(daysUnread(*known, firstReadWithin ? *first : context.start, context), context)
                         : std::string();
    if (notRead.empty() && !firstReadWithin && !range.all()) notRead = "not every day of them was read";
    if (!unknown.empty()) notRead += (notRead.empty() ? "" : "; ") + unknown;
    return "- **" + counted(ids.size(), "vendor incident", "vendor incidents") + "**" + period + ": " +
           std::to_string(affecting) + " affecting " + literal(app.name) + ", " + std::to_string(mightHave) +
           " might have, " + std::to_string(notYou) + " not you" + notCounted +
           (notRead.empty() ? std::string() : " (" + literal(notRead) + ")") + "\n" + listed;
}

// What a judged release means for the app, as Lines::change words it, its quote, symbol and places kept literal.
std::string changeLine(const ChangeAssessment& assessment) {
    if (const auto* breaks = std::get_if<ChangeVerdict::BreaksYou>(&assessment.verdict.value)) {
        std::vector<std::string> places;
        for (std::size_t i = 0; i < breaks->at.size() && i < 2; ++i) places.push_back(breaks->at[i].description());
        return "\u201C" + literal(breaks->quote) + "\u201D" + std::string(dot) + codeSpan(breaks->symbol) + " in " +
               literal(Phrases::list(places));
    }
    return literal(Lines::change(assessment));
}

std::string changeLines(const WatchedApp& app, const Context& context) {
    std::size_t read = 0;
    std::vector<const ChangeAssessment*> forYou;
    for (const auto& assessment : context.overview.changes) {
        if (assessment.app != app.name) continue;
        ++read;
        if (!std::holds_alternative<ChangeVerdict::DoesntTouch>(assessment.verdict.value)) forYou.push_back(&assessment);
    }
    std::string lines = "- **" + counted(read, "release read", "releases read") + "**, " +
                        std::to_string(forYou.size()) + " for you\n";
    for (std::size_t i = 0; i < forYou.size() && i < listedChanges; ++i)
        lines += "  - " + literal(forYou[i]->change.title) + std::string(dot) + std::string(forYou[i]->verdict.word()) +
                 std::string(dot) + changeLine(*forYou[i]) + "\n";
    return lines;
}

// A date, and for one kept from an earlier reading how it was read, as the calendar says it.
std::string deadlineLine(const Deadline& deadline, const Context& context) {
    const std::string reading = Lines::deadlineReading(deadline, context.now, context.calendar);
    const std::string when = day(deadline.date, context);
    return "  - " + when + std::string(dot) + literal(Lines::deadlineTitle(deadline, context.now, when)) +
           (reading.empty() ? std::string() : std::string(dot) + literal(reading)) + "\n";
}

// The first dates at or after the present moment under "Dates ahead"; then every date already past that the
// overview still holds (a retired model, a runtime past its end) under "Past due", none left out. When not every
// date source of the app was read, "Dates ahead" says what wasn't, in the calendar's words, and says that none was
// seen when none lies ahead.
std::string deadlineLines(const WatchedApp& app, const Context& context) {
    std::vector<const Deadline*> ahead;
    std::vector<const Deadline*> past;
    for (const auto& deadline : context.overview.deadlines)
        if (AppDeadlines::belongsTo(deadline, app))
            (deadline.date >= context.now ? ahead : past).push_back(&deadline);
    const AppKnowledge* known = Knowledge::find(context.overview.knowledge, app.name);
    const std::string unread = known != nullptr
                                   ? KnownLines::datesUnread(Knowledge::datesRead({*known}), context.now, context.calendar)
                                   : std::string();
    std::string lines;
    if (!unread.empty()) {
        lines += "- **Dates ahead**" + std::string(ahead.empty() ? " none seen" : "") + " (" + literal(unread) + ")\n";
    } else if (!ahead.empty()) {
        lines += "- **Dates ahead**\n";
    }
    for (std::size_t i = 0; i < ahead.size() && i < listedDeadlines; ++i) lines += deadlineLine(*ahead[i], context);
    if (!past.empty()) lines += "- **Past due**\n";
    for (const Deadline* deadline : past) lines += deadlineLine(*deadline, context);
    return lines;
}

std::string appSection(const WatchedApp& app, const Context& context) {
    return "## " + literal(app.name) + "\n\n" + "- **" + counted(app.stack.services.size(), "service", "services") +
           "** watched\n" +
           incidentLines(app, context) + changeLines(app, context) + deadlineLines(app, context) + "\n";
}

// The overview's answer, its dates worded as the report words them: one before the report's period carries its
// year ("was retired on 5 Jan 2026" in December's report), whatever the screens say beside today.
Answer answerOf(const Context& context) {
    const Overview& overview = context.overview;
    std::vector<AttentionItem> items = overview.items;
    bool reworded = false;
    for (AttentionItem& item : items) {
        if (item.kind != AttentionItem::Kind::deadline) continue;
        for (const Deadline& deadline : overview.deadlines) {
            if (item.title != Lines::deadlineTitle(deadline, context.now, context.calendar)) continue;
            std::string title = Lines::deadlineTitle(deadline, context.now, day(deadline.date, context));
            reworded = reworded || title != item.title;
            item.title = std::move(title);
            break;
        }
    }
    if (!reworded) return overview.answer;
    return Lines::answer(items, Knowledge::counts(overview.knowledge), OpenLines::live(overview.incidents, context.now),
                         OpenLines::titles(overview.incidents, context.catalogue, context.now), context.now,
                         context.calendar);
}

}  // namespace

std::string monthly(const Overview& overview, const std::vector<WatchedApp>& apps, const Catalogue& catalogue,
                    Date now, const Calendar& calendar) {
    const Context context{overview, catalogue, movedBy(now, -window), now, calendar};
    std::string report = "# Quillmere report" + std::string(dot) + Phrases::longDay(context.start, calendar) +
                         " to " + Phrases::longDay(now, calendar) + "\n\n";
    const Answer answer = answerOf(context);
    report += literal(answer.headline);
    if (answer.detail) report += " " + literal(*answer.detail);
    // What isn't checked is said whatever needs the user, as sentences of its own after the detail's.
    if (const std::string unchecked = KnownLines::besideAnswer(overview.items, overview.knowledge, now, calendar);
        !unchecked.empty()) {
        if (answer.detail) report += Phrases::fullStopAfter(*answer.detail);
        report += " " + literal(unchecked);
    }
    report += "\n\n";
    for (const auto& app : apps) report += appSection(app, context);
    report += closingLine;
    return report;
}

}  // namespace quillmere::Reports
