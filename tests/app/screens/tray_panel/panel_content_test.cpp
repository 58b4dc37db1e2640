/*
 * Tests panelTitle and panelContent, which turn a PanelInput into the PanelContent the menu bar
 * panel shows. That input holds needs, watched apps, the latest Overview, a banner and an optional
 * sample moment. Helpers build need items, AppKnowledge with a chosen number of services in each
 * Known state, and deadlines, while a fixed calendar, clock and disabled quiet hours serve as
 * defaults. The cases cover the title's order of precedence, the unchecked sentence, the first
 * three rows and their level words, and when the strip shows and dims. They also cover the merged
 * coming-up list, the last read time and the end of quiet hours.
 */
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/model/banner_rules.hpp"
#include "app/screens/tray_panel/panel_content.hpp"
#include "support/watched_app.hpp"

namespace quillmere {
namespace {

using testing::watchedApp;

// london is dereferenced at start-up, so Calendar::inZone must know the zone; clock, 28 Oct 2026,
// is the moment most tests treat as now.
const Calendar london = *Calendar::inZone("Europe/London");
const Date clock = *civilDate(2026, 10, 28, 15);
// never has quiet hours switched off, so panelContent sets no quietUntil with it, whatever the
// hours.
const QuietHours never{false, 22, 8};

// Each need takes its id and title from its number and belongs to app Shop; the level defaults to
// thisWeek, which the panel words as This week.
AttentionItem need(int number, Level level = Level::thisWeek) {
    AttentionItem item;
    item.id = "incident:Shop:in_" + std::to_string(number);
    item.kind = AttentionItem::Kind::incident;
    item.level = level;
    item.app = "Shop";
    item.title = "Stripe incident " + std::to_string(number);
    return item;
}

// What is known of an app with that many services with a status page in each state.
AppKnowledge servicesKnown(int checked, int couldntBeChecked = 0, int notCheckedYet = 0) {
    // Services are numbered across all three states, so servicesKnown(7, 15, 4) makes vendor-1 to
    // vendor-7 checked, vendor-8 to vendor-22 couldn't be checked and vendor-23 to vendor-26 not
    // checked yet, each a distinct service.
    AppKnowledge known;
    known.app = "Shop";
    int number = 0;
    const auto add = [&](int count, Known state) {
        for (int i = 0; i < count; ++i)
            known.services.push_back({ServiceRef::vendor("vendor-" + std::to_string(++number)), state});
    };
    add(checked, Known::checked);
    add(couldntBeChecked, Known::couldntBeChecked);
    add(notCheckedYet, Known::notCheckedYet);
    return known;
}

std::vector<AttentionItem> needs(int count) {
    std::vector<AttentionItem> items;
    for (int number = 1; number <= count; ++number) items.push_back(need(number));
    return items;
}

// A model retirement for the Shop app unless another app or std::nullopt is given. std::nullopt
// leaves the line without an app name, and renews adds "renews itself" to its date.
Deadline deadline(std::string subject, Date date, std::optional<std::string> app = "Shop", bool renews = false) {
    Deadline made;
    made.kind = DeadlineKind::modelRetirement;
    made.app = std::move(app);
    made.subject = std::move(subject);
    made.date = date;
    made.renewsItself = renews;
    return made;
}

// Noon of the given day in 2026.
Date day(int month, int dayOfMonth) { return *civilDate(2026, month, dayOfMonth, 12); }

TEST(PanelContent, TitleCountsNeedsElseNamesTheOfflineTimeElseTheUncheckedElseTheServices) {
    const Date offline = *civilDate(2026, 10, 28, 13, 52);
    struct Case {
        std::size_t needs;
        std::optional<Date> offlineSince;
        int unchecked;
        std::string title;
    };
    // Needs take the title whatever else holds. With no needs, the offline time wins over
    // unchecked services, and only with all 12 read is every service called normal.
    const std::vector<Case> cases{
        {1, std::nullopt, 0, "One thing needs you"},
        {1, offline, 3, "One thing needs you"},
        {10, std::nullopt, 0, "10 things need you"},
        {0, offline, 12, "No connection since " + clockText(offline)},
        // Services whose status couldn't be read are never called normal.
        {0, std::nullopt, 3, "3 of 12 services couldn't be checked"},
        {0, std::nullopt, 12, "12 of 12 services couldn't be checked"},
        {0, std::nullopt, 0, "All 12 services normal"},
    };
    // KnownCounts gives 12 services in all, with c.unchecked in the third slot, which the titles
    // count as couldn't be checked.
    for (const Case& c : cases) EXPECT_EQ(panelTitle(c.needs, c.offlineSince, KnownCounts{12 - c.unchecked, 0, c.unchecked, 0}), c.title);
    EXPECT_EQ(panelTitle(0, std::nullopt, KnownCounts{}), "Quillmere reads no status page for your services")
        << "no service is called normal when none has a status page";

    // The panel takes the unchecked count from the overview.
    PanelInput input;
    input.servicesWatched = 22;
    input.overview = Overview{};
    // The total comes from servicesWatched and the unchecked 3 from the overview's knowledge,
    // giving 3 of 22.
    input.overview->knowledge = {servicesKnown(19, 3)};
    EXPECT_EQ(panelContent(input, day(10, 1), Calendar::utc(), never).title,
              "3 of 22 services couldn't be checked");
}

TEST(PanelContent, WhatIsNotCheckedStaysSaidWhateverNeedsTheUser) {
    PanelInput input;
    input.servicesWatched = 26;
    input.overview = Overview{};
    AppKnowledge known = servicesKnown(7, 15, 4);
    known.modelsUnchecked = {"gpt-4o", "gpt-5"};
    input.overview->knowledge = {known};
    // With no needs, the title carries the service counts, so unchecked is left with the models
    // only.
    const PanelContent quiet = panelContent(input, day(10, 1), Calendar::utc(), never);
    EXPECT_EQ(quiet.title, "15 of 26 services couldn't be checked, 4 not checked yet");
    EXPECT_EQ(quiet.unchecked, "2 models in your code not checked yet.") << "the title says the services";

    // Once one need takes the title, the service counts move into unchecked, ahead of the models
    // sentence.
    input.needs = needs(1);
    const PanelContent busy = panelContent(input, day(10, 1), Calendar::utc(), never);
    EXPECT_EQ(busy.title, "One thing needs you");
    EXPECT_EQ(busy.unchecked,
              "15 of 26 services couldn't be checked, 4 not checked yet. 2 models in your code not checked yet.");

    // The new knowledge has no unchecked models either, so both parts of the sentence disappear.
    input.overview->knowledge = {servicesKnown(26)};
    EXPECT_EQ(panelContent(input, day(10, 1), Calendar::utc(), never).unchecked, "") << "everything checked";
}

TEST(PanelContent, ListsTheFirstThreeNeedsWithWhenTheyNeedTheUser) {
    struct Case {
        int needs;
        std::size_t rows;
        std::string title;
    };
    for (const Case& c : {Case{0, 0, "All 4 services normal"}, Case{1, 1, "One thing needs you"},
                          Case{10, 3, "10 things need you"}}) {
        PanelInput input;
        input.needs = needs(c.needs);
        input.servicesWatched = 4;
        // Every service's status page was read.
        input.overview = Overview{};
        input.overview->knowledge = {servicesKnown(4)};
        const PanelContent content = panelContent(input, clock, london, never);
        EXPECT_EQ(content.title, c.title);
        ASSERT_EQ(content.rows.size(), c.rows) << c.needs;
        // Rows are the first needs in input order, so ten needs give needs 1 to 3.
        for (std::size_t index = 0; index < c.rows; ++index) EXPECT_EQ(content.rows[index].item, input.needs[index]);
    }

    // Without an overview, an actNow need is worded Now and a thisWeek need This week.
    PanelInput urgent;
    urgent.needs = {need(1, Level::actNow), need(2, Level::thisWeek)};
    const PanelContent content = panelContent(urgent, clock, london, never);
    EXPECT_EQ(content.rows[0].when, "Now");
    EXPECT_EQ(content.rows[1].when, "This week");
}

TEST(PanelContent, ShowsTheStripOnlyForExactlyOneAppDimmedWhileOffline) {
    PanelInput input;
    // No apps means no strip; one app gives its strip, and a second app removes it again.
    EXPECT_FALSE(panelContent(input, clock, london, never).stripApp);

    input.apps = {watchedApp("a1", "Shop")};
    PanelContent one = panelContent(input, clock, london, never);
    ASSERT_TRUE(one.stripApp);
    EXPECT_EQ(one.stripApp->id, "a1");
    EXPECT_FALSE(one.stripDimmed);

    // Only the offline banner dims the strip; a wake banner leaves it undimmed.
    input.banner = Banner{Banner::Kind::offline, "No connection."};
    EXPECT_TRUE(panelContent(input, clock, london, never).stripDimmed);
    input.banner = Banner{Banner::Kind::wake, "Caught up."};
    EXPECT_FALSE(panelContent(input, clock, london, never).stripDimmed);

    input.apps.push_back(watchedApp("a2", "Pay"));
    EXPECT_FALSE(panelContent(input, clock, london, never).stripApp);
}

TEST(PanelContent, ComingUpKeepsFourUpcomingDatesMergedAcrossApps) {
    PanelInput input;
    input.overview = Overview{};
    input.overview->deadlines = {deadline("gpt-3.5", day(10, 1))};
    // 1 Oct is before clock, so a list holding only that date builds no coming-up section.
    EXPECT_TRUE(panelContent(input, clock, london, never).comingUp.empty()) << "only past dates: no section";

    input.overview->deadlines = {
        deadline("gpt-3.5", day(10, 1)),
        deadline("gpt-4o", day(11, 3), "Shop"),
        deadline("gpt-4o", day(11, 3), "Pay"),
        deadline("claude-2", day(11, 5), std::nullopt, true),
        deadline("o1-preview", day(12, 1)),
        deadline("gemini-1.0", *civilDate(2027, 1, 9, 12)),
        deadline("dall-e-2", *civilDate(2027, 2, 1, 12)),
    };
    // The past 1 Oct date drops out, and the two retirements of one subject on 3 Nov, in Shop and
    // Pay, merge into a line counting 2 apps. The 5 Nov one names no app and marks its date as
    // renewing. Dates in another year carry the year, and the fifth upcoming date, 1 Feb 2027, is
    // cut.
    const PanelContent content = panelContent(input, clock, london, never);
    EXPECT_EQ(content.comingUp, (std::vector<ComingUpLine>{
                                    {"gpt-4o retires · 2 apps", "3 Nov"},
                                    {"claude-2 retires", "5 Nov · renews itself"},
                                    {"o1-preview retires · Shop", "1 Dec"},
                                    {"gemini-1.0 retires · Shop", "9 Jan 2027"},
                                }));

    // demoNow moves the reference moment back to 1 Sep, so the 1 Oct date is upcoming and comes
    // first, even though clock is later.
    input.demoNow = *civilDate(2026, 9, 1, 12);
    const PanelContent sample = panelContent(input, clock, london, never);
    ASSERT_FALSE(sample.comingUp.empty());
    EXPECT_EQ(sample.comingUp.front().text, "gpt-3.5 retires · Shop") << "the sample's moment, not the clock";
}

TEST(PanelContent, NamesTheLastReadAndTheEndOfTheQuietHours) {
    PanelInput input;
    EXPECT_EQ(panelContent(input, clock, london, never).lastPass, "") << "no overview yet";
    input.overview = Overview{};
    EXPECT_EQ(panelContent(input, clock, london, never).lastPass, "") << "passes ran, nothing answered";
    input.overview->lastRead = *civilDate(2026, 10, 28, 14, 52);
    // A read on the same day as clock shows only its time; one from 24 Oct is formatted with clock
    // as well, so its day is named.
    EXPECT_EQ(panelContent(input, clock, london, never).lastPass, clockText(*input.overview->lastRead));
    input.overview->lastRead = *civilDate(2026, 10, 24, 7, 12);
    EXPECT_EQ(panelContent(input, clock, london, never).lastPass, clockText(*input.overview->lastRead, clock))
        << "a read of another day names its day";
    EXPECT_TRUE(panelContent(input, clock, london, never).lastPass.ends_with(" on 24 Oct"));
    input.overview.reset();

    // With never, quietUntil stays unset.
    EXPECT_FALSE(panelContent(input, clock, london, never).quietUntil);
    // Quiet hours follow the machine's zone: these windows hold at every hour but one, and 10:00 UTC is not
    // that hour in any zone of the test machines.
    const Date morning = *civilDate(2026, 10, 28, 10);
    EXPECT_EQ(panelContent(input, morning, london, QuietHours{true, 0, 23}).quietUntil, "Quiet until 23:00");
    EXPECT_EQ(panelContent(input, morning, london, QuietHours{true, 8, 7}).quietUntil, "Quiet until 07:00");
    // Equal start and end hours give no quiet window, and a disabled window gives none even where
    // its hours would cover 10:00.
    EXPECT_FALSE(panelContent(input, morning, london, QuietHours{true, 9, 9}).quietUntil);
    EXPECT_FALSE(panelContent(input, morning, london, QuietHours{false, 8, 7}).quietUntil);
}

}  // namespace
}  // namespace quillmere
