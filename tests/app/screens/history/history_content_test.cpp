#include <array>
#include <chrono>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "app/screens/history/history_content.hpp"
#include "core/model/catalogue/catalogue.hpp"
#include "core/watch/overview/check_signals.hpp"

namespace quillmere {
namespace {

using namespace std::chrono;

const Date now = *civilDate(2026, 10, 28, 15);
const HistoryWindow window{*civilDate(2026, 10, 21), *civilDate(2026, 10, 29)};

Incident incident(std::string id, std::string vendor, Date started, std::optional<Date> resolved,
                  Impact impact = Impact::minor) {
    Incident made;
    made.id = std::move(id);
    made.vendor = std::move(vendor);
    made.title = "Elevated errors";
    made.impact = impact;
    made.started = started;
    made.resolved = resolved;
    return made;
}

IncidentAssessment judged(Incident incident, std::string app, IncidentVerdict verdict) {
    IncidentAssessment assessment;
    assessment.incident = std::move(incident);
    assessment.app = std::move(app);
    assessment.verdict = std::move(verdict);
    return assessment;
}

WatchedApp app(std::string name, std::vector<ServiceRef> services) {
    WatchedApp made;
    made.id = name;
    made.name = std::move(name);
    for (auto& service : services) made.stack.services.push_back(UsedService{std::move(service), {}, {}, {}, false});
    return made;
}

// What is known of apps whose every service's status page was read since long before the window.
std::vector<AppKnowledge> allRead(const std::vector<WatchedApp>& apps) {
    std::vector<AppKnowledge> known;
    for (const WatchedApp& app : apps) {
        AppKnowledge one;
        one.app = app.name;
        one.asOf = now;
        for (const UsedService& used : app.stack.services)
            one.services.push_back({used.service, Known::checked, {{Date{}, now}}});
        one.firstAnswer = Date{};
        known.push_back(std::move(one));
    }
    return known;
}

TEST(HistoryContent, TheWindowIsTheEightCalendarDaysUpToTheEndOfToday) {
    struct Case {
        Date now;
        HistoryWindow expected;
    };
    const Case cases[] = {
        {now, window},
        {*civilDate(2026, 10, 28, 0, 0, 0), window},
        {*civilDate(2026, 10, 28, 23, 59, 59), window},
        // The first moment of the next UTC day moves the window by a day.
        {*civilDate(2026, 10, 29), {*civilDate(2026, 10, 22), *civilDate(2026, 10, 30)}},
    };
    for (const Case& c : cases) EXPECT_EQ(historyWindow(c.now, Calendar::utc()), c.expected) << iso8601(c.now);
    EXPECT_DOUBLE_EQ(window.seconds(), 8 * 86'400.0);
    EXPECT_EQ(historyRange(window, Calendar::utc()), "21 October \u2013 28 October \u00B7 UTC");
}

TEST(HistoryContent, ShowsIncidentsThatMeetTheWindowGroupedById) {
    const Date start = window.start;
    Incident maintenance = incident("m", "stripe", now - hours(2), std::nullopt);
    maintenance.isMaintenance = true;
    // Open when its vendor was last read, before the window, and not read since: nothing says it ran in the window.
    IncidentAssessment unread = judged(incident("unread", "stripe", start - days(20), std::nullopt), "Shop",
                                       IncidentVerdict::mightHave(""));
    unread.readUntil = start - days(19);
    // Open when last read inside the window: it ran in it.
    IncidentAssessment readLate = judged(incident("read late", "stripe", start - days(2), std::nullopt), "Shop",
                                         IncidentVerdict::mightHave(""));
    readLate.readUntil = start + hours(1);
    const std::vector<IncidentAssessment> incidents = {
        unread,
        judged(incident("open", "stripe", start - days(3), std::nullopt), "Shop", IncidentVerdict::notYou("")),
        judged(incident("before", "stripe", start - days(3), start - seconds(1)), "Shop", IncidentVerdict::notYou("")),
        judged(incident("edge", "stripe", start - days(3), start), "Shop", IncidentVerdict::notYou("")),
        judged(incident("later", "stripe", window.end, std::nullopt), "Shop", IncidentVerdict::notYou("")),
        judged(maintenance, "Shop", IncidentVerdict::notYou("")),
        judged(incident("open", "stripe", start - days(3), std::nullopt), "Pay", IncidentVerdict::affecting("")),
        readLate,
    };
    const auto groups = incidentGroups(incidents, window, now);
    ASSERT_EQ(groups.size(), 3U);
    EXPECT_EQ(groups[0].id, "open");
    EXPECT_EQ(groups[0].assessments.size(), 2U);
    EXPECT_EQ(groups[0].assessments[1].app, "Pay");
    EXPECT_EQ(groups[1].id, "edge");
    EXPECT_EQ(groups[2].id, "read late");
}

TEST(HistoryContent, AGroupTakesTheWordAndColourOfItsStrongestVerdict) {
    const Incident shared = incident("i", "stripe", now, std::nullopt);
    struct Case {
        std::vector<IncidentVerdict> verdicts;
        std::string_view word;
        Theme::Colour colour;
    };
    const Case cases[] = {
        {{IncidentVerdict::notYou(""), IncidentVerdict::affecting("")}, "affecting you", Theme::Colour::needsYou},
        {{IncidentVerdict::notYou(""), IncidentVerdict::mightHave("")}, "might have", Theme::Colour::mightHave},
        {{IncidentVerdict::notYou(""), IncidentVerdict::notYou("")}, "not you", Theme::Colour::empty},
        {{}, "not you", Theme::Colour::empty},
    };
    for (const Case& c : cases) {
        IncidentGroup group{"i", {}};
        for (const auto& verdict : c.verdicts) group.assessments.push_back(judged(shared, "Shop", verdict));
        EXPECT_EQ(groupWord(group, now), c.word);
        EXPECT_EQ(groupColour(group, now), c.colour);
    }
    // Not counted for any app: its word and why, and the mark of its own, while it runs and once it is over; one that
    // counts for another app decides.
    for (const std::optional<Date> resolved : {std::optional<Date>(), std::optional(now - minutes(1))}) {
        Incident over = shared;
        over.started = now - hours(1);
        over.resolved = resolved;
        IncidentAssessment builds = judged(over, "Shop", IncidentVerdict::affecting("Its deploys failed"));
        builds.customerFacing = false;
        IncidentAssessment unnamed = judged(over, "Blog", IncidentVerdict::mightHave(""));
        unnamed.componentsKnown = false;
        const IncidentGroup uncounted{"i", {builds, unnamed}};
        EXPECT_EQ(groupWord(uncounted, now), "affecting you, not counted: only code hosting");
        EXPECT_EQ(groupColour(uncounted, now), Theme::Colour::notCounted);
        const IncidentGroup counted{"i", {builds, judged(over, "Blog", IncidentVerdict::mightHave(""))}};
        EXPECT_EQ(groupWord(counted, now), "might have");
        EXPECT_EQ(groupColour(counted, now), Theme::Colour::mightHave);
    }
}

// "May have touched" counts the incidents the app page and its inspector count as having touched an app.
TEST(HistoryContent, TheHeadlineCountsAsTouchedWhatTheAppPageCountsAsTouched) {
    const IncidentVerdict might = IncidentVerdict::mightHave("Shop uses the API");
    struct Case {
        const char* what;
        IncidentVerdict verdict;
        bool componentsKnown;
        std::string headline;
    };
    const Case cases[] = {
        {"might have, components named", might, true, "1 vendor incident this week; 1 may have touched your apps."},
        {"affecting, no component named", IncidentVerdict::affecting("Your check failed"), false,
         "1 vendor incident this week; 1 may have touched your apps."},
        // Not counted, while it runs as once it is over.
        {"might have, the vendor didn't say which part", might, false,
         "1 vendor incident this week; not counted: stripe (didn't say which part)."},
        {"not you", IncidentVerdict::notYou("Only Terminal"), true,
         "A quiet week for your apps: 1 vendor incident, none reached them."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        IncidentAssessment assessment = judged(incident("i", "stripe", now - hours(3), std::nullopt), "Shop", c.verdict);
        assessment.componentsKnown = c.componentsKnown;
        HistoryInputs inputs;
        inputs.incidents = {assessment};
        inputs.apps = {app("Shop", {ServiceRef::vendor("stripe")})};
        inputs.knowledge = allRead(inputs.apps);
        inputs.now = now;
        EXPECT_EQ(historyContent(inputs, std::nullopt).headline, c.headline);
    }
}

TEST(HistoryContent, TheHeadlineCountsIncidentsAndThoseThatReachedTheApps) {
    struct Case {
        std::size_t incidents, touching;
        std::string expected;
    };
    const Case cases[] = {
        {0, 0, "A quiet week for your apps: 0 vendor incidents, none reached them."},
        {1, 0, "A quiet week for your apps: 1 vendor incident, none reached them."},
        {2, 0, "A quiet week for your apps: 2 vendor incidents, none reached them."},
        {1, 1, "1 vendor incident this week; 1 may have touched your apps."},
        {4, 2, "4 vendor incidents this week; 2 may have touched your apps."},
    };
    for (const Case& c : cases) EXPECT_EQ(historyHeadline(c.incidents, c.touching), c.expected);
}

TEST(HistoryContent, DurationsCountWholeMinutesAndImpactsReadMajorOnlyForMajor) {
    const Date started = *civilDate(2026, 10, 26, 18, 48);
    struct Case {
        std::optional<milliseconds> lasted;
        std::string expected;
    };
    const Case cases[] = {
        {std::nullopt, "still open"},
        {seconds(59), "resolved"},
        {seconds(60), "resolved after 1 minutes"},
        {minutes(9) + seconds(22), "resolved after 9 minutes"},
        {minutes(90), "resolved after 90 minutes"},
        {minutes(119) + seconds(59), "resolved after 119 minutes"},
        {minutes(120), "resolved after 2 hours"},
        {minutes(150), "resolved after 2 hours"},
        {minutes(179), "resolved after 2 hours"},
        {hours(26), "resolved after 26 hours"},
    };
    for (const Case& c : cases) {
        const auto resolved = c.lasted ? std::optional<Date>(started + *c.lasted) : std::nullopt;
        EXPECT_EQ(incidentState(judged(incident("i", "github", started, resolved), "Shop", IncidentVerdict::notYou("")),
                                now, Calendar::utc()),
                  c.expected);
    }
    for (const Impact impact : {Impact::none, Impact::maintenance, Impact::minor})
        EXPECT_EQ(impactWord(impact), "Minor");
    EXPECT_EQ(impactWord(Impact::major), "Major");
}

TEST(HistoryContent, TheCardTellsTheSelectedIncidentOrTheOneWhoseIdSortsLast) {
    const Date started = *civilDate(2026, 10, 26, 18, 48);
    Incident first = incident("github:b", "github", started, started + minutes(9) + seconds(22));
    first.url = "https://www.githubstatus.com/incidents/b";
    Incident second = incident("github:a", "github", started - days(1), std::nullopt, Impact::major);
    second.url = "javascript:alert(1)";
    const std::vector<IncidentGroup> groups = {
        {"github:b", {judged(first, "Shop", IncidentVerdict::mightHave("It uses Actions."))}},
        {"github:a", {judged(second, "Shop", IncidentVerdict::notYou("Only Pages."))}},
    };
    const Catalogue* catalogue = &Catalogue::bundled();

    const auto fallback = historyCard(groups, std::nullopt, catalogue, now, Calendar::utc());
    ASSERT_TRUE(fallback);
    EXPECT_EQ(fallback->incident, "github:b");
    EXPECT_EQ(fallback->title, vendorName("github", catalogue) + " \u00B7 Mon 26 Oct \u00B7 18:48\u201318:57 UTC");
    EXPECT_EQ(fallback->status, "Minor \u00B7 resolved after 9 minutes");
    EXPECT_EQ(fallback->verdicts, (std::vector<VerdictLine>{{"Shop", "Might have", "It uses Actions."}}));
    EXPECT_EQ(fallback->link, "https://www.githubstatus.com/incidents/b");

    const auto chosen = historyCard(groups, "github:a", catalogue, now, Calendar::utc());
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->title, vendorName("github", catalogue) + " \u00B7 Sun 25 Oct \u00B7 18:48 UTC");
    EXPECT_EQ(chosen->status, "Major \u00B7 still open");
    // A feed's address that is not a web page is never linked.
    EXPECT_EQ(chosen->link, std::nullopt);

    EXPECT_EQ(historyCard(groups, "github:gone", catalogue, now, Calendar::utc()), std::nullopt);
    EXPECT_EQ(historyCard({}, std::nullopt, catalogue, now, Calendar::utc()), std::nullopt);
}

TEST(HistoryContent, OnlyWebAddressesWithAHostAreLinked) {
    const struct {
        const char* url;
        bool linked;
    } cases[] = {
        {"https://status.example.com/incidents/1", true},
        {"http://status.example.com", true},
        {"https:///incidents/1", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"status.example.com/incidents/1", false},
    };
    for (const auto& c : cases) {
        Incident shown = incident("i", "github", now, std::nullopt);
        shown.url = c.url;
        const auto card =
            historyCard({{"i", {judged(shown, "Shop", IncidentVerdict::notYou(""))}}}, std::nullopt, nullptr, now,
                        Calendar::utc());
        EXPECT_EQ(card->link.has_value(), c.linked) << c.url;
    }
}

TEST(HistoryContent, VendorLanesAreSortedByDisplayNameInCodePointOrder) {
    const std::vector<WatchedApp> apps = {
        app("Shop", {ServiceRef::vendor("zeta"), ServiceRef::product("alpha", "api"), ServiceRef::technology("react")}),
        app("Pay", {ServiceRef::vendor("Zed"), ServiceRef::vendor("zeta"), ServiceRef::vendor("\u00C9clair")}),
    };
    // Without a catalogue the ids are the names: upper case before lower case, "É" after both.
    EXPECT_EQ(historyVendors(apps, nullptr), (std::vector<std::string>{"Zed", "alpha", "zeta", "\u00C9clair"}));
}

TEST(HistoryContent, BarsStartAtTheWindowAndReachNoFurtherThanItsEnd) {
    const double width = 800;  // 100 pixels a day
    EXPECT_DOUBLE_EQ(position(window.start - days(2), window, width), 0);
    EXPECT_DOUBLE_EQ(position(window.start + hours(36), window, width), 150);
    EXPECT_DOUBLE_EQ(reach(window.end + days(1), window, width), 800);
    EXPECT_DOUBLE_EQ(reach(window.start + days(7), window, width), 700);
}

TEST(HistoryContent, LanesCarryTheirMarksOrSayWhyTheyAreEmpty) {
    HistoryInputs inputs;
    inputs.now = now;
    inputs.apps = {app("Shop", {ServiceRef::vendor("stripe"), ServiceRef::vendor("github")})};
    inputs.knowledge = allRead(inputs.apps);
    inputs.incidents = {
        judged(incident("gh", "github", now - hours(3), std::nullopt), "Shop", IncidentVerdict::affecting(""))};
    inputs.observations = {
        SideSignal{"Shop", std::nullopt, SideSignal::Outcome::failed, now - hours(2), now - hours(1), "Checks failed"},
        SideSignal{"Shop", std::nullopt, SideSignal::Outcome::failed, window.start - days(2), window.start - days(1),
                   "Old"},
        SideSignal{"Shop", std::nullopt, SideSignal::Outcome::passed, now - hours(2), now - hours(1), "Passed"},
    };
    const auto lanes = historyContent(inputs, std::nullopt).lanes;
    ASSERT_EQ(lanes.size(), 4U);
    EXPECT_EQ(lanes[0].title, "github");
    ASSERT_EQ(lanes[0].marks.size(), 1U);
    // An open incident runs to now.
    EXPECT_EQ(lanes[0].marks[0].to, now);
    EXPECT_EQ(lanes[0].marks[0].accessibleName, "github, Elevated errors, Wed 28, affecting you");
    EXPECT_EQ(lanes[1].title, "stripe");
    EXPECT_TRUE(lanes[1].marks.empty());
    EXPECT_EQ(lanes[1].note, "No incidents");
    EXPECT_EQ(lanes[2].title, "Your side");
    ASSERT_EQ(lanes[2].marks.size(), 1U);
    EXPECT_EQ(lanes[2].marks[0].tooltip, "Checks failed");
    EXPECT_TRUE(lanes[2].marks[0].incident.empty());
    EXPECT_EQ(lanes[3].title, "Releases you use");
    EXPECT_EQ(lanes[3].note, "None");
}

TEST(HistoryContent, TheSideAndReleaseLanesCallEmptyOnlyWhatWasRead) {
    const SideSignal passed{"Shop", std::nullopt, SideSignal::Outcome::passed, now - hours(2), now - hours(1), "Ran"};
    const SideSignal before{"Shop", std::nullopt, SideSignal::Outcome::passed, window.start - days(2),
                            window.start - days(1), "Ran"};
    const SideSignal allWeek{"Shop", std::nullopt, SideSignal::Outcome::noActivity, window.start - days(1),
                             now - hours(1), "Nothing ran"};
    // Read up to minutes ago: the side's reads go on.
    const ServiceRef actions = ServiceRef::product("github", "github-actions");
    const SideSignal allWeekNow{"Shop", actions, SideSignal::Outcome::noActivity, window.start - days(1),
                                now - minutes(5), "No workflow runs then"};
    const SideSignal passedNow{"Shop", actions, SideSignal::Outcome::passed, now - hours(2), now - minutes(10),
                               "Your workflow runs passed then"};
    // One read on the week's first day, every read failing since: nothing was read over the six days after it.
    const SideSignal onceAWeekAgo{"Shop", actions, SideSignal::Outcome::passed, window.start + hours(10),
                                  window.start + hours(11), "Your workflow runs passed then"};
    // An endpoint's checks report only failures: they never say the side was read.
    const SideSignal endpointFailedBefore{"Shop", std::nullopt, SideSignal::Outcome::failed, window.start - days(2),
                                          window.start - days(1), "Your /health check failed once"};
    struct Case {
        const char* what;
        std::vector<SideSignal> observations;
        // The app's release sources, those read, those that failed and those read before and not since; none means
        // nothing of the app is known.
        std::optional<std::array<int, 4>> releases;
        std::string side;
        std::string release;
    };
    const Case cases[] = {
        {"a new app never read", {}, std::nullopt, "Nothing checked", "Not checked yet"},
        {"release pages asked and failing, a run seen before the week", {before}, std::array{2, 0, 1, 0},
         "Nothing checked", "Couldn't be checked"},
        {"release pages not reached yet", {}, std::array{2, 0, 0, 0}, "Nothing checked", "Not checked yet"},
        // The side was read only from the run's start until an hour ago, one of two release sources is read.
        {"a run passed and a release page read", {passed}, std::array{2, 1, 1, 0}, "No failure seen", "None seen"},
        {"read all week until an hour ago, no release source to read", {allWeek}, std::array{0, 0, 0, 0},
         "No failure seen", "None"},
        {"read all week up to now, every release source read", {allWeekNow}, std::array{2, 2, 0, 0}, "Nothing failed",
         "None"},
        {"read since a run two hours ago", {passedNow}, std::array{2, 2, 0, 0}, "Nothing failed since Wed 28", "None"},
        {"read once a week ago, not since", {onceAWeekAgo}, std::array{2, 2, 0, 0}, "No failure seen", "None"},
        {"an endpoint that failed before the week", {endpointFailedBefore, allWeekNow}, std::array{2, 2, 0, 0},
         "Nothing failed", "None"},
        {"release sources read before the program started again", {}, std::array{2, 0, 0, 2}, "Nothing checked",
         "Not checked since 13:00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HistoryInputs inputs;
        inputs.now = now;
        inputs.apps = {app("Shop", {ServiceRef::vendor("stripe")})};
        if (c.releases) {
            inputs.knowledge = allRead(inputs.apps);
            inputs.knowledge[0].releaseSources = (*c.releases)[0];
            inputs.knowledge[0].releaseSourcesChecked = (*c.releases)[1];
            inputs.knowledge[0].releaseSourcesCouldntBeChecked = (*c.releases)[2];
            inputs.knowledge[0].releaseSourcesReadBefore = (*c.releases)[3];
            if ((*c.releases)[3] > 0) inputs.knowledge[0].releasesLastRead = now - hours(2);
        }
        inputs.observations = c.observations;
        const auto lanes = historyContent(inputs, std::nullopt).lanes;
        ASSERT_EQ(lanes.size(), 3U);
        EXPECT_EQ(lanes[1].note, c.side);
        EXPECT_EQ(lanes[2].note, c.release);
    }
}

// The app's own checks failed on the 17th, the 25th and the 26th, with nothing checked between: the lane draws a bar
// where a failure was seen, none over the days nothing was checked.
TEST(HistoryContent, TheSideLaneDrawsNoFailureOverDaysNothingWasChecked) {
    const std::string health = "https://shop.example.com/health";
    const auto failedAt = [](Date at) { return CheckResult{at, false, 503, 120, std::nullopt, std::nullopt}; };
    const auto failedRun = [](Date from, Date at) { return CheckResult{at, false, 503, 120, from, 3}; };
    CheckSignals::CheckHistory checks;
    checks[health] = {failedAt(*civilDate(2026, 12, 17, 9)),
                      failedRun(*civilDate(2026, 12, 25, 10), *civilDate(2026, 12, 25, 10, 20)),
                      failedAt(*civilDate(2026, 12, 26, 8))};
    WatchedApp shop = app("Shop", {ServiceRef::vendor("stripe")});
    shop.endpoints = {health};
    HistoryInputs inputs;
    inputs.now = *civilDate(2026, 12, 26, 12);
    inputs.apps = {shop};
    inputs.knowledge = allRead(inputs.apps);
    inputs.observations = CheckSignals::signals(inputs.apps, checks, Catalogue::bundled());
    const HistoryContent content = historyContent(inputs, std::nullopt);
    ASSERT_EQ(content.lanes.size(), 3U);
    const HistoryLane& side = content.lanes[1];
    ASSERT_EQ(side.title, "Your side");
    std::vector<std::pair<std::string, std::string>> bars;
    for (const HistoryMark& mark : side.marks) bars.emplace_back(iso8601(mark.from), iso8601(mark.to));
    EXPECT_EQ(bars, (std::vector<std::pair<std::string, std::string>>{
                        {"2026-12-25T10:00:00Z", "2026-12-25T10:20:00Z"},
                        {"2026-12-26T08:00:00Z", "2026-12-26T08:00:00Z"},
                    }));
}

// After days without a read the week was read only from the day reading came back: the headline says so as its
// lanes do, whatever was read before the gap, and whether the gap began before the week or inside it.
TEST(HistoryContent, AWeekWithAGapSaysFromWhenItWasReadAsItsLanesDo) {
    const Date back = *civilDate(2026, 12, 25, 10);
    const Date shown = back + minutes(30);
    struct Case {
        const char* what;
        std::vector<ReadStretch> stretches;
        std::string headline;
        std::string lane;
    };
    const Case cases[] = {
        {"read on the 17th only, then eight days off",
         {{*civilDate(2026, 12, 17, 9), *civilDate(2026, 12, 17, 18)}, {back, shown}},
         "0 vendor incidents this week, none seen reaching your apps; read since Fri 25.", "No incidents since Fri 25"},
        {"read for weeks up to the 20th, then days off",
         {{*civilDate(2026, 11, 1), *civilDate(2026, 12, 20, 18)}, {back, shown}},
         "0 vendor incidents this week, none seen reaching your apps; read since Fri 25.", "No incidents since Fri 25"},
        {"two days off inside the week", {{*civilDate(2026, 11, 1), *civilDate(2026, 12, 20, 18)},
                                          {*civilDate(2026, 12, 22, 9), shown}},
         "0 vendor incidents this week, none seen reaching your apps; read since Tue 22.", "No incidents since Tue 22"},
        {"read all along", {{*civilDate(2026, 11, 1), shown}},
         "A quiet week for your apps: 0 vendor incidents, none reached them.", "No incidents"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HistoryInputs inputs;
        inputs.now = shown;
        inputs.apps = {app("Shop", {ServiceRef::vendor("stripe"), ServiceRef::vendor("github")})};
        AppKnowledge known;
        known.app = "Shop";
        known.asOf = shown;
        known.firstAnswer = c.stretches.front().from;
        for (const UsedService& used : inputs.apps[0].stack.services) {
            known.services.push_back(
                {used.service, Known::checked, c.stretches, std::nullopt, c.stretches.front().from});
        }
        inputs.knowledge = {known};
        const HistoryContent content = historyContent(inputs, std::nullopt);
        EXPECT_EQ(content.range, "18 December \u2013 25 December \u00B7 UTC");
        EXPECT_EQ(content.headline, c.headline);
        ASSERT_EQ(content.lanes.size(), 4U);
        EXPECT_EQ(content.lanes[0].note, c.lane);
        EXPECT_EQ(content.lanes[1].note, c.lane);
    }
}

}  // namespace
}  // namespace quillmere
