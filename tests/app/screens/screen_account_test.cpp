// States a user reaches after some days, read the way the screens read them: the overview built from a saved watch
// state, then every screen's content over it. Nothing is called normal, quiet or unaffected over a status page or a
// day that was not read, and one incident gets one verdict wherever it is named.
//
//     S1 only release sources answered, every status page failing
//     S2 status pages read until 20 days ago and failing since, an incident that affected Shop 2 days ago
//     S3 the same without the incident
//     S4 an app of technologies only
//     S5 everything read, a live GitHub incident on Actions, might have, not customer-facing
//     S6 everything read, a live Supabase incident naming no component, might have
//     S7 everything read until 20 days ago, offline since
//     S8 a first run offline, with only Vercel read before the network went

#include <algorithm>
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/model/banner_rules.hpp"
#include "app/model/screen_reads.hpp"
#include "app/screens/app_page/app_page_content.hpp"
#include "app/screens/calendar/calendar_content.hpp"
#include "app/screens/changes/changes_content.hpp"
#include "app/screens/history/history_content.hpp"
#include "app/screens/incident/incident_content.hpp"
#include "app/screens/needs/needs_content.hpp"
#include "app/screens/overview/overview_inputs.hpp"
#include "app/screens/overview/quiet_content.hpp"
#include "app/screens/sidebar/sidebar_content.hpp"
#include "app/screens/tray_panel/panel_content.hpp"
#include "core/model/verdicts/incident_reach.hpp"
#include "core/model/text/unicode.hpp"
#include "core/watch/lines/known_lines.hpp"
#include "core/watch/lines/notices.hpp"
#include "core/watch/lines/open_lines.hpp"
#include "core/watch/overview/attention.hpp"
#include "core/watch/overview/overview_builder.hpp"
#include "core/watch/overview/strip.hpp"
#include "core/watch/plan/watch_plan.hpp"
#include "core/watch/reports/reports.hpp"
#include "screens/app_page/page_fixture.hpp"

