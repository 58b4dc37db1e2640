/*
 * Tests the calendar screen's content, measured from a fixed now of noon on 3 Nov 2026.
 * `calendarLists` sorts deadlines into the year ahead, split into renewing and needing action,
 * plus passed ones and dates that can't be read. `calendarHeadline` and `calendarSummary` turn
 * those lists into words. `calendarContent` builds the sections, merging equal rows and writing
 * days in the given zone.
 */
#include <chrono>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/screens/calendar/calendar_content.hpp"

namespace quillmere {
namespace {

using namespace std::chrono;

const Date now = *civilDate(2026, 11, 3, 12);

// Every deadline gets an "exact" qualifier. Kind defaults to domain and app to "Shop", so tests
// vary only what they need.
Deadline deadline(std::string subject, Date date, bool renews = false, DeadlineKind kind = DeadlineKind::domain,
                  std::string app = "Shop") {
    Deadline made;
    made.kind = kind;
    made.app = std::move(app);
    made.subject = std::move(subject);
    made.date = date;
    made.qualifier = "exact";
    made.renewsItself = renews;
    return made;
}

// Keeps list order, so comparisons also check the order each list comes in.
std::vector<std::string> subjects(const std::vector<Deadline>& deadlines) {
    std::vector<std::string> found;
    for (const Deadline& d : deadlines) found.push_back(d.subject);
    return found;
}

TEST(CalendarLists, TheYearAheadRunsFromADayAgoTo366DaysOnBothEndsIncluded) {
    enum class In { year, passed, none };
    struct Case {
        const char* name;
        milliseconds offset;
        In in;
    };
    // Bounds in seconds: a day is 86,400, and 366 days is 31,622,400. Both bounds count as inside.
    // One second more than a day ago moves to passed, and one second past 366 days drops out of
    // every list.
    const Case cases[] = {
        {"12 hours ago", -hours(12), In::year},
        {"exactly a day ago", -seconds(86'400), In::year},
        {"a second more than a day ago", -seconds(86'401), In::passed},
        {"two days ago", -days(2), In::passed},
        {"now", milliseconds(0), In::year},
        {"exactly 366 days ahead", seconds(31'622'400), In::year},
        {"a second after 366 days", seconds(31'622'401), In::none},
        {"400 days ahead", days(400), In::none},
    };
    for (const Case& c : cases) {
        // No App Store here, so only the year and passed lists can take the deadline.
        const auto lists = calendarLists({deadline("a.example", now + c.offset)}, false, now);
        EXPECT_EQ(lists.year.size(), c.in == In::year ? 1U : 0U) << c.name;
        EXPECT_EQ(lists.passed.size(), c.in == In::passed ? 1U : 0U) << c.name;
    }
}

TEST(CalendarLists, SplitsTheYearByRenewalAndAddsTheRenewalNoOneCanRead) {
    const std::vector<Deadline> deadlines = {
        deadline("old.example", now - days(10)),  deadline("cert.example", now + days(3), true),
        deadline("shop.example", now + days(20)), deadline("auto.example", now + days(40), true),
        deadline("far.example", now + days(400)),
    };
    // far.example, 400 days ahead, lands in no list. The renewing and needing lists split the year
    // ahead by `renewsItself` and keep its order. Passing true adds the one renewal date that
    // can't be read.
    const auto lists = calendarLists(deadlines, true, now);
    EXPECT_EQ(subjects(lists.year), (std::vector<std::string>{"cert.example", "shop.example", "auto.example"}));
    EXPECT_EQ(subjects(lists.renewing), (std::vector<std::string>{"cert.example", "auto.example"}));
    EXPECT_EQ(subjects(lists.needing), (std::vector<std::string>{"shop.example"}));
    EXPECT_EQ(subjects(lists.passed), (std::vector<std::string>{"old.example"}));
    EXPECT_EQ(lists.missing,
              (std::vector<MissingDate>{{"Apple Developer Program renewal", "Needs App Store Connect"}}));
    EXPECT_TRUE(calendarLists(deadlines, false, now).missing.empty());
}

TEST(CalendarContent, TheHeadlineCountsTheYearAndNamesTheNextDate) {
    const auto utc = Calendar::utc();
    // The deadlines fall 14 + i days ahead, so the first is on 17 Nov, 3 + 14. Only the first may
    // renew itself.
    const auto several = [](int count, bool firstRenews) {
        std::vector<Deadline> list;
        for (int i = 0; i < count; ++i)
            list.push_back(deadline("d" + std::to_string(i), now + days(14 + i), i == 0 && firstRenews));
        return list;
    };
    struct Case {
        std::vector<Deadline> year;
        std::string expected;
    };
    // Counts one and three are written as words, while 11 is written as digits. A next date in a
    // year other than now's also shows its year. When the next one renews itself, the headline
    // says so instead of giving its day.
    const Case cases[] = {
        {{}, "No dates in the year ahead."},
        {several(1, false), "One date in the year ahead. The next is 17 Nov."},
        {several(3, false), "Three dates in the year ahead. The next is 17 Nov."},
        {several(3, true), "Three dates in the year ahead. The next one renews itself."},
        {several(11, false), "11 dates in the year ahead. The next is 17 Nov."},
        {{deadline("x", *civilDate(2027, 2, 1, 12))}, "One date in the year ahead. The next is 1 Feb 2027."},
    };
    for (const Case& c : cases) EXPECT_EQ(calendarHeadline(c.year, now, utc), c.expected);
}

TEST(CalendarContent, TheSummaryLineCountsEachKindWithItsOwnWords) {
    struct Case {
        std::size_t renewing, needing, missing;
        std::string expected;
    };
    const Case cases[] = {
        {0, 0, 0, ""},
        {1, 0, 0, "1 renews by itself"},
        {2, 0, 0, "2 renew by themselves"},
        {0, 1, 0, "1 to act on"},
        {0, 12, 0, "12 to act on"},
        {0, 0, 1, "1 date is missing"},
        {0, 0, 2, "2 dates are missing"},
        {1, 2, 1, "1 renews by itself \u00B7 2 to act on \u00B7 1 date is missing"},
        {3, 0, 1, "3 renew by themselves \u00B7 1 date is missing"},
    };
    // Empty parts are left out and the rest are joined by middle dots. Each part has its own
    // singular and plural wording.
    for (const Case& c : cases) EXPECT_EQ(calendarSummary(c.renewing, c.needing, c.missing), c.expected);
}

TEST(CalendarContent, ListsMergedDatesUnderTheirSectionsInOrder) {
    CalendarInputs inputs;
    inputs.now = now;
    const Date expiry = now + days(14);
    // Three apps share one certificate subject and expiry, 14 days ahead.
    for (const char* app : {"Shop", "Notes", "Pay"})
        inputs.deadlines.push_back(deadline("api.example.com", expiry, false, DeadlineKind::certificate, app));
    inputs.deadlines.push_back(deadline("old.example", now - days(2)));
    inputs.deadlines.push_back(deadline("auto.example", now + days(40), true));
    inputs.shipsToAppStore = true;
    const CalendarContent content = calendarContent(inputs);

    // The year holds two dates: the merged certificate and auto.example. old.example, two days
    // back, is passed.
    EXPECT_EQ(content.headline, "Two dates in the year ahead. The next is 17 Nov.");
    EXPECT_EQ(content.summary, "1 renews by itself \u00B7 1 to act on \u00B7 1 date is missing");
    EXPECT_EQ(content.year.size(), 2U);
    std::vector<std::string> headings;
    for (const auto& section : content.sections) headings.push_back(section.heading);
    EXPECT_EQ(headings, (std::vector<std::string>{"Passed, still in your code", "To act on, in order",
                                                  "Renews by itself", "Missing"}));
    // The same certificate of three apps on one day is one row.
    ASSERT_EQ(content.sections[1].rows.size(), 1U);
    const CalendarRow& row = content.sections[1].rows.front();
    EXPECT_EQ(row.day, "17 Nov");
    // 14 days ahead reads as "in 2 weeks".
    EXPECT_EQ(row.trailing, "in 2 weeks");
    EXPECT_EQ(row.title.back(), '.');
    // A missing date has no day and reads "No date", with its reason in the last field.
    EXPECT_EQ(
        content.sections[3].rows,
        (std::vector<CalendarRow>{{"", "No date", "Apple Developer Program renewal", "", "Needs App Store Connect"}}));
}

TEST(CalendarContent, DaysAndRelativeWordsFollowTheLocalZone) {
    CalendarInputs inputs;
    // 23:30 UTC on 16 November is already the 17th in Auckland and still the 16th in Los Angeles.
    inputs.now = *civilDate(2026, 11, 16, 23, 30);
    inputs.deadlines = {deadline("shop.example", *civilDate(2026, 11, 17, 12))};
    inputs.calendar = *Calendar::inZone("Pacific/Auckland");
    const auto auckland = calendarContent(inputs).sections.front().rows.front();
    inputs.calendar = *Calendar::inZone("America/Los_Angeles");
    const auto losAngeles = calendarContent(inputs).sections.front().rows.front();
    EXPECT_EQ(auckland.day, "18 Nov");
    EXPECT_EQ(auckland.trailing, "tomorrow");
    EXPECT_EQ(losAngeles.day, "17 Nov");
    EXPECT_EQ(losAngeles.trailing, "tomorrow");
}

}  // namespace
}  // namespace quillmere
