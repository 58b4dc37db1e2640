// States a user reaches after some days, read the way the screens read them: the overview built from a saved watch
// state, then every screen's content over it. One incident gets one verdict wherever it is named, and nothing is
// called normal, quiet or unaffected over a status page that was not read.
//
//     everything read, a live GitHub incident on Actions, might have, not customer-facing
//     everything read, a live Supabase incident naming no component, might have
//     status pages read until 20 days ago and failing since, with and without an incident 2 days ago
//     every source failing since 20 days ago

#include <algorithm>
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/model/screen_reads.hpp"
#include "app/screens/app_page/app_page_content.hpp"
#include "app/screens/changes/changes_content.hpp"
#include "app/screens/history/history_content.hpp"
#include "app/screens/incident/incident_content.hpp"
#include "app/screens/needs/needs_content.hpp"
#include "app/screens/overview/overview_inputs.hpp"
#include "app/screens/overview/quiet_content.hpp"
#include "app/screens/tray_panel/panel_content.hpp"
#include "core/model/verdicts/incident_reach.hpp"
#include "core/watch/lines/notices.hpp"
#include "core/watch/lines/open_lines.hpp"
#include "core/watch/overview/attention.hpp"
#include "core/watch/overview/overview_builder.hpp"
#include "core/watch/overview/strip.hpp"
#include "core/watch/plan/watch_plan.hpp"
#include "core/watch/reports/reports.hpp"