namespace quillmere {
namespace {

using namespace std::chrono;
using testing::uses;

// Wednesday 16 December 2026, 10:00 UTC.
const Date now = *civilDate(2026, 12, 16, 10, 0);

Date daysAgo(int count) { return movedBy(now, -days(count)); }

// A web shop on Supabase for sign-in, Vercel, GitHub Actions to deploy and Next.js, which has no status page.
WatchedApp shop() {
    WatchedApp app;
    app.id = "5B0E3F1A-92C4-4D7E-8A61-3C2F9B7D0E14";
    app.name = "Shop";
    app.stack.services = {uses(ServiceRef::vendor("supabase"), "sign-in"), uses(ServiceRef::vendor("vercel")),
                          uses(ServiceRef::product("github", "github-actions")),
                          uses(ServiceRef::technology("nextjs"))};
    return app;
}

bool isStatus(const WatchedSource& source) {
    return std::holds_alternative<SourceRole::Status>(source.role.value) ||
           std::holds_alternative<SourceRole::History>(source.role.value);
}

enum class Failing { nothing, statusPages, everything };

// Every source of the apps first answered 30 days ago; those that `fail` have failed since 20 days ago, the last
// time a pass read anything.
WatchState readState(const std::vector<WatchedApp>& apps, Failing fail) {
    WatchState state;
    state.firstAnswers.emplace();
    for (const WatchedSource& source : WatchPlan::sources(apps, Catalogue::bundled())) {
        (*state.firstAnswers)[source.url] = daysAgo(30);
        const bool fails = fail == Failing::everything || (fail == Failing::statusPages && isStatus(source));
        if (fails) state.failing[source.url] = "HTTP 404";
    }
    state.lastTick = now;
    state.lastGood = fail == Failing::nothing ? now : daysAgo(20);
    return state;
}

Incident incident(std::string id, std::string vendor, std::string title, std::vector<std::string> components,
                  Date started, std::optional<Date> resolved = std::nullopt) {
    Incident made;
    made.id = std::move(id);
    made.vendor = std::move(vendor);
    made.title = std::move(title);
    made.impact = Impact::minor;
    made.components = std::move(components);
    made.started = started;
    made.resolved = resolved;
    made.updated = resolved.value_or(started);
    return made;
}

struct World {
    const char* name;
    std::vector<WatchedApp> apps;
    WatchState state;
    std::vector<SideSignal> observations;
};

World liveOnActions() {
    World world{"S5 a live GitHub incident on Actions, not customer-facing", {shop()}, {}, {}};
    world.state = readState(world.apps, Failing::nothing);
    world.state.incidents["gh1"] =
        incident("gh1", "github", "Delayed Actions runs", {"Actions"}, movedBy(now, -minutes(40)));
    return world;
}

World liveNamingNothing() {
    World world{"S6 a live Supabase incident naming no component", {shop()}, {}, {}};
    world.state = readState(world.apps, Failing::nothing);
    world.state.incidents["sb1"] = incident("sb1", "supabase", "Degraded performance", {}, movedBy(now, -minutes(25)));
    return world;
}

World statusFailingWithIncident() {
    World world{"S2 status pages failing for 20 days, an incident that affected Shop 2 days ago", {shop()}, {}, {}};
    world.state = readState(world.apps, Failing::statusPages);
    const Date started = daysAgo(2);
    const Date resolved = movedBy(started, hours(1));
    world.state.incidents["sb2"] = incident("sb2", "supabase", "Auth errors", {}, started, resolved);
    world.observations = {SideSignal{"Shop", ServiceRef::vendor("supabase"), SideSignal::Outcome::failed,
                                     movedBy(started, minutes(5)), movedBy(started, minutes(50)),
                                     "Quillmere's own check of Supabase failed 4 times"}};
    return world;
}

World statusFailing() {
    World world{"S3 status pages failing for 20 days, no incident", {shop()}, {}, {}};
    world.state = readState(world.apps, Failing::statusPages);
    return world;
}

World everythingFailing() {
    World world{"every source failing for 20 days", {shop()}, {}, {}};
    world.state = readState(world.apps, Failing::everything);
    return world;
}

World releasesOnly() {
    World world{"S1 only release sources answered, every status page failing", {shop()}, {}, {}};
    world.state = readState(world.apps, Failing::nothing);
    for (const WatchedSource& source : WatchPlan::sources(world.apps, Catalogue::bundled())) {
        if (!isStatus(source)) continue;
        world.state.firstAnswers->erase(source.url);
        world.state.failing[source.url] = "HTTP 404";
    }
    return world;
}

World technologiesOnly() {
    WatchedApp app = shop();
    app.stack.services = {uses(ServiceRef::technology("nextjs")), uses(ServiceRef::technology("postgres"))};
    World world{"S4 an app of technologies only", {app}, {}, {}};
    world.state = readState(world.apps, Failing::nothing);
    return world;
}

World offlineForWeeks() {
    World world{"S7 everything read until 20 days ago, offline since", {shop()}, {}, {}};
    world.state = readState(world.apps, Failing::nothing);
    world.state.lastAnswers.emplace();
    for (const auto& [url, first] : *world.state.firstAnswers) (*world.state.lastAnswers)[url] = daysAgo(20);
    world.state.offline = true;
    world.state.lastGood = daysAgo(20);
    return world;
}

World firstRunOffline() {
    World world{"S8 a first run offline, only Vercel read", {shop()}, {}, {}};
    const Date read = movedBy(now, -hours(1));
    world.state.firstAnswers.emplace();
    world.state.lastAnswers.emplace();
    for (const WatchedSource& source : WatchPlan::sources(world.apps, Catalogue::bundled())) {
        if (source.url.find("vercel") == std::string::npos || !isStatus(source)) continue;
        (*world.state.firstAnswers)[source.url] = read;
        (*world.state.lastAnswers)[source.url] = read;
    }
    world.state.offline = true;
    world.state.lastTick = now;
    world.state.lastGood = read;
    return world;
}

World neverOnline() {
    World world{"S9 a new profile that was never online", {shop()}, {}, {}};
    world.state.offline = true;
    world.state.lastTick = now;
    return world;
}

Overview overviewOf(const World& world) {
    return OverviewBuilder::build(world.apps, world.observations, world.state, Catalogue::bundled(), now, 8,
                                  Calendar::utc(), codeNotSearched);
}

std::vector<StripDay> stripOf(const Overview& overview, const WatchedApp& app, int count) {
    return ScreenReads::strip(overview, app, Catalogue::bundled(), count, now, Calendar::utc());
}

// One sentence a screen says, where, and the one service it speaks of, if it speaks of one.
struct Line {
    std::string where;
    std::string text;
    std::optional<ServiceRef> service = std::nullopt;
};

// Everything the screens say of the world, screen by screen.
struct Said {
    Overview overview;
    std::vector<Line> lines;
    std::string appHeadline;
    std::string inspector;
    std::string trayTitle;
    std::vector<ReasonRow> rest;
    std::vector<HistoryLane> lanes;
    EmptyChanges changes;
    std::vector<std::string> notices;
    // Each service card's colour, as the app page draws it.
    std::vector<std::pair<ServiceRef, Theme::Colour>> cards;
    // Every strip the screens draw of the app: the overview's, the app page's, the sidebar's and the tray's.
    std::vector<std::pair<std::string, std::vector<StripDay>>> strips;

