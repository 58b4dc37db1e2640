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

using testing::hoursBefore;
using testing::pageCatalogue;
using testing::pageInputs;
using testing::pageNow;
using testing::shop;

// Read before and not since: last read at 13:40, or on 26 Oct for the service at `lastReadDaysAgo`.
const Date readToday = hoursBefore(1 + 1.0 / 3);

// Gives each service state the read history the tests feed the model. A checked service has one
// stretch from a default Date up to pageNow. A service not checked since has one stretch from 30
// days (30 × 24 hours) back up to `lastRead`, which defaults to 13:40. Every other state has no
// stretch at all, so nothing was ever read of it.
std::vector<ReadStretch> stretchesFor(Known state, Date lastRead = readToday) {
    if (state == Known::checked) return {{Date{}, pageNow}};
    if (state == Known::notCheckedSince) return {{hoursBefore(30 * 24), lastRead}};
    return {};
}

// States are matched to the app's services by index, and any service past the end of `states`
// counts as checked. So `knownAs(app, {})` is all three read, and `{Known::couldntBeChecked}`
// makes only the first service fail. The cases where no service was ever read pass `std::nullopt`
// for `first` in place of the default Date.
AppKnowledge knownAs(const WatchedApp& app, std::vector<Known> states, std::optional<Date> first = Date{}) {
    AppKnowledge known;
    known.app = app.name;
    for (std::size_t i = 0; i < app.stack.services.size(); ++i) {
        const Known state = i < states.size() ? states[i] : Known::checked;
        known.services.push_back({app.stack.services[i].service, state, stretchesFor(state)});
    }
    known.asOf = pageNow;
    known.firstAnswer = first;
    return known;
}

// Makes one strip day per state, all dated pageNow and labelled "d0", "d1", and so on. A
// four-entry list is what the sublines call "the last 4 days".
std::vector<StripDay> days(std::vector<DayState> states) {
    std::vector<StripDay> made;
    for (std::size_t i = 0; i < states.size(); ++i) made.push_back({pageNow, states[i], "d" + std::to_string(i)});
    return made;
}

// Only the knowledge and the strip change between cases. The expected words show that off and
// partial days are not counted as checked: {off, off, n, n} and {partial, partial, n, n} both give
// "2 of the last 4 days checked".
TEST(UncheckedWords, TheAppPageSaysNormalOnlyOfWhatWasRead) {
    const WatchedApp app = shop();
    // The expected sublines all say "3 services", and knownAs pads to this count, so the fixture
    // must keep exactly three.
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
        // Read before the program stopped, not since it started again: not "yet".
        {"all read before, none since",
         knownAs(app, {Known::notCheckedSince, Known::notCheckedSince, Known::notCheckedSince}),
         days({n, n, n, DayState::partial}), "Not checked since 13:40.",
         "3 services · nothing seen affecting Shop in the 3 of the last 4 days checked · not checked since 13:40: "
         "Quillmere hasn't read their status pages since"},
        {"the two with a status page read before",
         knownAs(app, {Known::notCheckedSince, Known::notCheckedSince, Known::noSource}),
         days({off, off, off, off}), "Not checked since 13:40.",
         "3 services · 2 not checked since 13:40: Quillmere hasn't read their status pages since"},
        {"one read before, one never read", knownAs(app, {Known::notCheckedSince, Known::notCheckedYet}),
         days({n, n, n, DayState::partial}), "1 of 3 services not checked since 13:40, 1 not checked yet.",
         "3 services · nothing seen affecting Shop in the 3 of the last 4 days checked · 1 of 3 services not checked "
         "since 13:40, 1 not checked yet"},
    };
    // SCOPED_TRACE adds the case name to any failure, so a wrong string points at its row of the
    // table.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The empty and nullopt arguments leave no incidents or other signals, so the headline
        // rests on the knowledge alone.
        EXPECT_EQ(AppPage::headline(app, {}, {}, std::nullopt, c.known, Calendar::utc()), c.headline);
        EXPECT_EQ(AppPage::subline(app, c.strip, c.known, Calendar::utc()), c.subline);
    }
}

// Each state is checked twice: as the card's dot colour and as its one-line summary. Only
// `checked` may give the normal colour or an incident count.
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
        {Known::notCheckedSince, Theme::Colour::off, "Not checked since 13:40"},
        {Known::notCheckedYet, Theme::Colour::off, "Not checked yet"},
        {Known::couldntBeChecked, Theme::Colour::off, "Couldn't be checked"},
        {Known::noSource, Theme::Colour::off, "No status page of its own"},
    };
    for (const Case& c : cases) {
        // The dot is always asked of the vendor service. Even with noSource it must come out off,
        // never normal.
        EXPECT_EQ(AppPage::health(notes, {}, pageNow, c.known), c.dot);
        // For the noSource case the line is taken from the technology service `queue`, and for
        // every other state from the vendor service `notes`. The expected noSource line is "No
        // status page of its own".
        const UsedService& used = c.known == Known::noSource ? queue : notes;
        AppKnowledge known;
        known.app = app.name;
        known.asOf = pageNow;
        // The knowledge names only the one service on the card, with the history stretchesFor
        // gives its state.
        known.services = {{used.service, c.known, stretchesFor(c.known)}};
        EXPECT_EQ(AppPage::line(used, app, {}, pageCatalogue(), pageNow, known, testing::pageWeek(), Calendar::utc()), c.line);
    }
}

