#pragma once

// What the calendar screen shows, worked out from the model's values: the dated obligations of the year ahead
// (from a day ago to 366 days on), split into those that need the user and those that renew by themselves, the
// ones already passed, and the renewal date the program cannot know.
//
//     no deadlines                           -> "No dates in the year ahead."
//     one, two weeks ahead, not renewing     -> "One date in the year ahead. The next is 17 Nov."
//     three, the first renewing itself       -> "Three dates in the year ahead. The next one renews itself."
//     1 renewing, 2 needing, 1 missing       -> "1 renews by itself · 2 need you at some point · 1 date is missing"

#include <chrono>
#include <cstddef>
#include <string>
#include <vector>

#include "core/model/calendar.hpp"
#include "core/model/date.hpp"
#include "core/stack/deadlines/deadline.hpp"
#include "core/watch/items/knowledge.hpp"
#include "core/watch/state/watched_app.hpp"

namespace quillmere {

// The year ahead: 366 days.
inline constexpr std::chrono::seconds yearAhead{31'622'400};
// How long a passed date still counts as part of the year ahead.
inline constexpr std::chrono::seconds yearBehind{86'400};

// The model's values the screen reads.
struct CalendarInputs {
    // The overview's deadlines in date order; none without an overview.
    std::vector<Deadline> deadlines;
    // Some watched app ships to the App Store.
    bool shipsToAppStore = false;
    // The sample's moment while sample data is shown, else the clock's.
    Date now{};
    // The user's calendar: days and relative words are in its zone.
    Calendar calendar = Calendar::utc();
    // Whether the date sources of every app were read (ScreenReads::datesRead): only then are the dates counted,
    // or an empty year said to have none, without a word on what wasn't read.
    DatesRead datesRead{true, false, {}, {}, false};

    friend bool operator==(const CalendarInputs&, const CalendarInputs&) = default;
};

// A date the program cannot read anywhere, and what it would need to.
struct MissingDate {
    std::string name;
    std::string note;

    friend bool operator==(const MissingDate&, const MissingDate&) = default;
};

struct CalendarLists {
    // Dated from a day before now to 366 days after it, both ends included.
    std::vector<Deadline> year;
    // The year list split by whether the obligation renews itself.
    std::vector<Deadline> renewing;
    std::vector<Deadline> needing;
    // Dated more than a day before now.
    std::vector<Deadline> passed;
    std::vector<MissingDate> missing;

    friend bool operator==(const CalendarLists&, const CalendarLists&) = default;
};

// Whether any of the apps ships to the App Store.
bool anyShipsToAppStore(const std::vector<WatchedApp>& apps);

// `deadlines` as given, in their order (the caller merges them); anything beyond the year ahead is in no list.
CalendarLists calendarLists(const std::vector<Deadline>& deadlines, bool shipsToAppStore, Date now);

// The title over the year list: its count and its first date. Dates are counted, and an empty year has none, only
// when every date source was read; otherwise they are the dates seen, followed by what wasn't read
// (KnownLines::datesUnread): "No dates seen in the year ahead. None of the date sources was read yet.", "One date
// seen in the year ahead. The next is 12 Mar. shop.example.com couldn't be read."
std::string calendarHeadline(const std::vector<Deadline>& year, Date now, const Calendar& calendar);
std::string calendarHeadline(const std::vector<Deadline>& year, const DatesRead& dates, Date now,
                             const Calendar& calendar);

// The counts joined with " · ", each only when above zero, "to act on" for the dates that don't renew by themselves
// (what "needs you" means is what the needs-you screen lists); empty when all are zero.
std::string calendarSummary(std::size_t renewing, std::size_t needing, std::size_t missing);

// One row of a section: a deadline, or a missing date ("No date", its name and its note at the right).
struct CalendarRow {
    // The deadline's identity; empty for a missing date.
    std::string id;
    std::string day;
    std::string title;
    // Empty for a missing date.
    std::string detail;
    // The day in words relative to now, or a missing date's note.
    std::string trailing;

    friend bool operator==(const CalendarRow&, const CalendarRow&) = default;
};

struct CalendarSection {
    std::string heading;
    // Never empty: a section without rows is not shown.
    std::vector<CalendarRow> rows;

    friend bool operator==(const CalendarSection&, const CalendarSection&) = default;
};

struct CalendarContent {
    std::string headline;
    std::string summary;
    // What the year track marks: the year list.
    std::vector<Deadline> year;
    // "Passed, still in your code", "Needs you, in order", "Renews by itself", "Missing", each only when it has
    // rows.
    std::vector<CalendarSection> sections;

    friend bool operator==(const CalendarContent&, const CalendarContent&) = default;
};

// The deadlines merged across apps (naming the apps), listed and worded at `now` in the inputs' calendar.
CalendarContent calendarContent(const CalendarInputs& inputs);

}  // namespace quillmere