    void add(std::string where, std::string text, std::optional<ServiceRef> service = std::nullopt) {
        lines.push_back({std::move(where), std::move(text), std::move(service)});
    }
};

Said said(const World& world) {
    const Catalogue& catalogue = Catalogue::bundled();
    const WatchedApp& app = world.apps.front();
    Said said;
    said.overview = overviewOf(world);
    const std::optional<Overview> overview = said.overview;
    const auto needs = ScreenReads::needs(overview);
    const auto groups = ScreenReads::groups(overview, world.apps);
    const auto incidents = ScreenReads::incidentsFor(overview, app);

    said.add("answer", said.overview.answer.headline);
    said.add("answer", said.overview.answer.detail.value_or(""));

    OverviewInputs quiet;
    quiet.apps = world.apps;
    quiet.overview = overview;
    quiet.needs = needs;
    quiet.now = now;
    quiet.groups = groups;
    quiet.servicesWatched = said.overview.servicesWatched;
    quiet.catalogue = &catalogue;
    quiet.repoGranted = [](const std::string&) { return true; };
    quiet.weeks = {stripOf(said.overview, app, quietStripDays)};
    const QuietContent calm = quietContent(quiet);
    said.strips.emplace_back("overview", calm.strip);
    said.add("overview title", calm.title);
    said.add("overview sentence", calm.sentence);
    said.add("overview strip", calm.stripLabel);
    for (const Fact& fact : calm.facts) said.add("overview card " + fact.label, fact.value + " / " + fact.note);
    said.add("app card", ScreenReads::cardNote(app, needs, groups,
                                               ScreenReads::reachingNow(app, incidents, catalogue, now),
                                               ScreenReads::knowledge(overview, app)));

    // The page inspects every service in turn.
    AppPageInputs page;
    page.app = app;
    page.needs = needs;
    page.groups = groups;
    page.incidents = incidents;
    page.knowledge = ScreenReads::knowledge(overview, app);
    page.strip = stripOf(said.overview, app, 8);
    page.catalogue = &catalogue;
    page.now = now;
    for (const UsedService& used : app.stack.services) {
        const AppPageContent content = appPageContent(page, used.service);
        said.appHeadline = content.headline;
        said.add("app page headline", content.headline);
        said.add("app page subline", content.subline);
        for (const LayerColumn& column : content.layers)
            for (const ServiceCardContent& card : column.cards) {
                said.add("card " + card.shortName, card.line, card.service);
                said.cards.emplace_back(card.service, card.health);
            }
        if (content.inspector) {
            said.add("inspector " + used.service.description(), content.inspector->sentence, used.service);
            if (!used.service.isTechnology() && used.service.vendorID() != "vercel")
                if (std::any_of(incidents.begin(), incidents.end(), [&](const IncidentAssessment& assessment) {
                        return IncidentReach::openOn(assessment, used.service, now);
                    }))
                    said.inspector = content.inspector->sentence;
        }
    }
    said.add("today", page.strip.back().label);
    said.add("app strip", Strip::summary(page.strip));
    said.strips.emplace_back("app page", page.strip);

    HistoryInputs history;
    history.incidents = said.overview.incidents;
    history.changes = said.overview.changes;
    history.apps = world.apps;
    history.catalogue = &catalogue;
    history.now = now;
    history.knowledge = said.overview.knowledge;
    const HistoryContent week = historyContent(history, std::nullopt);
    said.add("history headline", week.headline);
    said.lanes = week.lanes;
    for (const HistoryLane& lane : week.lanes) {
        if (!lane.marks.empty()) continue;
        const auto vendor = std::find_if(catalogue.vendors.begin(), catalogue.vendors.end(),
                                         [&lane](const Vendor& one) { return one.name == lane.title; });
        said.add("history lane " + lane.title, lane.note,
                 vendor == catalogue.vendors.end() ? std::nullopt : std::optional(ServiceRef::vendor(vendor->id)));
    }

    for (const IncidentAssessment& assessment : incidents) {
        const auto known = ScreenReads::knowledge(overview, app);
        const IncidentContent content =
            incidentContent(assessment, app, catalogue, now, Calendar::utc(), known ? &*known : nullptr);
        for (const ReasonRow& row : content.reasons) {
            said.add("incident " + row.heading, row.text);
            if (row.heading.starts_with("The rest of")) said.rest.push_back(row);
        }
        if (content.showsNotice) {
            const Notice notice = content.resolved
                                      ? Notices::allClear(assessment, app.stack, content.restChecked)
                                      : Notices::draft(assessment, app.stack, catalogue, content.restChecked);
            said.notices.push_back(notice.message);
            said.add("notice", notice.message);
        }
    }

    ChangesInputs changes;
    changes.groups = groups;
    changes.catalogue = &catalogue;
    changes.now = now;
    changes.releases = ScreenReads::releaseSources(overview, world.apps);
    said.changes = changesContent(changes, true, std::nullopt).empty;
    said.add("changes", said.changes.title + " / " + said.changes.description);

    NeedsInputs needing{needs, said.overview.items, now, said.overview.incidents,
                        ScreenReads::nothingChecked(overview, world.apps)};
    said.add("needs-you title", needsContent(needing).title);

    CalendarInputs dates;
    dates.deadlines = said.overview.deadlines;
    dates.now = now;
    dates.datesRead = ScreenReads::datesRead(overview, world.apps);
    said.add("calendar", calendarContent(dates).headline);

    PanelInput tray;
    tray.needs = needs;
    tray.apps = world.apps;
    tray.overview = overview;
    tray.catalogue = &catalogue;
    tray.servicesWatched = said.overview.servicesWatched;
    const PanelContent panel = panelContent(tray, now, Calendar::utc(), QuietHours{false, 22, 8});
    said.trayTitle = panel.title;
    said.add("tray", panel.title);
    said.add("tray unchecked", panel.unchecked);
    said.add("tray time", panel.lastPass);
    said.strips.emplace_back("tray", stripOf(said.overview, app, 8));

    // The banner and the sidebar after a pass over the state.
    PassNews news;
    news.offline = world.state.offline;
    if (said.overview.offlineSince) news.lastKnown = clockText(*said.overview.offlineSince, now);
    const std::optional<Banner> banner = bannerAfterPass(std::nullopt, news);
    said.add("banner", banner ? banner->text : "");
    SidebarInputs side;
    side.screen = Screen::of(Screen::Kind::overview);
    side.apps = {AppDays{app, stripOf(said.overview, app, sidebarStripDays)}};
    side.needs = static_cast<int>(needs.size());
    side.banner = banner;
    side.lastRead = said.overview.lastRead;
    side.now = now;
    side.servicesWatched = said.overview.servicesWatched;
    side.servicesUnchecked = said.overview.servicesUnread;
    const SidebarContent sidebar = sidebarContent(side);
    said.add("footer", sidebar.footer);
    said.strips.emplace_back("sidebar", sidebar.apps.front().days);

    said.add("report", Reports::monthly(said.overview, world.apps, catalogue, now, Calendar::utc()));
    return said;
}

bool contains(const std::string& text, const std::string& piece) { return text.find(piece) != std::string::npos; }

// The first line said at `where`.
std::string lineAt(const Said& s, const std::string& where) {
    const auto found =
        std::find_if(s.lines.begin(), s.lines.end(), [&](const Line& line) { return line.where == where; });
    return found == s.lines.end() ? std::string("(nothing at " + where + ")") : found->text;
}

// The words that call an app or a service normal, unaffected or untouched.
const std::vector<std::string> allClear = {
    "all normal",     "Normal.",         "Normal for",       "not you",          "one reached",   "none affecting",
    "services normal", "nothing affected", "running normally", "A quiet week",    ": normal",      "No impact",
    "No incidents",   "works as usual",
};

// Whether a line speaks of the app as a whole, or of a service the incident touches (a line about a vendor speaks
// of its products too).
bool speaksOf(const Line& line, const IncidentAssessment& assessment) {
    if (!line.service) return true;
    return std::any_of(assessment.touched.begin(), assessment.touched.end(), [&line](const ServiceRef& touched) {
        return touched == *line.service || touched.vendorID() == line.service->vendorID();
    });
}

// An incident open for the app and judged might-have: no screen that speaks of the app or of a service the incident
// touches calls them normal or unaffected, and each names it as its needs-you row does (`title`).
void expectOneVerdict(const Said& s, const std::string& title) {
    ASSERT_EQ(s.overview.incidents.size(), 1U);
    const IncidentAssessment& assessment = s.overview.incidents.front();
    for (const Line& line : s.lines) {
        if (!speaksOf(line, assessment)) continue;
        for (const std::string& word : allClear) {
            // The report counts verdicts: "0 not you" calls nothing "not you".
            if (line.where == "report" && word == "not you") continue;
            EXPECT_FALSE(contains(line.text, word)) << line.where << ": " << line.text;
        }
    }
    EXPECT_EQ(s.appHeadline, title + ".");
    EXPECT_EQ(s.inspector, title + ".");
    EXPECT_EQ(s.trayTitle, title);
    EXPECT_TRUE(contains(s.overview.answer.detail.value_or(""), title)) << s.overview.answer.detail.value_or("");
    EXPECT_TRUE(contains(lineAt(s, "overview sentence"), title)) << lineAt(s, "overview sentence");
    EXPECT_TRUE(contains(lineAt(s, "overview card This week"), title)) << lineAt(s, "overview card This week");
    EXPECT_EQ(lineAt(s, "overview strip"), "Mostly normal");
}

TEST(IncidentWords, AnOpenMightHaveIsNamedAsTheNeedsYouRowNamesItOnEveryScreen) {
    struct Case {
        World world;
        std::string title;
        bool componentsKnown;
        bool customerFacing;
    };
    const Case cases[] = {
        {liveOnActions(), "Shop might be affected by GitHub", true, false},
        {liveNamingNothing(), "Shop might be affected by Supabase", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.world.name);
        const Said s = said(c.world);

        // The state is what it claims: one live might-have that can wait, and every status page read.
        ASSERT_EQ(s.overview.incidents.size(), 1U);
        const IncidentAssessment& assessment = s.overview.incidents.front();
        ASSERT_FALSE(assessment.verdict.isAffecting() || assessment.verdict.isNotYou());
        ASSERT_EQ(assessment.componentsKnown, c.componentsKnown);
        ASSERT_EQ(assessment.customerFacing, c.customerFacing);
        ASSERT_EQ(Attention::level(assessment, now), Level::fyi);
        ASSERT_EQ(s.overview.servicesUnchecked, 0);
        ASSERT_EQ(s.overview.items.front().title, c.title);

        // Its day keeps the normal colour.
        const auto strip = stripOf(s.overview, shop(), 8);
        EXPECT_EQ(strip.back().state, DayState::normal);

        // Named once, in one set of words.
        expectOneVerdict(s, c.title);
        EXPECT_EQ(lineAt(s, "history headline"), "1 vendor incident this week; 1 may have touched your apps.");
        EXPECT_TRUE(contains(strip.back().label, "might have touched Shop")) << strip.back().label;
        EXPECT_TRUE(contains(lineAt(s, "answer"), "Nothing needs you.")) << "the ranking stays";
    }
}

TEST(IncidentWords, NothingIsCalledNormalOverAStatusPageThatFails) {
    const World worlds[] = {statusFailingWithIncident(), statusFailing(), everythingFailing()};
    for (const World& world : worlds) {
        SCOPED_TRACE(world.name);
        const Said s = said(world);
        ASSERT_GT(s.overview.servicesUnchecked, 0);

        for (const Line& line : s.lines) {
            for (const char* word :
                 {"None reached your apps", "none reached them", "No incidents", "all normal", "running normally",
                  "services normal", "Everything else in Shop works as usual"})
                EXPECT_FALSE(contains(line.text, word)) << line.where << ": " << line.text;
        }
        EXPECT_NE(lineAt(s, "needs-you title"), "Nothing needs you.");
        // The rest of the app is normal only where it was read: here nothing of it was.
        for (const ReasonRow& row : s.rest) {
            EXPECT_FALSE(contains(row.text, "· normal")) << row.text;
            EXPECT_NE(row.colour, Theme::Colour::normal) << row.text;
        }
        for (const HistoryLane& lane : s.lanes) {
            if (lane.title == "Supabase" || lane.title == "Vercel" || lane.title == "GitHub") {
                EXPECT_TRUE(lane.marks.size() > 0 || lane.note == "Couldn't be checked") << lane.title << ": " << lane.note;
            }
        }
    }
}

TEST(IncidentWords, NothingToReadAndNothingAheadAreSaidOnlyWhenEveryReleaseAndDateSourceWasRead) {
    struct Case {
        World world;
        bool tick;
    };
    const Case cases[] = {{liveNamingNothing(), true}, {statusFailing(), true}, {everythingFailing(), false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.world.name);
        const Said s = said(c.world);
        EXPECT_EQ(s.changes.tick, c.tick);
        EXPECT_EQ(s.changes.title == "Nothing to read", c.tick) << s.changes.title;
        const std::string nextDate = lineAt(s, "overview card Next date");
        EXPECT_EQ(contains(nextDate, "Nothing in the year ahead"), c.tick) << nextDate;
    }
}

TEST(IncidentWords, TheNoticeSaysTheRestWorksOnlyWhenTheRestWasRead) {
    // A live Supabase incident naming no component in an app without Next.js, whose state nobody reads: once with
    // everything read and once with Vercel's status page failing; and in the app with Next.js.
    World read = liveNamingNothing();
    read.apps.front().stack.services.pop_back();
    World vercelFailing = read;
    for (const WatchedSource& source : WatchPlan::sources(vercelFailing.apps, Catalogue::bundled()))
        if (contains(source.url, "vercel-status")) vercelFailing.state.failing[source.url] = "HTTP 503";
    struct Case {
        const World* world;
        bool saysRest;
    };
    const World withNext = liveNamingNothing();
    for (const Case& c : {Case{&read, true}, Case{&vercelFailing, false}, Case{&withNext, false}}) {
        SCOPED_TRACE(c.world->name);
        const Said s = said(*c.world);
        ASSERT_EQ(s.notices.size(), 1U);
        EXPECT_EQ(contains(s.notices.front(), "works as usual"), c.saysRest) << s.notices.front();
    }
}

// The words that would give an all-clear over what they speak of.
const std::vector<std::string> allClearOverUnread = {
    "all normal",      "Normal.",          "Normal for",      "Normal now",   "not you",          "none reached",
    "None reached",    "none affecting",   "services normal", "running normally", "A quiet week",  ": normal",
    "No impact",       "No incidents",     "works as usual",  "Nothing needs you", "Every app normal",
};

TEST(ScreenAccount, EveryScreenSaysOnlyWhatWasReadInEachStateAUserReaches) {
    const DayState n = DayState::normal;
    const DayState off = DayState::off;
    const DayState part = DayState::partial;
    const DayState hit = DayState::needsYou;
    const std::string atNow = clockText(now, now);
    const std::string weeksAgo = clockText(daysAgo(20), now);
    const std::string hourAgo = clockText(movedBy(now, -hours(1)), now);
    struct Case {
        World world;
        // The headline of the answer, the needs-you title, the tray's title, the sidebar's footer, the banner, the
        // calendar's headline, the changes screen's empty title and history's headline.
        std::vector<std::string> said;
        // The app's last eight days.
        std::vector<DayState> days;
        // The incident open for the app, as its needs-you row names it.
        std::optional<std::string> open = std::nullopt;
    };
    const std::string failingThree = "3 of 3 services couldn't be checked";
    const std::string neverReached = "Not checked yet: Quillmere hasn't reached your services.";
    const std::string noDates = "No dates seen in the year ahead. Not every date source was read yet.";
    const std::string touched = "1 vendor incident this week; 1 may have touched your apps.";
    const Case cases[] = {
        {releasesOnly(),
         {failingThree + ".", failingThree + ".", failingThree, "Watching 4 services · 3 unchecked · " + atNow, "",
          "No dates in the year ahead.", "Nothing to read", failingThree + "."},
         {off, off, off, off, off, off, off, off}},
        {statusFailingWithIncident(),
         {"One thing needs you this week: Shop was affected by Supabase.", "One thing needs you.",
          "One thing needs you", "Watching 4 services · 3 unchecked · " + weeksAgo, "", "No dates in the year ahead.",
          "Nothing to read", touched},
         {off, off, off, off, off, hit, off, off}},
        {statusFailing(),
         {failingThree + ".", failingThree + ".", failingThree, "Watching 4 services · 3 unchecked · " + weeksAgo, "",
          "No dates in the year ahead.", "Nothing to read", failingThree + "."},
         {off, off, off, off, off, off, off, off}},
        {technologiesOnly(),
         {"Nothing needs you.", "Nothing needs you.", "Quillmere reads no status page for your services",
          "Watching 2 services · " + atNow, "", noDates, "No release read yet",
          "Quillmere reads no status page for your services."},
         {off, off, off, off, off, off, off, off}},
        {liveOnActions(),
         {"Nothing needs you.", "Nothing needs you.", "Shop might be affected by GitHub",
          "Watching 4 services · " + atNow, "", "No dates in the year ahead.", "Nothing to read", touched},
         {n, n, n, n, n, n, n, n}, "Shop might be affected by GitHub"},
        {liveNamingNothing(),
         {"Nothing needs you.", "Nothing needs you.", "Shop might be affected by Supabase",
          "Watching 4 services · " + atNow, "", "No dates in the year ahead.", "Nothing to read", touched},
         {n, n, n, n, n, n, n, n}, "Shop might be affected by Supabase"},
        {offlineForWeeks(),
         {failingThree + ".", failingThree + ".", "No connection since " + weeksAgo,
          "Watching 4 services · 3 unchecked · " + weeksAgo,
          "No connection. Showing what was true at " + weeksAgo + ". Nothing here turns amber because of it.", noDates,
          "No release read now", failingThree + "."},
         {off, off, off, off, off, off, off, off}},
        {firstRunOffline(),
         {"1 of 3 services couldn't be checked, 2 not checked yet.",
          "1 of 3 services couldn't be checked, 2 not checked yet.", "No connection since " + hourAgo,
          "Watching 4 services · 3 unchecked · " + hourAgo,
          "No connection. Showing what was true at " + hourAgo + ". Nothing here turns amber because of it.", noDates,
          "No release read yet", "1 of 3 services couldn't be checked, 2 not checked yet."},
         {off, off, off, off, off, off, off, part}},
        {neverOnline(),
         {neverReached, neverReached, "3 of 3 services not checked yet", "Watching 4 services · 3 unchecked · —",
          "No connection. Nothing has been read yet.", noDates, "No release read yet", neverReached},
         {off, off, off, off, off, off, off, off}},
    };
    const std::vector<std::string> where = {"answer", "needs-you title", "tray", "footer", "banner", "calendar",
                                            "changes", "history headline"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.world.name);
        const Said s = said(c.world);
        for (std::size_t i = 0; i < where.size(); ++i) {
            const std::string text = lineAt(s, where[i]);
            EXPECT_EQ(where[i] == "changes" ? text.substr(0, text.find(" / ")) : text, c.said[i]) << where[i];
        }
        // The tray names the same last read as the footer, and none while nothing was read.
        const std::string trayTime = lineAt(s, "tray time");
        EXPECT_TRUE(lineAt(s, "footer").ends_with(" · " + (trayTime.empty() ? std::string("—") : trayTime)))
            << trayTime;

        // Every strip draws the same days; the overview's, which joins the apps, draws an affected day as touched.
        for (const auto& [strip, days] : s.strips) {
            std::vector<DayState> states;
            for (const StripDay& day : days) states.push_back(day.state);
            std::vector<DayState> expected(c.days.end() - static_cast<std::ptrdiff_t>(days.size()), c.days.end());
            if (strip == "overview") std::replace(expected.begin(), expected.end(), hit, DayState::mightHave);
            EXPECT_EQ(states, expected) << strip;
        }

        // What is known of each service; the app as a whole is all read only when it has a service with a status
        // page and every such service is read.
        const AppKnowledge* known = Knowledge::find(s.overview.knowledge, "Shop");
        ASSERT_NE(known, nullptr);
        // A line about a vendor speaks of its products too.
        const auto read = [known](const ServiceRef& service) {
            int services = 0;
            for (const ServiceKnown& one : known->services) {
                if (!(one.service == service || (service.vendorID() && one.service.vendorID() == service.vendorID())))
                    continue;
                if (one.known != Known::checked) return false;
                ++services;
            }
            return services > 0;
        };
        const bool allRead = known->withSource() > 0 && known->allChecked();

        // No all-clear over what was not read: a line about a service not read, or about the app while some of it
        // was not. An open incident's words are checked below.
        for (const Line& line : s.lines) {
            if (line.service ? read(*line.service) : allRead) continue;
            for (const std::string& word : allClearOverUnread) {
                if (line.where == "report" && word == "not you") continue;
                // With no status page to read, what needs the user is judged from releases and dates alone.
                if (known->withSource() == 0 && word == "Nothing needs you") continue;
                EXPECT_FALSE(contains(line.text, word)) << line.where << ": " << line.text;
            }
        }
        for (const auto& [service, colour] : s.cards) {
            if (!read(service)) {
                EXPECT_NE(colour, Theme::Colour::normal) << service.description();
            }
        }

        // What is not known stays said on the overview, the tray and the report, whatever needs the user.
        const KnownCounts counts = Knowledge::counts(s.overview.knowledge);
        const std::string unknown =
            KnownLines::unchecked(counts.notCheckedYet, counts.couldntBeChecked, counts.checked + counts.unchecked());
        // The tray's short title counts the services no read reached instead: "3 of 3 services not checked yet".
        const int withStatus = counts.checked + counts.unchecked();
        const std::string counted = std::to_string(counts.notCheckedYet) + " of " + std::to_string(withStatus) +
                                    " services not checked yet";
        // While nothing is read, the title's own words say it: "Not checked yet: Quillmere hasn't reached your
        // services."
        const std::string title =
            KnownLines::nothingCheckedTitle(counts.notCheckedYet, counts.couldntBeChecked, withStatus);
        const auto says = [&unknown, &title](const std::string& text) {
            return contains(text, unknown) || contains(text, text::upperFirst(unknown)) ||
                   (!title.empty() && contains(text, title));
        };
        if (!unknown.empty()) {
            EXPECT_TRUE(says(lineAt(s, "answer") + " " + s.overview.answer.detail.value_or("") + " " +
                             lineAt(s, "overview sentence")));
            EXPECT_TRUE(says(lineAt(s, "tray") + " / " + lineAt(s, "tray unchecked")) ||
                        lineAt(s, "tray") == counted)
                << lineAt(s, "tray") << " / " << lineAt(s, "tray unchecked");
            EXPECT_TRUE(says(lineAt(s, "report"))) << lineAt(s, "report");
        }

        if (c.open) expectOneVerdict(s, *c.open);
    }
}

}  // namespace
}  // namespace quillmere
