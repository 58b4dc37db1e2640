/*
 * Tests Strip::days, which turns one app's incident assessments into a StripDay for each calendar
 * day of a given zone, oldest first and ending on that zone's today. It also tests Strip::summary,
 * which reads a row of days as one sentence. Cells start at local midnight, so they stay whole
 * across clock changes and when UTC is on another date than the zone. A cell's state comes from
 * the strongest of the app's incidents overlapping it, and its label joins the date formatter's
 * day-and-month with that incident's phrase. DayState's JSON coding is checked at the end.
 */
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/model/phrases.hpp"
#include "core/watch/overview/strip.hpp"
#include "core/watch/overview/stripe_catalogue.hpp"

namespace quillmere {
namespace {

using States = std::vector<DayState>;

// Times are UTC civil times in one fixed year. They default to noon, so a day-only call sits clear
// of any midnight.
Date at(int month, int day, int hour = 12, int minute = 0) { return *civilDate(2026, month, day, hour, minute); }

// London keeps UTC in late October, after the clocks went back on the 25th.
const Date now = at(10, 28, 15);
// The zone name is known, so the optional calendar is dereferenced directly.
const Calendar london = *Calendar::inZone("Europe/London");

// The catalogue supplies the vendor's display name for labels. A vendor it lacks is labelled by
// its id, as the "nobody" case shows.
Catalogue catalogue() { return test_support::stripeCatalogue(); }

// The defaults describe one customer-facing incident affecting Shop, which started this morning
// and is still open. Cases override only the fields they test, through designated initializers.
struct Made {
    IncidentVerdict verdict = IncidentVerdict::affecting("It calls the API.");
    Date started = at(10, 28, 10);
    std::optional<Date> resolved = std::nullopt;
    std::string title = "Elevated error rates";
    bool customerFacing = true;
    bool componentsKnown = true;
    bool maintenance = false;
    std::string app = "Shop";
    std::string vendor = "stripe";
};

// The id joins vendor and title, so incidents in one case differ when their titles do. The updated
// time equals the start time, and the empty list and the trailing false are the same in every
// case.
IncidentAssessment assessed(const Made& m) {
    Incident incident;
    incident.id = m.vendor + ":" + m.title;
    incident.vendor = m.vendor;
    incident.title = m.title;
    incident.started = m.started;
    incident.updated = m.started;
    incident.resolved = m.resolved;
    incident.isMaintenance = m.maintenance;
    return IncidentAssessment{incident, m.app, m.verdict, {}, m.componentsKnown, m.customerFacing, false};
}

// Reduces a row to its states, so a whole row compares in one assertion.
States statesOf(const std::vector<StripDay>& days) {
    States states;
    for (const auto& day : days) states.push_back(day.state);
    return states;
}

// Gives yesterday and today in London, so the second cell is today and its label is the one the
// cases check.
std::vector<StripDay> lastTwoDays(std::vector<IncidentAssessment> incidents) {
    return Strip::days("Shop", incidents, catalogue(), 2, now, london);
}

// now is mid-afternoon London time, after the clocks went back.
TEST(Strip, DaysEndTodayOldestFirstAndReadNormalWithoutIncidents) {
    const auto days = Strip::days("Shop", {}, catalogue(), 8, now, london);
    ASSERT_EQ(days.size(), 8u);
    // 21 October is still in summer time: its midnight is 23:00 UTC the day before.
    EXPECT_EQ(days.front(), (StripDay{at(10, 20, 23), DayState::normal, "21 October: normal"}));
    // Today's cell starts at local midnight, which after the change is also midnight UTC.
    EXPECT_EQ(days.back(), (StripDay{at(10, 28, 0), DayState::normal, "28 October: normal"}));
    // Labels count up one day from the oldest cell, and all are normal because no incidents are
    // given.
    for (std::size_t i = 0; i < days.size(); ++i) {
        EXPECT_EQ(days[i].label, std::to_string(21 + i) + " October: normal");
        EXPECT_EQ(days[i].state, DayState::normal);
    }
    // The summary counts every day it is given.
    EXPECT_EQ(Strip::summary(days), "No impact in the last 8 days");
}

TEST(Strip, DaysStartAtLocalMidnightAcrossAClockChange) {
    // The clocks went back at 01:00 UTC on 25 October: that day lasts 25 hours.
    const auto days = Strip::days("Shop", {}, catalogue(), 3, at(10, 26, 9), london);
    ASSERT_EQ(days.size(), 3u);
    EXPECT_EQ(days[0], (StripDay{at(10, 23, 23), DayState::normal, "24 October: normal"}));
    EXPECT_EQ(days[1], (StripDay{at(10, 24, 23), DayState::normal, "25 October: normal"}));
    EXPECT_EQ(days[2], (StripDay{at(10, 26, 0), DayState::normal, "26 October: normal"}));

    // 23:30 to 23:50 UTC on 29 March is already 30 March in London's summer time.
    const auto spring = Strip::days("Shop",
                                    {assessed({.started = at(3, 29, 23, 30), .resolved = at(3, 29, 23, 50)})},
                                    catalogue(), 3, at(3, 30, 12), london);
    // The whole incident falls in the last cell, whose start is 23:00 UTC the evening before once
    // summer time has begun.
    EXPECT_EQ(statesOf(spring), (States{DayState::normal, DayState::normal, DayState::needsYou}));
    EXPECT_EQ(spring[2].day, at(3, 29, 23));
}

// A count of zero or less gives no cells, even with an incident present.
TEST(Strip, NoDaysForACountOfZeroOrLess) {
    for (const int count : {0, -1, -90}) {
        SCOPED_TRACE(count);
        EXPECT_TRUE(Strip::days("Shop", {assessed({})}, catalogue(), count, now, london).empty());
    }
    // An empty row still reads as no impact, with a count of 0.
    EXPECT_EQ(Strip::summary({}), "No impact in the last 0 days");
    EXPECT_EQ(Strip::summary(Strip::days("Shop", {}, catalogue(), 1, now, london)), "No impact in the last 1 days");
}

// An incident colours a cell when its span overlaps the day, from its start to its resolution, or
// to now while it is open. A resolution at exactly midnight still touches the new day, and a start
// after now touches nothing. When several incidents overlap, affecting beats might-have, and a
// counted incident beats a not-counted one. Not-you, maintenance and other apps' assessments leave
// the day normal.
TEST(Strip, WhichIncidentsColourWhichDays) {
    const auto mightHave = IncidentVerdict::mightHave("It names Checkout.");
    const struct {
        const char* name;
        std::vector<IncidentAssessment> incidents;
        States states;
        const char* todayLabel;
    } cases[] = {
        {"23:30 to 00:10 colours both days",
         {assessed({.started = at(10, 27, 23, 30), .resolved = at(10, 28, 0, 10)})},
         {DayState::needsYou, DayState::needsYou},
         "28 October: Stripe Elevated error rates, affected Shop"},
        {"resolved at midnight still colours today",
         {assessed({.started = at(10, 27, 20), .resolved = at(10, 28, 0)})},
         {DayState::needsYou, DayState::needsYou},
         "28 October: Stripe Elevated error rates, affected Shop"},
        {"resolved just before midnight leaves today",
         {assessed({.started = at(10, 27, 20), .resolved = at(10, 27, 23, 59)})},
         {DayState::needsYou, DayState::normal},
         "28 October: normal"},
        {"open since the day before yesterday",
         {assessed({.started = at(10, 26, 8)})},
         {DayState::needsYou, DayState::needsYou},
         "28 October: Stripe Elevated error rates, affected Shop"},
        {"starts after now", {assessed({.started = at(10, 28, 18)})}, {DayState::normal, DayState::normal},
         "28 October: normal"},
        {"affecting wins over an earlier might-have",
         {assessed({.verdict = mightHave, .title = "Checkout errors"}), assessed({.title = "API errors"})},
         {DayState::normal, DayState::needsYou},
         "28 October: Stripe API errors, affected Shop"},
        {"might have, with components, customer-facing",
         {assessed({.verdict = mightHave})},
         {DayState::normal, DayState::mightHave},
         "28 October: Stripe Elevated error rates, may have touched Shop"},
        // Not counted against the app: drawn by a state of their own, with the verdict's word and why, the same
        // while they run and once they are over, so that no day they ran on is called normal or affected.
        {"might have without known components", {assessed({.verdict = mightHave, .componentsKnown = false})},
         {DayState::normal, DayState::notCounted},
         "28 October: Stripe Elevated error rates, may have touched Shop (not counted: didn't say which part)"},
        {"might have, not customer-facing", {assessed({.verdict = mightHave, .customerFacing = false})},
         {DayState::normal, DayState::notCounted},
         "28 October: Stripe Elevated error rates, may have touched Shop (not counted: only code hosting)"},
        {"affecting, not customer-facing", {assessed({.customerFacing = false})},
         {DayState::normal, DayState::notCounted},
         "28 October: Stripe Elevated error rates, affected Shop (not counted: only code hosting)"},
        {"affecting, not customer-facing, resolved this morning",
         {assessed({.started = at(10, 28, 6), .resolved = at(10, 28, 7), .customerFacing = false})},
         {DayState::normal, DayState::notCounted},
         "28 October: Stripe Elevated error rates, affected Shop (not counted: only code hosting)"},
        {"might have without known components, resolved this morning",
         {assessed({.verdict = mightHave, .started = at(10, 28, 6), .resolved = at(10, 28, 7), .componentsKnown = false})},
         {DayState::normal, DayState::notCounted},
         "28 October: Stripe Elevated error rates, may have touched Shop (not counted: didn't say which part)"},
        {"one that counts draws the day over one that doesn't",
         {assessed({.title = "Builds", .customerFacing = false}), assessed({.verdict = mightHave})},
         {DayState::normal, DayState::mightHave}, "28 October: Stripe Elevated error rates, may have touched Shop"},
        {"not you", {assessed({.verdict = IncidentVerdict::notYou("Shop uses none of it.")})},
         {DayState::normal, DayState::normal}, "28 October: normal"},
        {"planned maintenance", {assessed({.maintenance = true})}, {DayState::normal, DayState::normal},
         "28 October: normal"},
        {"another app's assessment", {assessed({.app = "Blog"})}, {DayState::normal, DayState::normal},
         "28 October: normal"},
        {"a vendor the catalogue lacks", {assessed({.vendor = "nobody"})}, {DayState::normal, DayState::needsYou},
         "28 October: nobody Elevated error rates, affected Shop"},
    };
    // Each case checks the whole row and the label of today's cell.
    for (const auto& [name, incidents, states, todayLabel] : cases) {
        SCOPED_TRACE(name);
        const auto days = lastTwoDays(incidents);
        EXPECT_EQ(statesOf(days), states);
        ASSERT_EQ(days.size(), 2u);
        EXPECT_EQ(days[1].label, todayLabel);
    }
}

TEST(Strip, DaysAreCalendarDaysOfTheGivenZone) {
    // 14:30 to 15:10 UTC on 27 October is 23:30 to 00:10 in Tokyo.
    const auto tokyo = *Calendar::inZone("Asia/Tokyo");
    // The 40-minute span crosses Tokyo's midnight, so it colours two cells there. In London it
    // sits in one afternoon and colours only yesterday.
    const auto incident = assessed({.started = at(10, 27, 14, 30), .resolved = at(10, 27, 15, 10)});
    const auto days = Strip::days("Shop", {incident}, catalogue(), 3, at(10, 28, 3), tokyo);
    EXPECT_EQ(statesOf(days), (States{DayState::normal, DayState::needsYou, DayState::needsYou}));
    // The last cell starts at Tokyo midnight, 15:00 UTC the day before.
    EXPECT_EQ(days[2].day, at(10, 27, 15));
    EXPECT_EQ(statesOf(Strip::days("Shop", {incident}, catalogue(), 3, at(10, 28, 3), london)),
              (States{DayState::normal, DayState::needsYou, DayState::normal}));
}

TEST(Strip, EndsOnTheUsersLocalTodayWhenUTCIsOnAnotherDay) {
    // Each moment is on another calendar day in the zone than in UTC; the incident started after the zone's
    // midnight, so it belongs to the zone's today and to no cell before it.
    const struct {
        const char* zone;
        Date now;
        Date localMidnight;
        Date incidentStart;
        const char* todayLabel;
    } cases[] = {
        // 05:30 on 28 October in Tokyo (UTC+9) is still 27 October in UTC.
        {"Asia/Tokyo", at(10, 27, 20, 30), at(10, 27, 15), at(10, 27, 16),
         "28 October: Stripe Elevated error rates, affected Shop"},
        // 22:00 on 27 October in Los Angeles (UTC-7, summer time) is already 28 October in UTC; the incident
        // started at 01:00 local, which is 27 October in UTC as well.
        {"America/Los_Angeles", at(10, 28, 5), at(10, 27, 7), at(10, 27, 8),
         "27 October: Stripe Elevated error rates, affected Shop"},
        // 23:30 on 27 October in Honolulu (UTC-10) is 09:30 on 28 October in UTC; the incident started at 00:30
        // local, 10:30 the day before in UTC.
        {"Pacific/Honolulu", at(10, 28, 9, 30), at(10, 27, 10), at(10, 27, 10, 30),
         "27 October: Stripe Elevated error rates, affected Shop"},
    };
    for (const auto& [zone, moment, localMidnight, incidentStart, todayLabel] : cases) {
        SCOPED_TRACE(zone);
        const auto local = *Calendar::inZone(zone);
        // Guards each case's premise: if the zone and UTC fell on the same day, the test would
        // show nothing about which today the strip ends on.
        ASSERT_NE(local.civilDay(moment), Calendar::utc().civilDay(moment));
        const auto days = Strip::days("Shop", {assessed({.started = incidentStart})}, catalogue(), 3, moment, local);
        ASSERT_EQ(days.size(), 3u);
        EXPECT_EQ(days.back().day, localMidnight) << "the last cell is the user's today";
        EXPECT_EQ(days.back().label, todayLabel);
        EXPECT_EQ(statesOf(days), (States{DayState::normal, DayState::normal, DayState::needsYou}));
    }
}

TEST(Strip, DayLabelsNameTheDayAsTheDateFormatterDoes) {
    // Zones with clock changes at and around midnight, half-hour offsets, and Apia, which skipped 30 December
    // 2011 (its strip days then start twice at the same moment, read as 31 December).
    const struct {
        const char* zone;
        Date now;
    } cases[] = {
        {"Europe/London", at(10, 28, 15)},
        {"Europe/London", at(3, 31, 0, 30)},
        {"America/Havana", at(3, 10, 12)},
        {"America/St_Johns", at(11, 5, 3)},
        {"Asia/Kolkata", at(1, 1, 0, 10)},
        {"Australia/Lord_Howe", at(4, 8, 12)},
        {"Pacific/Kiritimati", at(12, 31, 23, 59)},
        {"Pacific/Apia", *civilDate(2012, 1, 2, 12, 0)},
        {"UTC", *civilDate(2028, 3, 1, 0, 0)},
    };
    // For 90 days in each zone, every label must equal the shared formatter's day-and-month of the
    // cell start in that calendar. This keeps strip labels matching how dates read elsewhere, even
    // in zones with unusual offsets and transitions.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.zone);
        const auto calendar = *Calendar::inZone(c.zone);
        const auto days = Strip::days("Shop", {}, catalogue(), 90, c.now, calendar);
        ASSERT_EQ(days.size(), 90u);
        for (const auto& day : days) EXPECT_EQ(day.label, Phrases::dayAndMonth(day.day, calendar) + ": normal");
    }
    const auto apia = Strip::days("Shop", {}, catalogue(), 4, *civilDate(2012, 1, 1, 12, 0), *Calendar::inZone("Pacific/Apia"));
    ASSERT_EQ(apia.size(), 4u);
    EXPECT_EQ(apia[0].label, "31 December: normal");
    EXPECT_EQ(apia[1].label, "31 December: normal");
    EXPECT_EQ(apia[2].label, "1 January: normal");
}

// The summary gives the label of the first day that isn't normal, in row order, then counts the
// remaining days that aren't normal. An off day counts as not normal, and normal days read as no
// impact whatever their labels say. Trace: {maybe, normal, hit, off} names maybe's label and
// counts hit and off as 2 more days.
TEST(Strip, SummaryNamesTheFirstDayThatIsNotNormalAndCountsTheRest) {
    const Date day = at(10, 28, 0);
    const StripDay normal{day, DayState::normal, "26 October: normal"};
    const StripDay hit{day, DayState::needsYou, "27 October: Stripe API errors, affected Shop"};
    const StripDay maybe{day, DayState::mightHave, "28 October: Stripe Checkout errors, may have touched Shop"};
    const StripDay off{day, DayState::off, "28 October: no data"};
    const StripDay combined{day, DayState::normal, ""};
    const struct {
        std::vector<StripDay> days;
        const char* summary;
    } cases[] = {
        {{normal, hit, normal}, "27 October: Stripe API errors, affected Shop"},
        {{normal, hit, maybe}, "27 October: Stripe API errors, affected Shop, and 1 more day"},
        {{maybe, normal, hit, off}, "28 October: Stripe Checkout errors, may have touched Shop, and 2 more days"},
        {{normal, normal, normal}, "No impact in the last 3 days"},
        {{combined, combined}, "No impact in the last 2 days"},
    };
    for (const auto& [days, summary] : cases) {
        SCOPED_TRACE(summary);
        EXPECT_EQ(Strip::summary(days), summary);
    }
}

// Unlike StackLayer, DayState codes as a quoted string of its case name. The match is
// case-sensitive, and unknown names fail to decode.
TEST(DayState, IsCodedAsItsCaseName) {
    for (const auto state : {DayState::normal, DayState::needsYou, DayState::mightHave, DayState::off}) {
        const auto text = *json::encodeText(state);
        EXPECT_EQ(text, "\"" + std::string(rawValue(state)) + "\"");
        EXPECT_EQ(*json::decodeText<DayState>(text), state);
    }
    EXPECT_EQ(caseOfRawValue<DayState>("needsYou"), DayState::needsYou);
    EXPECT_EQ(caseOfRawValue<DayState>("NeedsYou"), std::nullopt);
    EXPECT_FALSE(json::decodeText<DayState>("\"busy\"").ok());
}

}  // namespace
}  // namespace quillmere
