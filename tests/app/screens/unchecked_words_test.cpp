// The words each screen uses for services whose status page was never read or can't be read now: never "normal",
// "quiet" or a green dot, and the usual words once every service is checked.

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/model/screen_reads.hpp"
#include "app/screens/app_page/app_page_content.hpp"
#include "app/screens/overview/quiet_content.hpp"
#include "app/screens/sidebar/sidebar_content.hpp"
#include "app/screens/tray_panel/panel_content.hpp"
#include "screens/app_page/page_fixture.hpp"

namespace quillmere {
namespace {

using testing::pageCatalogue;
using testing::pageInputs;
using testing::pageNow;
using testing::shop;

AppKnowledge knownAs(const WatchedApp& app, std::vector<Known> states, std::optional<Date> first = Date{}) {
    AppKnowledge known;
    known.app = app.name;
    for (std::size_t i = 0; i < app.stack.services.size(); ++i) {
        const Known state = i < states.size() ? states[i] : Known::checked;
        known.services.push_back({app.stack.services[i].service, state,
                                  state == Known::checked ? std::vector<ReadStretch>{{Date{}, pageNow}}
                                                          : std::vector<ReadStretch>{}});
    }
    known.asOf = pageNow;
    known.firstAnswer = first;
    return known;
}

std::vector<StripDay> days(std::vector<DayState> states) {
    std::vector<StripDay> made;
    for (std::size_t i = 0; i < states.size(); ++i) made.push_back({pageNow, states[i], "d" + std::to_string(i)});
    return made;
}

TEST(UncheckedWords, TheAppPageSaysNormalOnlyOfWhatWasRead) {
    const WatchedApp app = shop();
    ASSERT_EQ(app.stack.services.size(), 3U);
    const auto n = DayState::normal;
    const auto off = DayState::off;
    const std::vector<StripDay> quiet = days({n, n, n, n});
    struct Case {
        const char* what;
        AppKnowledge known;
        std::vector<StripDay> strip;
        std::string headline;
        std::string subline;
    };
    const Case cases[] = {
        {"all read", knownAs(app, {}), quiet, "Normal.", "3 services · nothing affected Shop in the last 4 days"},
        {"nothing read", knownAs(app, {Known::notCheckedYet, Known::notCheckedYet, Known::notCheckedYet}, std::nullopt),
         days({off, off, off, off}), "Not checked yet.", "3 services · not checked yet: Quillmere hasn't reached them"},
        {"one failing", knownAs(app, {Known::couldntBeChecked}), quiet, "1 of 3 services couldn't be checked.",
         "3 services · nothing seen affecting Shop in the last 4 days · 1 of 3 services couldn't be checked"},
        {"read since yesterday", knownAs(app, {}), days({off, off, n, n}), "Normal.",
         "3 services · nothing seen affecting Shop in the 2 of the last 4 days checked"},
        {"some services read on some days", knownAs(app, {}), days({DayState::partial, DayState::partial, n, n}),
         "Normal.", "3 services · nothing seen affecting Shop in the 2 of the last 4 days checked"},
        // "them" and "its" take in only the services with a status page, so those are counted.
        {"nothing read of the two with a status page",
         knownAs(app, {Known::notCheckedYet, Known::notCheckedYet, Known::noSource}, std::nullopt),
         days({off, off, off, off}), "Not checked yet.", "3 services · 2 not checked yet: Quillmere hasn't reached them"},
        {"the one with a status page failing", knownAs(app, {Known::couldntBeChecked, Known::noSource, Known::noSource}),
         days({off, off, off, off}), "Couldn't be checked.",
         "3 services · 1 couldn't be checked: Quillmere can't read its status page now"},
        {"no status page to read", knownAs(app, {Known::noSource, Known::noSource, Known::noSource}, std::nullopt),
         days({off, off, off, off}), "Quillmere reads no status page for its services.",
         "3 services · Quillmere reads no status page for them"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(AppPage::headline(app, {}, {}, std::nullopt, c.known), c.headline);
        EXPECT_EQ(AppPage::subline(app, c.strip, c.known), c.subline);
    }
}

TEST(UncheckedWords, ACardOfAServiceNotReadHasNoGreenDotAndNoIncidentCount) {
    const UsedService queue = testing::uses(ServiceRef::technology("queue"));
    const UsedService notes = testing::uses(ServiceRef::vendor("notes"));
    const WatchedApp app = shop();
    struct Case {
        Known known;
        Theme::Colour dot;
        std::string line;
    };
    const Case cases[] = {
        {Known::checked, Theme::Colour::normal, "No incidents in 8 days"},
        {Known::notCheckedYet, Theme::Colour::off, "Not checked yet"},
        {Known::couldntBeChecked, Theme::Colour::off, "Couldn't be checked"},
        {Known::noSource, Theme::Colour::off, "No status page of its own"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AppPage::health(notes, {}, pageNow, c.known), c.dot);
        const UsedService& used = c.known == Known::noSource ? queue : notes;
        AppKnowledge known;
        known.app = app.name;
        known.asOf = pageNow;
        known.services = {{used.service, c.known,
                           c.known == Known::checked ? std::vector<ReadStretch>{{Date{}, pageNow}}
                                                     : std::vector<ReadStretch>{}}};
        EXPECT_EQ(AppPage::line(used, app, {}, pageCatalogue(), pageNow, known, testing::pageWeek(), Calendar::utc()), c.line);
    }
}

TEST(UncheckedWords, APageTheModelToldNothingOfReadsAsNothingRead) {
    AppPageInputs inputs = pageInputs(shop());
    inputs.knowledge.reset();
    const AppPageContent content = appPageContent(inputs, std::nullopt);
    EXPECT_EQ(content.headline, "Not checked yet.");
    ASSERT_TRUE(content.inspector);
    EXPECT_FALSE(content.inspector->counted) << "the panel shows no count for a service never read";
    EXPECT_EQ(content.inspector->sentence.rfind("Not checked yet: Quillmere hasn't reached ", 0), 0U)
        << content.inspector->sentence;
    for (const LayerColumn& column : content.layers) {
        for (const ServiceCardContent& card : column.cards) EXPECT_NE(card.health, Theme::Colour::normal);
    }
}

TEST(UncheckedWords, TheQuietOverviewSaysAllNormalOnlyWhenEveryServiceWasRead) {
    const std::string close = ". Quillmere will tap you on the shoulder when something of yours changes.";
    struct Case {
        KnownCounts known;
        bool notAllNormal;
        std::string sentence;
    };
    const Case cases[] = {
        {{0, 3, 0, 2}, true, "3 services across 1 app, not checked yet: Quillmere hasn't reached them."},
        {{2, 0, 1, 2}, false, "3 services across 1 app: 1 of 3 services couldn't be checked; the rest are normal" + close},
        {{2, 1, 0, 2}, true, "3 services across 1 app: 1 of 3 services not checked yet; the rest are normal now" + close},
        {{0, 0, 3, 2}, false, "3 services across 1 app: 3 of 3 services couldn't be checked" + close},
        // Services without a status page are neither counted nor called normal.
        {{2, 0, 0, 3}, false, "2 services across 1 app, all normal" + close + " Until then, it stays quiet."},
        {{0, 0, 0, 5}, false, "5 services across 1 app: Quillmere reads no status page for them."},
    };
    for (const Case& c : cases) EXPECT_EQ(quietSentence(5, 1, c.notAllNormal, c.known), c.sentence);
    EXPECT_EQ(quietSentence(5, 1, false, KnownCounts{5, 0, 0, 0}), quietSentence(5, 1, false));
}

TEST(UncheckedWords, TheQuietOverviewsFactsAndStripSayWhatWasNotRead) {
    WatchedApp app = shop();
    OverviewInputs inputs;
    inputs.apps = {app};
    inputs.overview = Overview{};
    inputs.overview->knowledge = {knownAs(app, {Known::notCheckedYet, Known::notCheckedYet, Known::notCheckedYet},
                                          std::nullopt)};
    inputs.overview->knowledge[0].releaseSources = 2;
    inputs.weeks = {days(std::vector<DayState>(8, DayState::off))};
    inputs.servicesWatched = 3;
    inputs.now = pageNow;
    const QuietContent nothing = quietContent(inputs);
    EXPECT_EQ(nothing.stripLabel, "Not every day was checked");
    EXPECT_EQ(nothing.facts[1], (Fact{"This week", "Nothing read yet", "Quillmere hasn't reached your services"}));
    EXPECT_EQ(nothing.facts[2], (Fact{"Releases read", "Nothing yet", "Quillmere hasn't reached the release feeds"}));

    inputs.overview->knowledge = {knownAs(app, {Known::couldntBeChecked})};
    inputs.overview->knowledge[0].releaseSources = 3;
    inputs.overview->knowledge[0].releaseSourcesChecked = 1;
    inputs.overview->knowledge[0].modelsUnchecked = {"gpt-4o"};
    const QuietContent some = quietContent(inputs);
    EXPECT_EQ(some.facts[1], (Fact{"This week", "No vendor incidents seen", "1 of 3 services couldn't be checked"}));
    EXPECT_EQ(some.facts[2], (Fact{"Releases read", "1 of 3 sources", "Models in your code not checked yet"}));
}

TEST(UncheckedWords, TheCardTrayAndSidebarCountWhatWasNotRead) {
    const WatchedApp app = shop();
    EXPECT_EQ(ScreenReads::cardNote(app, {}, {}, std::nullopt, knownAs(app, {})), "Normal");
    EXPECT_EQ(ScreenReads::cardNote(app, {}, {}, std::nullopt, std::nullopt), "Not checked yet");
    EXPECT_EQ(ScreenReads::cardNote(app, {}, {}, std::nullopt,
                                    knownAs(app, {Known::noSource, Known::noSource, Known::noSource})),
              "Quillmere reads no status page for its services");
    EXPECT_EQ(ScreenReads::cardNote(app, {}, {}, std::nullopt, knownAs(app, {Known::couldntBeChecked, Known::couldntBeChecked})),
              "2 of 3 services couldn't be checked");

    EXPECT_EQ(panelTitle(0, std::nullopt, KnownCounts{0, 5, 0, 0}), "5 of 5 services not checked yet");
    EXPECT_EQ(panelTitle(0, std::nullopt, KnownCounts{2, 1, 2, 0}), "2 of 5 services couldn't be checked, 1 not checked yet")
        << "one word per state";
    EXPECT_EQ(panelTitle(0, std::nullopt, KnownCounts{5, 0, 0, 0}), "All 5 services normal");
    PanelInput before;
    before.apps = {app};
    before.catalogue = &pageCatalogue();
    before.servicesWatched = 3;
    EXPECT_EQ(panelContent(before, pageNow, Calendar::utc(), QuietHours{false}).title, "3 of 3 services not checked yet")
        << "before the first overview nothing is known";

    EXPECT_EQ(sidebarFooter(false, 5, 2, std::string()), "Watching 5 services · 2 unchecked · —");
}

}  // namespace
}  // namespace quillmere