namespace quillmere {
namespace {

using namespace std::chrono;

// Wednesday 16 December 2026, 10:00 UTC.
const Date now = *civilDate(2026, 12, 16, 10, 0);

// now moved back by count whole days.
Date daysAgo(int count) { return movedBy(now, -days(count)); }

// A used service, with the feature it serves when one is given.
UsedService uses(ServiceRef service, std::optional<std::string> feature = std::nullopt) {
    UsedService used;
    used.service = std::move(service);
    used.feature = std::move(feature);
    return used;
}

// A web shop on Supabase for sign-in, Vercel, GitHub Actions to deploy and Next.js, which has no status page.
WatchedApp shop() {
    WatchedApp app;
    app.id = "5B0E3F1A-92C4-4D7E-8A61-3C2F9B7D0E14";
    app.name = "Shop";
    // Four services, the last of them a technology; one test drops the last entry to get an app
    // without it, so the order matters.
    app.stack.services = {uses(ServiceRef::vendor("supabase"), "sign-in"), uses(ServiceRef::vendor("vercel")),
                          uses(ServiceRef::product("github", "github-actions")),
                          uses(ServiceRef::technology("nextjs"))};
    return app;
}

// Status and history sources count as status pages for Failing::statusPages; every other role
// stays read.
bool isStatus(const WatchedSource& source) {
    return std::holds_alternative<SourceRole::Status>(source.role.value) ||
           std::holds_alternative<SourceRole::History>(source.role.value);
}

// Which sources readState marks as failing.
enum class Failing { nothing, statusPages, everything };

// Every source of the apps first answered 30 days ago; those that `fail` have failed since 20 days ago, the last
// time a pass read anything.
WatchState readState(const std::vector<WatchedApp>& apps, Failing fail) {
    WatchState state;
    // Engaged up front so every planned source gets a first answer, even in worlds where it fails.
    state.firstAnswers.emplace();
    for (const WatchedSource& source : WatchPlan::sources(apps, Catalogue::bundled())) {
        (*state.firstAnswers)[source.url] = daysAgo(30);
        const bool fails = fail == Failing::everything || (fail == Failing::statusPages && isStatus(source));
        // Every failing source carries the same error text.
        if (fails) state.failing[source.url] = "HTTP 404";
    }
    state.lastTick = now;
    // lastGood is now only when nothing fails; otherwise the last good pass was 20 days ago, when
    // the failures began.
    state.lastGood = fail == Failing::nothing ? now : daysAgo(20);
    return state;
}

// Impact is always minor; updated equals resolved when given, else started.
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

// A named setup for said(): the apps (the first is the one every app-level screen reads), the
// saved state and the own-check observations.
struct World {
    const char* name;
    std::vector<WatchedApp> apps;
    WatchState state;
    std::vector<SideSignal> observations;
};

World liveOnActions() {
    // Started 40 minutes before now and still open.
    World world{"a live GitHub incident on Actions, not customer-facing", {shop()}, {}, {}};
    world.state = readState(world.apps, Failing::nothing);
    world.state.incidents["gh1"] =
        incident("gh1", "github", "Delayed Actions runs", {"Actions"}, movedBy(now, -minutes(40)));
    return world;
}

World liveNamingNothing() {
    World world{"a live Supabase incident naming no component", {shop()}, {}, {}};
    world.state = readState(world.apps, Failing::nothing);
    world.state.incidents["sb1"] = incident("sb1", "supabase", "Degraded performance", {}, movedBy(now, -minutes(25)));
    return world;
}

// Resolved an hour after starting, two days ago, while the status pages have failed since 20 days
// ago; one failed own check falls inside the incident, from 5 to 50 minutes in.
World statusFailingWithIncident() {
    World world{"status pages failing for 20 days, an incident that affected Shop 2 days ago", {shop()}, {}, {}};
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
    World world{"status pages failing for 20 days, no incident", {shop()}, {}, {}};
    world.state = readState(world.apps, Failing::statusPages);
    return world;
}

World everythingFailing() {
    World world{"every source failing for 20 days", {shop()}, {}, {}};
    world.state = readState(world.apps, Failing::everything);
    return world;
}

// Every world is built through here, so each test uses the same now, UTC calendar and unsearched
// code.
Overview overviewOf(const World& world) {
    return OverviewBuilder::build(world.apps, world.observations, world.state, Catalogue::bundled(), now, 8,
                                  Calendar::utc(), codeNotSearched);
}

// count days of the app's strip ending at now; the tests read back() as today.
std::vector<StripDay> stripOf(const Overview& overview, const WatchedApp& app, int count) {
    return ScreenReads::strip(overview, app, Catalogue::bundled(), count, now, Calendar::utc());
}

// One sentence a screen says, where, and the one service it speaks of, if it speaks of one.
struct Line {
    std::string where;
    std::string text;
    // Empty for lines about the app as a whole, which speaksOf always treats as relevant.
    std::optional<ServiceRef> service = std::nullopt;
};

// Everything the screens say of the world, screen by screen.
struct Said {
    Overview overview;
    std::vector<Line> lines;
    // Headline of the last service inspected, since the loop in said() overwrites it each time.
    std::string appHeadline;
    // Inspector sentence of the last service that qualifies in said(); empty when none does.
    std::string inspector;
    std::string trayTitle;
    // Incident rows headed "The rest of…", kept apart for the check that the rest is not called
    // normal.
    std::vector<ReasonRow> rest;
    std::vector<HistoryLane> lanes;
    EmptyChanges changes;
    std::vector<std::string> notices;