// The page is built from fixture inputs with the model's knowledge removed. A page given no
// knowledge must read the same as one where nothing was read, not as normal.
TEST(UncheckedWords, APageTheModelToldNothingOfReadsAsNothingRead) {
    AppPageInputs inputs = pageInputs(shop());
    inputs.knowledge.reset();
    const AppPageContent content = appPageContent(inputs, std::nullopt);
    EXPECT_EQ(content.headline, "Not checked yet.");
    ASSERT_TRUE(content.inspector);
    EXPECT_FALSE(content.inspector->counted) << "the panel shows no count for a service never read";
    // `rfind(prefix, 0) == 0` holds only when the sentence starts with the prefix, so the service
    // name that follows may vary.
    EXPECT_EQ(content.inspector->sentence.rfind("Not checked yet: Quillmere hasn't reached ", 0), 0U)
        << content.inspector->sentence;
    // Every card in every layer column must be off or any colour but normal, because nothing was
    // read.
    for (const LayerColumn& column : content.layers) {
        for (const ServiceCardContent& card : column.cards) EXPECT_NE(card.health, Theme::Colour::normal);
    }
}

// Judging by the expected sentences, the counts run: checked, not checked yet, couldn't be
// checked, without a status page, then not checked since and when last read. For example, {2, 0,
// 0, 3} gives "2 services", because the three without a page are left out of the count. The
// closing line only follows sentences that call the rest normal. "Until then, it stays quiet." is
// added only when all of them are normal.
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
        {{0, 0, 0, 2, 3, readToday}, true,
         "3 services across 1 app, not checked since 13:40: Quillmere hasn't read their status pages since."},
        {{1, 0, 0, 2, 2, hoursBefore(50)}, true,
         "3 services across 1 app: 2 of 3 services not checked since 26 Oct; the rest are normal now" + close},
    };
    for (const Case& c : cases) {
        // Five services and one app are passed every time. The service count in the sentence comes
        // from the counts, as the "2 services" case shows.
        EXPECT_EQ(quietSentence(5, 1, c.notAllNormal, c.known, pageNow, Calendar::utc()), c.sentence);
    }
    // When all five were read, the knowledge-aware call must give exactly the words of the shorter
    // call that has no counts.
    EXPECT_EQ(quietSentence(5, 1, false, KnownCounts{5, 0, 0, 0}, pageNow, Calendar::utc()), quietSentence(5, 1, false));
}

// Walks one overview through three states: nothing read, partly read, and everything read before a
// restart. In each it checks the strip label, the week fact and the releases fact.
TEST(UncheckedWords, TheQuietOverviewsFactsAndStripSayWhatWasNotRead) {
    WatchedApp app = shop();
    OverviewInputs inputs;
    inputs.apps = {app};
    inputs.overview = Overview{};
    // One app with all three services never read, and no first answer.
    inputs.overview->knowledge = {knownAs(app, {Known::notCheckedYet, Known::notCheckedYet, Known::notCheckedYet},
                                          std::nullopt)};
    inputs.overview->knowledge[0].releaseSources = 2;
    // Eight off days: no day of the week was checked, hence the strip label below.
    inputs.weeks = {days(std::vector<DayState>(8, DayState::off))};
    inputs.servicesWatched = 3;
    inputs.now = pageNow;
    const QuietContent nothing = quietContent(inputs);
    EXPECT_EQ(nothing.stripLabel, "Not every day was checked");
    EXPECT_EQ(nothing.facts[1], (Fact{"This week", "Nothing read yet", "Quillmere hasn't reached your services"}));
    EXPECT_EQ(nothing.facts[2], (Fact{"Releases read", "Nothing yet", "Quillmere hasn't reached the release feeds"}));

    // With one of three services failing and one of three release feeds read, the facts give
    // counts instead of "Nothing yet". The unchecked model name turns the releases note into
    // "Models in your code not checked yet".
    inputs.overview->knowledge = {knownAs(app, {Known::couldntBeChecked})};
    inputs.overview->knowledge[0].releaseSources = 3;
    inputs.overview->knowledge[0].releaseSourcesChecked = 1;
    inputs.overview->knowledge[0].modelsUnchecked = {"gpt-4o"};
    const QuietContent some = quietContent(inputs);
    EXPECT_EQ(some.facts[1], (Fact{"This week", "No vendor incidents seen", "1 of 3 services couldn't be checked"}));
    EXPECT_EQ(some.facts[2], (Fact{"Releases read", "1 of 3 sources", "Models in your code not checked yet"}));

    // Everything read an hour ago, before the program started again: nothing of it is "yet".
    inputs.overview->knowledge = {knownAs(app, {Known::notCheckedSince, Known::notCheckedSince, Known::notCheckedSince})};
    // A reference into the vector, so the edits at 214 and 215 reach the inputs used in the last
    // check. It stays valid because the vector is not resized after this.
    AppKnowledge& before = inputs.overview->knowledge[0];
    before.releaseSources = 3;
    before.releaseSourcesReadBefore = 3;
    before.releasesLastRead = readToday;
    // Three normal days and one partial one, as in the app page case "all read before, none
    // since".
    inputs.weeks = {days({DayState::normal, DayState::normal, DayState::normal, DayState::partial})};
    const QuietContent restarted = quietContent(inputs);
    EXPECT_EQ(restarted.title, "Not checked since 13:40: Quillmere hasn't read your services' status pages since.");
    EXPECT_EQ(restarted.facts[1],
              (Fact{"This week", "No vendor incidents seen",
                    "Not checked since 13:40: Quillmere hasn't read their status pages since"}));
    EXPECT_EQ(restarted.facts[2],
              (Fact{"Releases read", "Not since 13:40", "Quillmere hasn't read the release feeds since"}));
    // Of 3 release sources, 1 is checked and 1 was read before the restart, so 3 − 1 − 1 leaves 1
    // never read. That gives "1 of 3 sources" and "1 not read since 13:40, 1 not read yet".
    before.releaseSourcesChecked = 1;
    before.releaseSourcesReadBefore = 1;
    EXPECT_EQ(quietContent(inputs).facts[2],
              (Fact{"Releases read", "1 of 3 sources", "1 not read since 13:40, 1 not read yet"}));
}

