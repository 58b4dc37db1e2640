/*
 * Tests the plain functions behind the overview screen: which state it is in, how many card
 * columns it uses, what content it builds from its inputs, which deadlines it lists as coming up,
 * and when the rating moment may clear. Inputs come from test-support helpers (watchedApp,
 * numberedChange, deadline) and results are compared against exact strings, so any change of
 * wording in the content code shows up here. No widgets are made; every check is on values.
 */
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/screens/overview/overview_content.hpp"
#include "support/attention_item.hpp"
#include "support/deadline.hpp"
#include "support/watched_app.hpp"

namespace quillmere {
namespace {

using testing::deadline;
using testing::numberedChange;
using std::chrono::days;
using std::chrono::seconds;

// A fixed moment used as now, so the coming-up filter and the date wording are repeatable.
const Date now = *civilDate(2026, 10, 28, 9, 30);

// Makes count apps with ids A0, A1… and names App 0, App 1….
std::vector<WatchedApp> apps(int count) {
    std::vector<WatchedApp> made;
    for (int i = 0; i < count; ++i) made.push_back(testing::watchedApp("A" + std::to_string(i), "App " + std::to_string(i)));
    return made;
}

// Keeps only each row's line text, so order and wording can be checked without the date column.
std::vector<std::string> lines(const std::vector<ComingUpRow>& rows) {
    std::vector<std::string> found;
    for (const auto& row : rows) found.push_back(row.line);
    return found;
}

// The table shows the precedence: no apps gives noApps whatever else holds; with apps, no overview
// gives reading even when needs exist; an overview with no needs is quiet; all three give normal.
TEST(OverviewContent, TheStateFollowsAppsOverviewAndNeedsInThatOrder) {
    struct Case {
        bool apps;
        bool overview;
        bool needs;
        OverviewState state;
    };
    const std::vector<Case> cases{
        {false, true, true, OverviewState::noApps},   {false, false, false, OverviewState::noApps},
        {true, true, false, OverviewState::quiet},    {true, false, false, OverviewState::reading},
        {true, false, true, OverviewState::reading}, {true, true, true, OverviewState::normal},
    };
    for (const Case& c : cases)
        EXPECT_EQ(overviewState(c.apps, c.overview, c.needs), c.state) << c.apps << c.overview << c.needs;
}

TEST(OverviewContent, TheGridHasAColumnPerAppUpToFour) {
    // Pairs of app count and expected columns: zero apps still use one column, and six or seven
    // stop at four.
    const std::vector<std::pair<std::size_t, int>> cases{{0, 1}, {1, 1}, {2, 2}, {4, 4}, {6, 4}, {7, 4}};
    for (const auto& [apps, columns] : cases) EXPECT_EQ(gridColumns(apps), columns) << apps;
}

TEST(OverviewContent, FiveNeedsAreListedAndSixBringTheLinkToAllOfThem) {
    OverviewInputs inputs;
    inputs.apps = apps(1);
    // One app and an empty overview keep the state out of noApps and reading, so the needs list is
    // filled.
    inputs.overview = Overview{};
    for (int i = 0; i < 5; ++i) inputs.needs.push_back(numberedChange(i));
    const OverviewContent five = overviewContent(inputs);
    EXPECT_EQ(five.needs, inputs.needs);
    EXPECT_EQ(five.allNeeds, std::nullopt);

    // The sixth need is act-now, yet the five kept still end with numberedChange(4): the cut keeps
    // the first five as given and does not move an urgent one ahead.
    inputs.needs.push_back(numberedChange(5, Level::actNow));
    const OverviewContent six = overviewContent(inputs);
    EXPECT_EQ(six.needs.size(), 5u);
    EXPECT_EQ(six.needs.back(), numberedChange(4));
    // The link counts every need, not just the five listed; allNeedsLink formats any count, e.g.
    // 12.
    EXPECT_EQ(six.allNeeds, "All 6 things for you");
    EXPECT_EQ(allNeedsLink(12), "All 12 things for you");
}

TEST(OverviewContent, WithoutAnOverviewItReadsAndListsNothing) {
    OverviewInputs inputs;
    inputs.apps = apps(2);
    // Two apps and no overview: headline "Reading…", no detail, two columns, and both lists empty.
    const OverviewContent reading = overviewContent(inputs);
    EXPECT_EQ(reading.state, OverviewState::reading);
    EXPECT_EQ(reading.headline, "Reading…");
    EXPECT_EQ(reading.detail, std::nullopt);
    EXPECT_EQ(reading.columns, 2);
    EXPECT_TRUE(reading.needs.empty());
    EXPECT_TRUE(reading.comingUp.empty());

    inputs.overview = Overview{};
    // The answer's two parts become the headline and the detail.
    inputs.overview->answer = {"Stripe is down for Brambleton.", "Checkout fails since 09:12."};
    inputs.needs = {numberedChange(0)};
    const OverviewContent normal = overviewContent(inputs);
    EXPECT_EQ(normal.headline, "Stripe is down for Brambleton.");
    EXPECT_EQ(normal.detail, "Checkout fails since 09:12.");
}

TEST(OverviewContent, NothingComingUpIsSaidInTheCalendarsWordsAndHedgedByWhatWasRead) {
    WatchedApp shop = testing::watchedApp("A0", "Shop");
    shop.domains = {"shop.example"};
    // Builds an overview whose only knowledge is about Shop: two release sources, of which the
    // given number were checked, and its one domain with the given read result.
    const auto knowing = [&](DomainKnown::Read domain, int releaseSourcesChecked) {
        AppKnowledge known;
        known.app = "Shop";
        known.releaseSources = 2;
        known.releaseSourcesChecked = releaseSourcesChecked;
        known.domains = {{"shop.example", domain}};
        Overview overview;
        overview.knowledge = {known};
        return overview;
    };
    struct Case {
        const char* name;
        std::optional<Overview> overview;
        std::string said;
    };
    // No overview hedges that nothing was read; a failed domain read names that domain; only when
    // everything was read does the sentence drop "seen" and the hedge.
    const std::vector<Case> cases{
        {"before the first refresh", std::nullopt,
         "No dates seen in the year ahead. None of the date sources was read yet."},
        {"a domain whose reading failed", knowing(DomainKnown::Read::failed, 2),
         "No dates seen in the year ahead. shop.example couldn't be read."},
        {"every date source read", knowing(DomainKnown::Read::read, 2), "No dates in the year ahead."},
    };
    for (const Case& c : cases) {
        OverviewInputs inputs;
        inputs.apps = {shop};
        inputs.overview = c.overview;
        inputs.now = now;
        EXPECT_EQ(overviewContent(inputs).noDates, c.said) << c.name;
    }
}

TEST(OverviewContent, WhatIsNotCheckedFollowsTheDetailAsASentenceOfItsOwn) {
    AppKnowledge known;
    known.app = "App 0";
    known.asOf = now;
    // One of the two services couldn't be checked, which adds the sentence "1 of 2 services
    // couldn't be checked." after the detail.
    known.services = {ServiceKnown{ServiceRef::vendor("stripe"), Known::couldntBeChecked},
                      ServiceKnown{ServiceRef::vendor("vercel"), Known::checked}};
    const struct {
        std::string detail;
        std::string shown;
    } cases[] = {
        {"App 0: gpt-4 was retired on 21 Jul 2025", "App 0: gpt-4 was retired on 21 Jul 2025. 1 of 2 services couldn't be checked."},
        {"Checkout fails since 09:12.", "Checkout fails since 09:12. 1 of 2 services couldn't be checked."},
    };
    for (const auto& c : cases) {
        OverviewInputs inputs;
        inputs.apps = apps(1);
        inputs.overview = Overview{};
        inputs.overview->items = {numberedChange(0, Level::actNow)};
        inputs.overview->knowledge = {known};
        inputs.overview->answer = {"Stripe is down for App 0.", c.detail};
        EXPECT_EQ(overviewContent(inputs).detail, c.shown);
    }
}

TEST(OverviewContent, ComingUpStartsAtNowAndMergesOneObligationOfSeveralApps) {
    const Date soon = *civilDate(2026, 11, 5, 12);
    // Deadlines from three apps: one just before now, one exactly at now for two apps, one shortly
    // after for three apps, and a domain renewal in the next year.
    std::vector<Deadline> deadlines{
        deadline(DeadlineKind::certificate, "old.example", movedBy(now, -seconds(1)), "Brambleton"),
        deadline(DeadlineKind::modelRetirement, "gpt-4o", now, "Brambleton"),
        deadline(DeadlineKind::modelRetirement, "gpt-4o", now, "Tallyho"),
        deadline(DeadlineKind::certificate, "shop.example", soon, "Brambleton"),
        deadline(DeadlineKind::certificate, "shop.example", soon, "Tallyho"),
        deadline(DeadlineKind::certificate, "shop.example", soon, "Ledger"),
        deadline(DeadlineKind::domain, "shop.example", *civilDate(2027, 2, 1, 12)),
    };
    // Marks only the domain renewal as renewing itself, which adds "· renews itself" to its date.
    deadlines.back().renewsItself = true;
    const auto rows = comingUp(deadlines, now, Calendar::utc());
    // The deadline one second before now is dropped and the one at now kept, so the list starts at
    // now inclusive; the model retirement shared by two apps merges into one row saying "2 apps",
    // the certificate shared by three merges without a count, and only the far date carries its
    // year.
    EXPECT_EQ(rows, (std::vector<ComingUpRow>{{"gpt-4o retires · 2 apps", "28 Oct"},
                                               {"shop.example certificate", "5 Nov"},
                                               {"Domain renewal · shop.example", "1 Feb 2027 · renews itself"}}));
}

TEST(OverviewContent, ComingUpKeepsFiveDatesAndIsEmptyWhenNothingLiesAhead) {
    std::vector<Deadline> six;
    // Six runtime ends on consecutive days from now; only the first five are listed, in date
    // order.
    for (int i = 0; i < 6; ++i)
        six.push_back(deadline(DeadlineKind::runtimeEnd, "Node.js " + std::to_string(18 + i), now + days(i)));
    EXPECT_EQ(lines(comingUp(six, now, Calendar::utc())),
              (std::vector<std::string>{"Node.js 18 end of life", "Node.js 19 end of life", "Node.js 20 end of life",
                                        "Node.js 21 end of life", "Node.js 22 end of life"}));
    // A single deadline a day before now leaves the list empty.
    EXPECT_TRUE(comingUp({deadline(DeadlineKind::domain, "a.example", now - days(1))}, now, Calendar::utc()).empty());
}

TEST(OverviewContent, TheRatingMomentClearsOnlyWhileActiveWithAnOverviewAndNothingToActOnNow) {
    Overview calm;
    calm.items = {numberedChange(0, Level::fyi), numberedChange(1, Level::thisWeek)};
    Overview urgent = calm;
    urgent.items.push_back(numberedChange(2, Level::actNow));
    // The moment may clear only while active, with an overview, and with no act-now item; fyi and
    // this-week items don't stop it.
    EXPECT_TRUE(ratingMayClear(true, calm));
    EXPECT_FALSE(ratingMayClear(false, calm));
    EXPECT_FALSE(ratingMayClear(true, urgent));
    EXPECT_FALSE(ratingMayClear(true, std::nullopt));
}

}  // namespace
}  // namespace quillmere