    void add(std::string where, std::string text, std::optional<ServiceRef> service = std::nullopt) {
        lines.push_back({std::move(where), std::move(text), std::move(service)});
    }
};

// Runs every screen's content builder over one world in a fixed order, recording each sentence
// under a where label that lineAt and the tests look up. Only the first app is read by the
// app-level screens.
Said said(const World& world) {
    const Catalogue& catalogue = Catalogue::bundled();
    const WatchedApp& app = world.apps.front();
    Said said;
    said.overview = overviewOf(world);
    // Wrapped in an optional because the screen reads take an optional overview.
    const std::optional<Overview> overview = said.overview;
    const auto needs = ScreenReads::needs(overview);
    const auto groups = ScreenReads::groups(overview, world.apps);
    const auto incidents = ScreenReads::incidentsFor(overview, app);

    said.add("answer", said.overview.answer.headline);
    // An absent detail is recorded as an empty line, so lineAt("answer") always finds the headline
    // first.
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
    // The overview strip spans quietStripDays days, while the app page strip spans 8.
    quiet.weeks = {stripOf(said.overview, app, quietStripDays)};
    const QuietContent calm = quietContent(quiet);
    said.add("overview sentence", calm.sentence);
    said.add("overview strip", calm.stripLabel);
    // Each card becomes a line such as "overview card This week", with value and note joined by a
    // slash.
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
    // Every service is inspected in turn, so appHeadline and inspector end up holding the last
    // values that qualify.
    for (const UsedService& used : app.stack.services) {
        const AppPageContent content = appPageContent(page, used.service);
        said.appHeadline = content.headline;
        said.add("app page headline", content.headline);
        said.add("app page subline", content.subline);
        for (const LayerColumn& column : content.layers)
            for (const ServiceCardContent& card : column.cards)
                said.add("card " + card.shortName, card.line, card.service);
        if (content.inspector) {
            said.add("inspector " + used.service.description(), content.inspector->sentence, used.service);
            // Technologies and the one vendor excluded by id never set said.inspector; among the
            // rest, the last service with an incident open on it at now wins.
            if (!used.service.isTechnology() && used.service.vendorID() != "vercel")
                if (std::any_of(incidents.begin(), incidents.end(), [&](const IncidentAssessment& assessment) {
                        return IncidentReach::openOn(assessment, used.service, now);
                    }))
                    said.inspector = content.inspector->sentence;
        }
    }
    // Relies on the strip holding at least one day; its last day is today's label.
    said.add("today", page.strip.back().label);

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
    // Only lanes without marks become lines. Each is tagged with the vendor whose catalogue name
    // equals the lane title, or with no service (so it speaks of the app) when none matches.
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
        // A draft is made only for unresolved incidents whose content shows the notice;
        // restChecked tells the draft whether the rest of the app was read.
        if (content.showsNotice && !content.resolved) {
            const Notice notice = Notices::draft(assessment, app.stack, catalogue, content.restChecked);
            said.notices.push_back(notice.message);
            said.add("notice", notice.message);
        }
    }

    ChangesInputs changes;
    changes.groups = groups;
    changes.catalogue = &catalogue;
    changes.now = now;
    changes.releases = releaseSourcesRead(overview, world.apps);
    // Only the empty-state part of the changes content is kept.
    said.changes = changesContent(changes, true, std::nullopt).empty;
    said.add("changes", said.changes.title + " / " + said.changes.description);

    NeedsInputs needing{needs, said.overview.items, now, said.overview.incidents,
                        ScreenReads::nothingChecked(overview, world.apps)};
    said.add("needs-you title", needsContent(needing).title);

    const auto open = OpenLines::titles(said.overview.incidents, catalogue, now);
    // The tray title is built from the needs count, the offline time, the service counts and the
    // open incident titles.
    said.trayTitle = panelTitle(needs.size(), said.overview.offlineSince, said.overview.servicesWithStatus,
                                said.overview.servicesUnchecked, said.overview.servicesNeverRead, open);
    said.add("tray", said.trayTitle);

    said.add("report", Reports::monthly(said.overview, world.apps, catalogue, now, Calendar::utc()));
    return said;
}

bool contains(const std::string& text, const std::string& piece) { return text.find(piece) != std::string::npos; }

// The first line said at `where`.
std::string lineAt(const Said& s, const std::string& where) {
    // Returns a marker naming where when nothing was said there, so a failed expectation shows
    // which label was missing.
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
    // A line without a service speaks of the app. Otherwise it must match a touched service
    // exactly or share its vendor id; a card for another product of the incident's vendor counts,
    // for example.
    if (!line.service) return true;
    return std::any_of(assessment.touched.begin(), assessment.touched.end(), [&line](const ServiceRef& touched) {
        return touched == *line.service || touched.vendorID() == line.service->vendorID();
    });
}

// For each live might-have world, checks first that the state is as claimed. It then checks that
// no line about the app or a touched service uses an all-clear word. Last, the same title must be
// used by the headline, inspector, tray, answer detail, overview sentence and This week card.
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
        // Neither affecting nor not-you: a might-have.
        ASSERT_FALSE(assessment.verdict.isAffecting() || assessment.verdict.isNotYou());
        ASSERT_EQ(assessment.componentsKnown, c.componentsKnown);
        ASSERT_EQ(assessment.customerFacing, c.customerFacing);
        ASSERT_EQ(Attention::level(assessment, now), Level::fyi);
        ASSERT_EQ(s.overview.servicesUnchecked, 0);
        // The first needs-you item's title is the wording every other screen must reuse.
        ASSERT_EQ(s.overview.items.front().title, c.title);

