/*
 * Tests of the screenshots made from the demo sample. The sample snapshot is built into an
 * eight-day overview. shotList names each picture in a fixed order, and shotFile and
 * settingsShotFile derive file names from the appearance. Sample helpers build the same inputs the
 * program's screens use for incidents, banners, settings, the tray panel and the quiet overview.
 * Each test checks that a picture is drawn from data the program would show, such as a resolved
 * incident opened again or cards dimmed while offline.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

#include <gtest/gtest.h>

#include "app/model/screen_reads.hpp"
#include "app/screens/overview/overview_view.hpp"
#include "app/screens/overview/quiet_view.hpp"
#include "app/screens/cards/app_card.hpp"
#include "app/screens/incident/incident_view.hpp"
#include "app/screens/incident/notice_panel.hpp"
#include "app/screens/pieces/strip_view.hpp"
#include "app/screens/shots/sample_shots.hpp"
#include "app/screens/settings/settings_view.hpp"
#include "app/screens/shots/account_shots.hpp"
#include "app/screens/shots/settings_shots.hpp"
#include "app/screens/shots/tray_shots.hpp"
#include "app/screens/theme/theme.hpp"
#include "core/watch/sample/demo.hpp"

namespace quillmere {
namespace {

// The indexes used below follow this order: 5 the demo app's page, 6 an incident, 7 the same
// incident open, 8 and 9 the offline and wake banners, 10 the quiet overview.
TEST(SampleShots, EveryScreenTheAppPageAnIncidentAndTheBannersAreDrawn) {
    const auto sample = Demo::snapshot();
    const auto overview = sampleOverview(sample, 8, Calendar::utc());
    const auto shots = shotList(sample.apps, overview);
    std::vector<std::string> names;
    for (const auto& shot : shots) names.push_back(shot.name);
    EXPECT_EQ(names, (std::vector<std::string>{"overview", "needs", "changes", "calendar", "history",
                                               "app-demo-brambleton", "incident", "incident-open", "offline-banner",
                                               "wake-banner", "quiet-overview"}));
    // Only the last shot is drawn as the quiet overview.
    EXPECT_TRUE(shots[10].quiet);
    EXPECT_FALSE(shots[0].quiet);
    // shotFile takes either a dark flag or an Appearance. The flag adds "-dark", and the
    // high-contrast appearances add "-contrast-light" or "-contrast-dark".
    EXPECT_EQ(shotFile(shots[5], true), "app-demo-brambleton-dark.png");
    EXPECT_EQ(shotFile(shots[5], Appearance::highContrastLight), "app-demo-brambleton-contrast-light.png");
    EXPECT_EQ(shotFile(shots[0], Appearance::highContrastDark), "overview-contrast-dark.png");
    EXPECT_EQ(shots[8].banner->kind, Banner::Kind::offline);
    EXPECT_EQ(shots[9].banner->kind, Banner::Kind::wake);
    ASSERT_EQ(shots[6].screen.kind, Screen::Kind::incident);
    // The incident shot points at an incident the overview really holds, so its picture is drawn
    // from real data.
    EXPECT_TRUE(ScreenReads::incident(overview, shots[6].screen.app, shots[6].screen.incident));
    // The open shot shows the same screen and differs only by its open flag.
    EXPECT_EQ(shots[7].screen, shots[6].screen);
    EXPECT_TRUE(shots[7].open);
    EXPECT_FALSE(shots[6].open);
}

TEST(SampleShots, TheOpenIncidentShotShowsTheNoticeForAnIncidentStillGoingOn) {
    const auto sample = Demo::snapshot();
    const auto overview = sampleOverview(sample, 8, Calendar::utc());
    const auto shots = shotList(sample.apps, overview);
    const Screen& screen = shots[7].screen;
    const auto resolved = ScreenReads::incident(overview, screen.app, screen.incident);
    ASSERT_TRUE(resolved);
    // Every sample incident has ended, so the open picture needs withIncidentOpen to make one
    // live.
    ASSERT_TRUE(resolved->incident.isResolved()) << "the sample's incidents are over";
    const Overview opened = withIncidentOpen(overview, screen);
    const auto open = ScreenReads::incident(opened, screen.app, screen.incident);
    ASSERT_TRUE(open);
    EXPECT_FALSE(open->incident.isResolved());
    // Opening changes the chosen incident in place; the list keeps its size.
    EXPECT_EQ(opened.incidents.size(), overview.incidents.size());

    // The view pulls its inputs through the lambda; the other two arguments are given as null.
    IncidentView view([&] { return sampleIncidentInputs(sample, opened, Calendar::utc(), screen.app, screen.incident); },
                      nullptr, nullptr);
    // An incident still going on gets the notice headed for telling customers.
    EXPECT_EQ(view.notice()->heading()->text(), QStringLiteral("Tell your customers"));
}

TEST(SampleShots, TheOfflineShotDimsTheCardsAndThePageStripsAsTheProgramDoes) {
    const auto sample = Demo::snapshot();
    const auto overview = sampleOverview(sample, 8, Calendar::utc());
    const Banner offline{Banner::Kind::offline, "No connection."};
    // Passing the offline banner dims every card's content, and once the view is drawn, every
    // card's strip.
    const OverviewInputs inputs = sampleOverviewInputs(sample, overview, Calendar::utc(), offline);
    ASSERT_FALSE(inputs.cards.empty());
    for (const AppCardContent& card : inputs.cards) EXPECT_TRUE(card.dimmed) << card.name;
    OverviewView shown([&] { return inputs; });
    for (const AppCard* card : shown.cards()) EXPECT_TRUE(card->strip()->dimmed());
    // The same inputs built without a banner dim no card.
    for (const AppCardContent& card : sampleOverviewInputs(sample, overview, Calendar::utc()).cards)
        EXPECT_FALSE(card.dimmed);
    // The app page's inputs carry the same banner unchanged.
    EXPECT_EQ(sampleAppPageInputs(sample, overview, Calendar::utc(), sample.apps.front().id, offline).banner, offline);
}

TEST(SampleShots, TheSettingsPictureCountsServicesAsTheProgramDoes) {
    const auto sample = Demo::snapshot();
    const auto overview = sampleOverview(sample, 8, Calendar::utc());
    const SampleSettings settings(sample, overview);
    // The settings picture counts services from the same overview as every other picture.
    EXPECT_EQ(settings.servicesWatched(), overview.servicesWatched);
    EXPECT_EQ(settingsShotFile(QStringLiteral("Connections"), Appearance::highContrastDark),
              "settings-connections-contrast-dark.png");
    // A false dark flag names the light file.
    EXPECT_EQ(settingsShotFile(QStringLiteral("General"), false), "settings-general-light.png");
}

// The picture named "after a save" shows what a save changes: a token was typed, saved, and the tab shows the
// connection instead of the field.
TEST(SampleShots, TheConnectionsPictureAfterASaveShowsATokenTypedAndSaved) {
    const auto sample = Demo::snapshot();
    const auto overview = sampleOverview(sample, 8, Calendar::utc());
    SampleSettings settings(sample, overview);
    SettingsView view(settings);
    view.setPalette(Theme::palette(Appearance::light));
    view.show();
    // Selects the Connections tab by its text rather than by a fixed index, so reordering the tabs
    // does not break the picture.
    for (int index = 0; index < view.tabs()->count(); ++index)
        if (view.tabs()->tabText(index) == QStringLiteral("Connections")) view.tabs()->setCurrentIndex(index);
    // Events are processed before the first grab, so the tab switch has been laid out and painted.
    QApplication::processEvents();
    QApplication::processEvents();
    const QImage before = view.grab().toImage();
    EXPECT_FALSE(settings.connections().hasGitHub) << "nothing is held before the save";
    // The helper types and saves a token in the view. Before it, the connections report no GitHub
    // token held.
    ASSERT_TRUE(saveSampleToken(view));
    EXPECT_TRUE(settings.connections().hasGitHub);
    const QImage after = view.grab().toImage();
    // The two pictures differ, so the save shows on screen.
    EXPECT_NE(before, after);
    bool fieldLeft = false;
    // A GitHub token field still visible after the save would mean the tab kept the entry field in
    // place of the connection.
    for (const QLineEdit* field : view.tabs()->currentWidget()->findChildren<QLineEdit*>())
        fieldLeft = fieldLeft || (field->isVisible() && field->accessibleName() == QStringLiteral("GitHub token"));
    EXPECT_FALSE(fieldLeft) << "the saved connection shows in place of the field";
}

// The tray panel is drawn over the sample and over every state a user reaches, in each appearance, whole.
TEST(SampleShots, TheTrayPanelIsDrawnForTheSampleAndEachStateAUserReaches) {
    const auto sample = Demo::snapshot();
    const Calendar calendar = Calendar::utc();
    const auto overview = sampleOverview(sample, 8, calendar);
    // First the plain sample with no banner, then each account sample with its own banner and an
    // overview built over its own data.
    std::vector<PanelShot> panels{samplePanel(sample, overview, calendar, std::nullopt)};
    for (const AccountSample& account : accountSamples(sample))
        panels.push_back(
            samplePanel(account.sample, sampleOverview(account.sample, 8, calendar), calendar, account.banner));
    // The sample plus at least six account states.
    ASSERT_GE(panels.size(), 7U);
    // The first panel must list rows, so the busy panel is drawn.
    EXPECT_FALSE(panels.front().content.rows.empty()) << "the sample has things that need the user";
    for (const PanelShot& panel : panels) {
        SCOPED_TRACE(panel.content.title);
        EXPECT_FALSE(panel.content.title.empty());
        // A panel has a strip exactly when its content names an app for one.
        EXPECT_EQ(panel.strip.empty(), !panel.content.stripApp.has_value());
        for (const Appearance appearance : {Appearance::light, Appearance::highContrastDark}) {
            const QImage picture = panelPicture(panel, appearance);
            // Every panel is drawn 340 pixels wide and taller than 100, in both appearances tried.
            EXPECT_EQ(picture.width(), 340);
            EXPECT_GT(picture.height(), 100);
        }
    }
}

TEST(SampleShots, TheSampleShowsItsAppsBadgesAndFooterWithoutTheLeaveButton) {
    const auto sample = Demo::snapshot();
    const auto overview = sampleOverview(sample, 8, Calendar::utc());
    const auto shots = shotList(sample.apps, overview);

    // mainState of the incident shot opens the incident detail for that app and incident.
    const MainState incident = mainState(sampleInputs(sample, overview, Calendar::utc(), shots[6]));
    EXPECT_EQ(incident.detail.kind, DetailKind::incident);
    EXPECT_EQ(incident.detail.identity, shots[6].screen.app);
    EXPECT_EQ(incident.detail.incident, shots[6].screen.incident);
    const auto app = ScreenReads::appNamed(sample.apps, shots[6].screen.app);
    ASSERT_TRUE(app);
    // The incident screen selects its app's page row in the sidebar.
    EXPECT_EQ(incident.sidebar.selection, Screen::appPage(app->id)) << "an incident lights its app's row";
    // The range control is off on the incident screen, and the leave-sample button is off in every
    // shot.
    EXPECT_FALSE(incident.toolbar.range);
    EXPECT_FALSE(incident.toolbar.leaveSample) << "screenshots hide it";
    // The footer names the sample and the overview's own service count.
    EXPECT_EQ(incident.sidebar.footer, "Sample data · " + std::to_string(overview.servicesWatched) + " services");
    EXPECT_EQ(incident.sidebar.apps.size(), sample.apps.size());

    // The offline shot dims the sidebar, carries the shot's banner and shows the overview with its
    // range control.
    const MainState offline = mainState(sampleInputs(sample, overview, Calendar::utc(), shots[8]));
    EXPECT_TRUE(offline.sidebar.dimmed);
    EXPECT_EQ(offline.banner, shots[8].banner);
    EXPECT_TRUE(offline.toolbar.range);
    EXPECT_EQ(offline.toolbar.title, "Overview");
}

TEST(SampleShots, TheOverviewOfTheSampleAndOfItsQuietDay) {
    const auto sample = Demo::snapshot();
    const auto overview = sampleOverview(sample, 8, Calendar::utc());
    // The sample has things that need the user, so the first view is the busy overview.
    ASSERT_FALSE(ScreenReads::needs(overview).empty());

    OverviewView busy([&] { return sampleOverviewInputs(sample, overview, Calendar::utc()); });
    EXPECT_EQ(busy.content().state, OverviewState::normal);
    EXPECT_EQ(busy.cards().size(), sample.apps.size());
    // Needs rows are capped at five.
    EXPECT_EQ(busy.needRows().size(), std::min<std::size_t>(5, ScreenReads::needs(overview).size()));

    // quietSample empties what needs the user, but keeps the items that can wait and every
    // incident.
    const Overview quiet = quietSample(overview);
    EXPECT_TRUE(ScreenReads::needs(quiet).empty());
    EXPECT_FALSE(quiet.items.empty()) << "what can wait stays";
    EXPECT_EQ(quiet.incidents, overview.incidents);
    const OverviewInputs inputs = sampleOverviewInputs(sample, quiet, Calendar::utc());
    OverviewView calm([&] { return inputs; });
    EXPECT_EQ(calm.content().state, OverviewState::quiet);
    const QuietContent content = calm.quiet()->content();
    // The quiet strip spans the eight days the overview was built with.
    EXPECT_EQ(content.strip.size(), 8u);
    // The sentence starts with the service and app counts, up to its first comma.
    EXPECT_EQ(content.sentence.substr(0, content.sentence.find(',')),
              std::to_string(overview.servicesWatched) + " services across " + std::to_string(sample.apps.size()) +
                  " apps");
    // Sample data is expected never to claim that the code was not read.
    EXPECT_NE(content.facts[2].note, "Quillmere hasn't read your code to check") << "sample data never says so";
}

}  // namespace
}  // namespace quillmere
