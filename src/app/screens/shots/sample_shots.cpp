/*
 * Builds everything the shot run needs to draw the main window over the sample data set, with no
 * repository, network or on-device model. shotList names the shots. sampleOverview, quietSample,
 * withIncidentOpen and freshSample derive the overview or snapshot a shot is drawn over. The
 * sample*Inputs functions turn that overview into what each screen reads. samplePages hands out
 * views that call those functions again on every refresh. The sample, overview, calendar and
 * banner given to samplePages are held by reference all the way into the views, so they must stay
 * alive as long as any view made from them.
 */
#include "app/screens/shots/sample_shots.hpp"

#include "app/model/banner_rules.hpp"
#include "app/model/screen_named.hpp"
#include "app/model/screen_reads.hpp"
#include "app/screens/app_page/app_page_view.hpp"
#include "app/screens/calendar/calendar_view.hpp"
#include "app/screens/changes/change_actions.hpp"
#include "app/screens/changes/changes_view.hpp"
#include "app/screens/history/history_view.hpp"
#include "app/screens/incident/incident_view.hpp"
#include "app/screens/needs/needs_you_view.hpp"
#include "app/screens/overview/overview_view.hpp"
#include "app/screens/overview/quiet_content.hpp"
#include "core/model/catalogue/catalogue.hpp"
#include "core/watch/overview/overview_builder.hpp"
#include "core/watch/overview/strip.hpp"
#include "core/watch/sample/demo.hpp"