        // Its day keeps the normal colour.
        const auto strip = stripOf(s.overview, shop(), 8);
        EXPECT_EQ(strip.back().state, DayState::normal);

        for (const Line& line : s.lines) {
            if (!speaksOf(line, assessment)) continue;
            for (const std::string& word : allClear) {
                // The report counts verdicts: "0 not you" calls nothing "not you".
                if (line.where == "report" && word == "not you") continue;
                EXPECT_FALSE(contains(line.text, word)) << line.where << ": " << line.text;
            }
        }

        // Named once, in one set of words.
        EXPECT_EQ(s.appHeadline, c.title + ".");
        EXPECT_EQ(s.inspector, c.title + ".");
        EXPECT_EQ(s.trayTitle, c.title);
        EXPECT_TRUE(contains(s.overview.answer.detail.value_or(""), c.title)) << *s.overview.answer.detail;
        // Shadows the said() function with a lookup by where for the rest of the loop body.
        const auto said = [&s](const std::string& where) { return lineAt(s, where); };
        EXPECT_TRUE(contains(said("overview sentence"), c.title)) << said("overview sentence");
        EXPECT_TRUE(contains(said("overview card This week"), c.title)) << said("overview card This week");
        EXPECT_EQ(said("history headline"), "1 vendor incident this week; 1 may have touched your apps.");
        EXPECT_EQ(said("overview strip"), "Mostly normal");
        EXPECT_TRUE(contains(strip.back().label, "might have touched Shop")) << strip.back().label;
        EXPECT_TRUE(contains(said("answer"), "Nothing needs you.")) << "the ranking stays";
    }
}

// For worlds whose status pages fail, no line may use these phrases, and needs-you must not say
// nothing needs you. Rest rows must neither read nor be coloured normal, and each of the three
// named vendor lanes needs marks or the unchecked note.
TEST(IncidentWords, NothingIsCalledNormalOverAStatusPageThatFails) {
    const World worlds[] = {statusFailingWithIncident(), statusFailing(), everythingFailing()};
    for (const World& world : worlds) {
        SCOPED_TRACE(world.name);
        const Said s = said(world);
        // Unchecked services show that the failures reached the overview.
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

// The changes tick and the Next date card say nothing is ahead only when release and date sources
// were read: true when only status pages fail, false when every source fails.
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
    // Drops the last service, the technology, from the app.
    read.apps.front().stack.services.pop_back();
    World vercelFailing = read;
    // Marks as failing each source whose url matches the vendor's status source; every other
    // source stays read.
    for (const WatchedSource& source : WatchPlan::sources(vercelFailing.apps, Catalogue::bundled()))
        if (contains(source.url, "vercel-status")) vercelFailing.state.failing[source.url] = "HTTP 503";
    struct Case {
        const World* world;
        bool saysRest;
    };
    const World withNext = liveNamingNothing();
    // Only the fully read app without the technology says the rest works as usual; a failing page
    // or an unread technology withholds that sentence.
    for (const Case& c : {Case{&read, true}, Case{&vercelFailing, false}, Case{&withNext, false}}) {
        SCOPED_TRACE(c.world->name);
        const Said s = said(*c.world);
        // Each world drafts exactly one open notice.
        ASSERT_EQ(s.notices.size(), 1U);
        EXPECT_EQ(contains(s.notices.front(), "works as usual"), c.saysRest) << s.notices.front();
    }
}

}  // namespace
}  // namespace quillmere
