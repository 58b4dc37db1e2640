/*
 * Turns the overview's deadlines into the calendar screen's headline, summary and sections.
 * calendarLists puts each deadline into passed, into the year window or into neither. It then
 * splits the year by whether each renews itself, and adds the App Store renewal as a missing date
 * when an app ships there. calendarContent merges the deadlines, builds those lists and words
 * them. It emits sections in a fixed order, each only when it has rows.
 */
#include "app/screens/calendar/calendar_content.hpp"

#include <algorithm>

#include "core/model/phrases.hpp"
#include "core/model/text/unicode.hpp"
#include "core/watch/lines/known_lines.hpp"
#include "core/watch/lines/lines.hpp"
#include "core/watch/overview/deadline_text.hpp"

namespace quillmere {

namespace {

// Input order is kept, so each split list stays in the year list's order.
std::vector<Deadline> kept(const std::vector<Deadline>& deadlines, bool renewing) {
    std::vector<Deadline> found;
    for (const Deadline& deadline : deadlines)
        if (deadline.renewsItself == renewing) found.push_back(deadline);
    return found;
}

// The count, the verb, then the singular or plural ending: n 1 with " renew" gives "1 renews by
// itself", n 3 gives "3 renew by themselves".
std::string counted(std::size_t n, std::string_view verb, std::string_view one, std::string_view more) {
    return std::to_string(n) + std::string(verb) + std::string(n == 1 ? one : more);
}

CalendarRow deadlineRow(const Deadline& deadline, Date now, const Calendar& calendar) {
    // The title gains a closing "." here; the day and the relative words are both taken at `now`
    // in the user's calendar.
    return CalendarRow{deadline.id(), Phrases::day(deadline.date, now, calendar),
                       Lines::deadlineTitle(deadline, now, calendar) + ".",
                       Lines::deadlineDetail(deadline, now, calendar), Phrases::relative(deadline.date, now, calendar)};
}

void addSection(std::vector<CalendarSection>& sections, std::string heading, const std::vector<Deadline>& deadlines,
                Date now, const Calendar& calendar) {
    // An empty list adds no section, so no section is ever left without rows.
    if (deadlines.empty()) return;
    CalendarSection section{std::move(heading), {}};
    for (const Deadline& deadline : deadlines) section.rows.push_back(deadlineRow(deadline, now, calendar));
    sections.push_back(std::move(section));
}

}  // namespace

bool anyShipsToAppStore(const std::vector<WatchedApp>& apps) {
    return std::any_of(apps.begin(), apps.end(), [](const WatchedApp& app) { return app.shipsToAppStore(); });
}

CalendarLists calendarLists(const std::vector<Deadline>& deadlines, bool shipsToAppStore, Date now) {
    // With now at 10 Mar 12:00, from is 9 Mar 12:00: a deadline at 9 Mar 11:00 is passed, one at 9
    // Mar 12:00 is in the year, and one after until is in neither list.
    const Date from = movedBy(now, -yearBehind);
    const Date until = movedBy(now, yearAhead);
    CalendarLists lists;
    for (const Deadline& deadline : deadlines) {
        if (deadline.date < from)
            lists.passed.push_back(deadline);
        else if (deadline.date <= until)
            lists.year.push_back(deadline);
    }
    // Both splits come from the year list only, so passed deadlines are neither renewing nor
    // needing.
    lists.renewing = kept(lists.year, true);
    lists.needing = kept(lists.year, false);
    // This entry depends on shipsToAppStore alone, whatever deadlines there are.
    if (shipsToAppStore) lists.missing.push_back({"Apple Developer Program renewal", "Needs App Store Connect"});
    return lists;
}

namespace {

// The count of the year's dates, "seen" when not every date source was read, and its first date.
std::string yearHeadline(const std::vector<Deadline>& year, bool seen, Date now, const Calendar& calendar) {
    const std::string inTheYear = std::string(seen ? " seen" : "") + " in the year ahead.";
    if (year.empty()) return "No dates" + inTheYear;
    // One date is spelled "One"; more are spelled and upper-cased first: 3 gives "Three dates".
    std::string headline = year.size() == 1
                               ? "One date"
                               : text::upperFirst(Phrases::spelled(static_cast<long long>(year.size()))) + " dates";
    headline += inTheYear + " ";
    // The front is the first in list order, which is the earliest when the deadlines come in date
    // order.
    const Deadline& next = year.front();
    headline += next.renewsItself ? "The next one renews itself."
                                  : "The next is " + Phrases::day(next.date, now, calendar) + ".";
    return headline;
}

}  // namespace

std::string calendarHeadline(const std::vector<Deadline>& year, Date now, const Calendar& calendar) {
    // This overload always words the year as fully read.
    return yearHeadline(year, false, now, calendar);
}

std::string calendarHeadline(const std::vector<Deadline>& year, const DatesRead& dates, Date now,
                             const Calendar& calendar) {
    // An empty year is worded entirely by KnownLines, read or not. A partial read adds " seen" and
    // appends what wasn't read after the headline.
    if (year.empty()) return KnownLines::noDatesAhead(dates, now, calendar);
    if (dates.all) return yearHeadline(year, false, now, calendar);
    return yearHeadline(year, true, now, calendar) + " " + KnownLines::datesUnread(dates, now, calendar);
}

std::string calendarSummary(std::size_t renewing, std::size_t needing, std::size_t missing) {
    std::vector<std::string> parts;
    if (renewing > 0) parts.push_back(counted(renewing, " renew", "s by itself", " by themselves"));
    // Needing has no singular form: 1, 2, 1 gives "1 renews by itself · 2 to act on · 1 date is
    // missing".
    if (needing > 0) parts.push_back(std::to_string(needing) + " to act on");
    if (missing > 0) parts.push_back(counted(missing, " date", " is missing", "s are missing"));
    std::string joined;
    // The separator goes only between parts, so one part stands alone.
    for (const std::string& part : parts) joined += (joined.empty() ? "" : " \u00B7 ") + part;
    return joined;
}

CalendarContent calendarContent(const CalendarInputs& inputs) {
    const auto lists = calendarLists(DeadlineText::merged(inputs.deadlines, true), inputs.shipsToAppStore, inputs.now);
    CalendarContent content;
    content.headline = calendarHeadline(lists.year, inputs.datesRead, inputs.now, inputs.calendar);
    content.summary = calendarSummary(lists.renewing.size(), lists.needing.size(), lists.missing.size());
    content.year = lists.year;
    // The sections follow this order: passed, to act on, renewing, then missing.
    addSection(content.sections, "Passed, still in your code", lists.passed, inputs.now, inputs.calendar);
    addSection(content.sections, "To act on, in order", lists.needing, inputs.now, inputs.calendar);
    addSection(content.sections, "Renews by itself", lists.renewing, inputs.now, inputs.calendar);
    if (!lists.missing.empty()) {
        CalendarSection section{"Missing", {}};
        for (const MissingDate& missing : lists.missing)
            section.rows.push_back({"", "No date", missing.name, "", missing.note});
        content.sections.push_back(std::move(section));
    }
    return content;
}

}  // namespace quillmere