namespace quillmere {

namespace {

// The sample has no repository and no on-device model: its code lines come from the sample's own files, and
// nothing is summarised or opened.
class SampleChangeActions : public ChangeActions {
public:
    // Nothing is summarised, and the group is left as it came.
    void summarise(const ChangeGroup&) override {}
    // Calls done with no lines before returning and hands back a future that is already finished,
    // so a caller's callback has run by the time readLines returns.
    QFuture<void> readLines(const std::string&, const CodeLocation&, QObject*, LinesDone done) override {
        done({});
        return QtFuture::makeReadyFuture();
    }
    // Opens nothing; the finished future lets callers chain on it as they would on a real open.
    QFuture<void> open(const std::string&, const CodeLocation&) override { return QtFuture::makeReadyFuture(); }
    void openPage(const QUrl&) override {}
};

}  // namespace

// The five screens come first in sidebar order, then the optional shots. Each shot's name starts
// its file names (see shotFile). With at least one app and an incident found by screenNamed, the
// list runs overview, needs, changes, calendar, history, app-<first id>, incident, incident-open,
// offline-banner, wake-banner, quiet-overview: eleven shots. With no apps and no incident, it has
// eight.
std::vector<Shot> shotList(const std::vector<WatchedApp>& apps, const std::optional<Overview>& overview) {
    std::vector<Shot> shots{
        {"overview", Screen::of(Screen::Kind::overview), std::nullopt},
        {"needs", Screen::of(Screen::Kind::needs), std::nullopt},
        {"changes", Screen::of(Screen::Kind::changes), std::nullopt},
        {"calendar", Screen::of(Screen::Kind::calendar), std::nullopt},
        {"history", Screen::of(Screen::Kind::history), std::nullopt},
    };
    // Only the first app gets a page shot, and its id goes into the name so the file is told apart
    // from the screen shots.
    if (!apps.empty()) shots.push_back({"app-" + apps.front().id, Screen::appPage(apps.front().id), std::nullopt});
    // When screenNamed finds no screen for the "incident:" prefix, both incident shots are left
    // out together.
    if (const auto incident = screenNamed("incident:", apps, overview)) {
        shots.push_back({"incident", *incident, std::nullopt});
        // Designated initialisers are used to reach open, the last field; quiet and fresh are
        // spelled out as false.
        shots.push_back({.name = "incident-open",
                         .screen = *incident,
                         .banner = std::nullopt,
                         .quiet = false,
                         .fresh = false,
                         .open = true});
    }
    // The loop variable is a std::string built from each literal, so + can make "offline-banner"
    // and "wake-banner"; both are drawn on the overview screen under launchStateBanner's banner
    // for that state.
    for (const std::string state : {"offline", "wake"})
        shots.push_back({state + "-banner", Screen::of(Screen::Kind::overview), launchStateBanner(state)});
    // The fourth member is quiet, so this shot is drawn over quietSample's overview.
    shots.push_back({"quiet-overview", Screen::of(Screen::Kind::overview), std::nullopt, true});
    return shots;
}

// For example, "overview" with dark set gives "overview-dark.png", and with it unset gives
// "overview-light.png".
std::string shotFile(const Shot& shot, bool dark) { return shot.name + (dark ? "-dark.png" : "-light.png"); }

std::string appearanceName(Appearance appearance) {
    switch (appearance) {
    case Appearance::light: return "light";
    case Appearance::dark: return "dark";
    case Appearance::highContrastLight: return "contrast-light";
    case Appearance::highContrastDark: return "contrast-dark";
    }
    // Reached only for a value outside the four enumerators, which falls back to the light name.
    return "light";
}

// For example, "incident-open" in highContrastDark gives "incident-open-contrast-dark.png".
std::string shotFile(const Shot& shot, Appearance appearance) {
    return shot.name + "-" + appearanceName(appearance) + ".png";
}

// Works on a copy and leaves the overview passed in untouched. Every assessment whose app and
// incident id both match the screen has its resolved value cleared, so it reads as unresolved. A
// screen matching no assessment gives back an unchanged copy.
Overview withIncidentOpen(const Overview& overview, const Screen& screen) {
    Overview opened = overview;
    for (IncidentAssessment& assessment : opened.incidents) {
        if (assessment.app == screen.app && assessment.incident.id == screen.incident)
            assessment.incident.resolved.reset();
    }
    return opened;
}

Overview sampleOverview(const DemoSnapshot& sample, int days, const Calendar& calendar) {
    // Looks the wanted symbols up in the sample's own code by app name and ignores the third list,
    // so release changes are judged without any repository.
    const CodeSearchCallback search = [](const WatchedApp& app, const std::vector<std::string>& symbols,
                                         const std::vector<std::string>&) {
        return std::optional<SymbolLocations>(Demo::search(app.name, symbols));
    };
    // Built at the sample's fixed now rather than the clock, over the bundled catalogue.
    return OverviewBuilder::build(sample.apps, sample.observations, sample.state, Catalogue::bundled(), sample.now,
                                  days, calendar, search);
}

Overview quietSample(const Overview& overview) {
    Overview quiet = overview;
    // Drops every item above fyi, keeping fyi and anything lower. Incidents, changes and other
    // overview fields are kept as they were.
    std::erase_if(quiet.items, [](const AttentionItem& item) { return item.level > Level::fyi; });
    return quiet;
}

std::vector<StripDay> sampleStrip(const DemoSnapshot& sample, const Overview& overview, const Calendar& calendar,
                                  const WatchedApp& app, int days) {
    // Uses the same ScreenReads call the screens use, at the sample's now, so the shots' strips
    // match what the program would draw for that overview.
    return ScreenReads::strip(overview, app, Catalogue::bundled(), days, sample.now, calendar);
}

// Precondition: sample.apps is non-empty, since its front() is taken.
DemoSnapshot freshSample(const DemoSnapshot& sample) {
    DemoSnapshot fresh = sample;
    fresh.apps = {sample.apps.front()};
    // With an empty watch state and no observations, nothing has answered for the app yet; now and
    // the snapshot's other fields are kept.
    fresh.state = WatchState{};
    fresh.observations.clear();
    return fresh;
}

// Gives no shots when there are no apps, so the fresh shots are drawn only when there is a first
// app whose page can be shown.
std::vector<Shot> freshShots(const std::vector<WatchedApp>& apps) {
    if (apps.empty()) return {};
    // Each shot sets fresh, which sampleInputs turns into isDemo false, so these shots get the
    // real footer rather than the sample label.
    const auto fresh = [](std::string name, Screen screen) {
        return Shot{.name = std::move(name), .screen = std::move(screen), .banner = std::nullopt, .quiet = false,
                    .fresh = true};
    };
    return {fresh("new-app-overview", Screen::of(Screen::Kind::overview)),
            fresh("new-app-page", Screen::appPage(apps.front().id))};
}

// Every sample app gets a sidebar strip of sidebarStripDays days. The needs count, groups, service
// counts and last read are taken from the same overview the screens are given, so the sidebar and
// the detail agree.
MainInputs sampleInputs(const DemoSnapshot& sample, const Overview& overview, const Calendar& calendar,
                        const Shot& shot) {
    MainInputs inputs;
    inputs.sidebar.screen = shot.screen;
    for (const WatchedApp& app : sample.apps)
        inputs.sidebar.apps.push_back({app, sampleStrip(sample, overview, calendar, app, sidebarStripDays)});
    inputs.sidebar.needs = static_cast<int>(ScreenReads::needs(overview).size());
    inputs.sidebar.groups = ScreenReads::groups(overview, sample.apps);
    inputs.sidebar.banner = shot.banner;
    // Fresh shots show the watching footer instead of "Sample data" (see sidebarFooter).
    inputs.sidebar.isDemo = !shot.fresh;
    inputs.sidebar.servicesWatched = overview.servicesWatched;
    inputs.sidebar.servicesUnchecked = overview.servicesUnchecked;
    inputs.sidebar.lastRead = overview.lastRead;
    inputs.sidebar.now = sample.now;
    inputs.overview = overview;
    inputs.catalogue = &Catalogue::bundled();
    inputs.shot = true;
    return inputs;
}

NeedsInputs sampleNeedsInputs(const DemoSnapshot& sample, const Overview& overview, const Calendar& calendar) {
    // The needs list is filtered from the overview, and items is passed whole beside it;
    // nothingChecked is judged against the sample's apps and calendar.
    return NeedsInputs{ScreenReads::needs(overview), overview.items, sample.now, overview.incidents,
                       ScreenReads::nothingChecked(overview, sample.apps, calendar)};
}

// The banner given here reaches only the cards; the overview's own fields are copied as they
// stand.
OverviewInputs sampleOverviewInputs(const DemoSnapshot& sample, const Overview& overview, const Calendar& calendar,
                                    const std::optional<Banner>& banner) {
    OverviewInputs inputs;
    inputs.apps = sample.apps;
    inputs.overview = overview;
    inputs.needs = ScreenReads::needs(overview);
    inputs.now = sample.now;
    inputs.calendar = calendar;
    inputs.groups = ScreenReads::groups(overview, sample.apps);
    // Cards and weeks are pushed in the same loop, so they line up index for index with
    // sample.apps.
    for (const WatchedApp& app : sample.apps) {
        // Each call reads the strip afresh for its count, so the eight-day card strip and the
        // quietStripDays weeks strip are two separate reads.
        const auto days = [&](int count) { return sampleStrip(sample, overview, calendar, app, count); };
        // The card's note weighs the app's needs and change groups, the incidents reaching it at
        // the sample's now, and what the overview knows of it.
        inputs.cards.push_back(appCardContent(app, days(8), 8, banner,
                                              ScreenReads::cardNote(app, inputs.needs, inputs.groups,
                                                                    ScreenReads::reachingNow(app, overview.incidents,
                                                                                             Catalogue::bundled(),
                                                                                             sample.now),
                                                                    ScreenReads::knowledge(overview, app), calendar)));
        inputs.weeks.push_back(days(quietStripDays));
    }
    inputs.servicesWatched = overview.servicesWatched;
    // Marked as sample data even when drawn over quietSample.
    inputs.isDemo = true;
    inputs.catalogue = &Catalogue::bundled();
    return inputs;
}

ChangesInputs sampleChangesInputs(const DemoSnapshot& sample, const Overview& overview, const Calendar& calendar) {
    ChangesInputs inputs;
    inputs.groups = ScreenReads::groups(overview, sample.apps);
    inputs.catalogue = &Catalogue::bundled();
    inputs.now = sample.now;
    inputs.calendar = calendar;
    inputs.isDemo = true;
    // Release sources are read from the overview for the sample apps, beside the change groups.
    inputs.releases = ScreenReads::releaseSources(overview, sample.apps);
    return inputs;
}

CalendarInputs sampleCalendarInputs(const DemoSnapshot& sample, const Overview& overview, const Calendar& calendar) {
    // Brace-initialised by position, so the arguments follow the order CalendarInputs declares.
    return CalendarInputs{overview.deadlines, anyShipsToAppStore(sample.apps), sample.now, calendar,
                          ScreenReads::datesRead(overview, sample.apps)};
}

HistoryInputs sampleHistoryInputs(const DemoSnapshot& sample, const Overview& overview) {
    return HistoryInputs{overview.incidents, overview.changes, sample.apps, sample.observations, &Catalogue::bundled(),
                         sample.now, overview.knowledge};
}

AppPageInputs sampleAppPageInputs(const DemoSnapshot& sample, const Overview& overview, const Calendar& calendar,
                                  const std::string& appId, const std::optional<Banner>& banner, int days) {
    AppPageInputs inputs;
    // With the default of 8, the page's range and its strip are both eight days.
    inputs.range = days;
    inputs.app = ScreenReads::appWithId(sample.apps, appId);
    inputs.needs = ScreenReads::needs(overview);
    inputs.groups = ScreenReads::groups(overview, sample.apps);
    // An id matching no app leaves incidents, knowledge and strip at their defaults. Needs,
    // groups, banner and time are still filled, so a page for an unknown id can still be built.
    if (inputs.app) {
        inputs.incidents = ScreenReads::incidentsFor(overview, *inputs.app);
        inputs.knowledge = ScreenReads::knowledge(overview, *inputs.app);
        inputs.strip = sampleStrip(sample, overview, calendar, *inputs.app, days);
    }
    inputs.banner = banner;
    inputs.catalogue = &Catalogue::bundled();
    inputs.now = sample.now;
    inputs.calendar = calendar;
    return inputs;
}

IncidentInputs sampleIncidentInputs(const DemoSnapshot& sample, const Overview& overview, const Calendar& calendar,
                                    const std::string& appName, const std::string& incidentId) {
    IncidentInputs inputs;
    // The app is found by name because incident screens carry the app's name, as sidebarSelection
    // also reads it. The assessment is looked up on its own and may be empty even when the app is
    // found.
    inputs.assessment = ScreenReads::incident(overview, appName, incidentId);
    inputs.app = ScreenReads::appNamed(sample.apps, appName);
    if (inputs.app) inputs.knowledge = ScreenReads::knowledge(overview, *inputs.app);
    inputs.catalogue = &Catalogue::bundled();
    inputs.now = sample.now;
    inputs.calendar = calendar;
    // Sample data: the status-page button says that nothing was posted, and nothing is.
    inputs.isDemo = true;
    return inputs;
}

// The returned function captures its four arguments by reference. Each view it makes captures them
// again, by reference, in a closure the view calls on refresh. Views are made with new, and no
// parent is given here.
std::function<ScreenPage*(const Detail&)> samplePages(const DemoSnapshot& sample, const Overview& overview,
                                                      const Calendar& calendar, const std::optional<Banner>& banner,
                                                      int days) {
    return [&sample, &overview, &calendar, &banner, days](const Detail& detail) -> ScreenPage* {
        switch (detail.kind) {
        case DetailKind::overview:
            return new OverviewView([&sample, &overview, &calendar, &banner] {
                return sampleOverviewInputs(sample, overview, calendar, banner);
            });
        case DetailKind::needs:
            return new NeedsYouView(
                [&sample, &overview, &calendar] { return sampleNeedsInputs(sample, overview, calendar); });
        case DetailKind::changes:
            return new ChangesView(
                [&sample, &overview, &calendar] { return sampleChangesInputs(sample, overview, calendar); },
                std::make_shared<SampleChangeActions>());
        case DetailKind::calendar:
            return new CalendarView(
                [&sample, &overview, &calendar] { return sampleCalendarInputs(sample, overview, calendar); });
        case DetailKind::history:
            return new HistoryView([&sample, &overview] { return sampleHistoryInputs(sample, overview); });
        case DetailKind::appPage:
            // The detail's identity is copied into the closure because detail is only borrowed for
            // this call; days is copied too.
            return new AppPageView([&sample, &overview, &calendar, &banner, days, id = detail.identity] {
                return sampleAppPageInputs(sample, overview, calendar, id, banner, days);
            });
        case DetailKind::incident:
            return new IncidentView(
                [&sample, &overview, &calendar, app = detail.identity, id = detail.incident] {
                    return sampleIncidentInputs(sample, overview, calendar, app, id);
                },
                nullptr, nullptr);
        // Detail kinds not listed here get no page.
        default: return nullptr;
        }
    };
}

}  // namespace quillmere