// The same counting words must appear in the app card note, the tray panel title and the sidebar
// footer.
TEST(UncheckedWords, TheCardTrayAndSidebarCountWhatWasNotRead) {
    const WatchedApp app = shop();
    const Calendar utc = Calendar::utc();
    EXPECT_EQ(ScreenReads::cardNote(app, {}, {}, std::nullopt, knownAs(app, {}), utc), "Normal");
    // Knowledge that is missing reads as "Not checked yet", as on the app page.
    EXPECT_EQ(ScreenReads::cardNote(app, {}, {}, std::nullopt, std::nullopt, utc), "Not checked yet");
    EXPECT_EQ(ScreenReads::cardNote(app, {}, {}, std::nullopt,
                                    knownAs(app, {Known::noSource, Known::noSource, Known::noSource}), utc),
              "Quillmere reads no status page for its services");
    // Two failing states, with the third service padded to checked: 2 of 3.
    EXPECT_EQ(ScreenReads::cardNote(app, {}, {}, std::nullopt,
                                    knownAs(app, {Known::couldntBeChecked, Known::couldntBeChecked}), utc),
              "2 of 3 services couldn't be checked");
    EXPECT_EQ(ScreenReads::cardNote(app, {}, {}, std::nullopt,
                                    knownAs(app, {Known::notCheckedSince, Known::notCheckedSince, Known::notCheckedSince}),
                                    utc),
              "Not checked since 13:40");

    // The panel title is worked out from the counts alone, here 0 + 5 + 0 = 5 services with a
    // status page.
    EXPECT_EQ(panelTitle(0, std::nullopt, KnownCounts{0, 5, 0, 0}), "5 of 5 services not checked yet");
    // 2 checked + 1 not checked yet + 2 couldn't be checked = 5. The first state named carries "of
    // 5 services", and the next is only counted after a comma.
    EXPECT_EQ(panelTitle(0, std::nullopt, KnownCounts{2, 1, 2, 0}), "2 of 5 services couldn't be checked, 1 not checked yet")
        << "one word per state";
    // The not-checked-since count needs the time and calendar to write "13:40", so the extra
    // arguments are passed.
    EXPECT_EQ(panelTitle(0, std::nullopt, KnownCounts{0, 0, 0, 0, 5, readToday}, {}, pageNow, utc),
              "5 of 5 services not checked since 13:40");
    EXPECT_EQ(panelTitle(0, std::nullopt, KnownCounts{5, 0, 0, 0}), "All 5 services normal");
    // A panel input with apps and a catalogue but no overview. The title falls back to
    // servicesWatched and calls all 3 not checked yet.
    PanelInput before;
    before.apps = {app};
    before.catalogue = &pageCatalogue();
    before.servicesWatched = 3;
    EXPECT_EQ(panelContent(before, pageNow, Calendar::utc(), QuietHours{false}).title, "3 of 3 services not checked yet")
        << "before the first overview nothing is known";

    // With an empty string as the last argument, the footer's last part is written as "—".
    EXPECT_EQ(sidebarFooter(false, 5, 2, std::string()), "Watching 5 services · 2 unchecked · —");
}

}  // namespace
}  // namespace quillmere
