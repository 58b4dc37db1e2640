/*
 * Tests the words, colours and layout the app page derives from an app, its attention items, its
 * change groups and its judged incidents. Page-fixture helpers supply the sample app shop, a fixed
 * now, a week range and assessed, which turns a Judged description into an IncidentAssessment.
 * Going by the case names, a Judged with no verdict counts as affecting and one without resolved
 * as ongoing. Each test drives either a single AppPage function, such as headline, subline, line,
 * health or busiest, or all of appPageContent. That builds the headline, the layer columns of
 * service cards and the inspector of one service.
 */
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/screens/app_page/app_page_content.hpp"
#include "screens/app_page/page_fixture.hpp"
#include "support/attention_item.hpp"

namespace quillmere {
namespace {

using testing::assessed;
using testing::hoursBefore;
using testing::Judged;
using testing::pageCatalogue;
using testing::pageInputs;
using testing::pageNow;
using testing::shop;
using testing::uses;

// The busiest cases show stripe is the first of shop's services.
const ServiceRef stripe = ServiceRef::vendor("stripe");
const ServiceRef anthropic = ServiceRef::vendor("anthropic");
const ServiceRef vercel = ServiceRef::vendor("vercel");

AttentionItem need(std::string app, std::string title) {
    // Starting from a numbered change fills every other field; only the app and title that the
    // headline reads are set here.
    AttentionItem item = testing::numberedChange(1);
    item.app = std::move(app);
    item.title = std::move(title);
    return item;
}

ChangeGroup group(std::string app, ChangeVerdict verdict) {
    // Every group shares its id, service and title, so only the app and verdict vary, and those
    // are all the change count reads.
    ChangeGroup made;
    made.id = "g";
    made.app = std::move(app);
    made.service = ServiceRef::vendor("stripe");
    made.title = "Stripe";
    made.verdict = std::move(verdict);
    return made;
}

// Makes forYou groups that alternate needs-a-look and breaks-you verdicts, then leaveAlone groups
// that don't touch the app. The headline counts only the first kind, and only for the named app.
std::vector<ChangeGroup> groups(int forYou, int leaveAlone = 0, const std::string& app = "Shop") {
    std::vector<ChangeGroup> made;
    for (int i = 0; i < forYou; ++i)
        made.push_back(group(app, i % 2 == 0 ? ChangeVerdict::needsLook("Read it.")
                                             : ChangeVerdict::breaksYou("q", "sym", {})));
    for (int i = 0; i < leaveAlone; ++i) made.push_back(group(app, ChangeVerdict::doesntTouch("Not used.")));
    return made;
}

TEST(AppPageHeadline, SaysWhatNeedsTheUserOrHowManyChangesToRead) {
    struct Case {
        std::vector<AttentionItem> needs;
        std::vector<ChangeGroup> groups;
        std::string expected;
        std::optional<std::string> reaching = std::nullopt;
    };
    // One need gives its title with the app's prefix removed, even when repeated, and a full stop
    // added. Two or more needs give a count, and needs of another app are ignored. Counts of one
    // and five are spelled out and 11 uses digits. Reaching text replaces Normal, but a need still
    // outranks it.
    const Case cases[] = {
        {{}, {}, "Normal."},
        {{need("Shop", "Shop: Stripe is affecting it")}, groups(3), "Stripe is affecting it."},
        // Titles begin with a name, which keeps its letters.
        {{need("Shop", "Shop: stripe is affecting it")}, groups(3), "stripe is affecting it."},
        {{need("Shop", "Shop: gpt-4o retires on 1 Mar 2027")}, {}, "gpt-4o retires on 1 Mar 2027."},
        {{need("Shop", "Shop: Shop: twice over")}, {}, "twice over."},
        {{need("Shop", "Shop: ")}, {}, "."},
        {{need("Shop", "Shop: a"), need("Shop", "Shop: b")}, {}, "2 things need you."},
        {{need("Other", "Other: not ours")}, {}, "Normal."},
        {{}, groups(1), "Normal. One change to read."},
        {{}, groups(5), "Normal. Five changes to read."},
        {{}, groups(11), "Normal. 11 changes to read."},
        {{}, groups(3, 4), "Normal. Three changes to read."},
        {{}, groups(0, 2), "Normal."},
        {{}, groups(2, 0, "Other"), "Normal."},
        // An incident reaching the app that can wait is not needs, yet the app is not called normal.
        {{}, {}, "Shop might be affected by GitHub.", "Shop might be affected by GitHub"},
        {{}, groups(1), "GitHub is affecting it. One change to read.", "GitHub is affecting it"},
        {{}, groups(3), "2 incidents might be affecting Shop. Three changes to read.",
         "2 incidents might be affecting Shop"},
        {{need("Shop", "Shop: A")}, {}, "A.", "Shop might be affected by GitHub"},
        {{}, {}, "shop.example.com might be affected by GitHub.", "shop.example.com might be affected by GitHub"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(AppPage::headline(shop(), c.needs, c.groups, c.reaching), c.expected);
    }
}

// Marks the first affected days needsYou and the next mightHave, leaving the rest at default. The
// caller must keep affected plus mightHave within days.
std::vector<StripDay> strip(int affected, int mightHave, int days) {
    std::vector<StripDay> made(static_cast<std::size_t>(days));
    for (int i = 0; i < affected; ++i) made[static_cast<std::size_t>(i)].state = DayState::needsYou;
    for (int i = 0; i < mightHave; ++i) made[static_cast<std::size_t>(affected + i)].state = DayState::mightHave;
    return made;
}

TEST(AppPageSubline, CountsServicesAndTheStripsTouchedDays) {
    WatchedApp single = shop();
    // With one service the count still reads "1 services": it is a bare number with the word
    // unchanged.
    single.stack.services.resize(1);
    struct Case {
        WatchedApp app;
        std::vector<StripDay> days;
        std::string expected;
    };
    // The middle of the sentence depends on which counts are non-zero: both counts, affected only,
    // might-have only, or neither.
    const Case cases[] = {
        {shop(), strip(2, 1, 8), "3 services · affected on 2 and might have been on 1 more, of the last 8 days"},
        {shop(), strip(1, 0, 30), "3 services · affected on 1 of the last 30 days"},
        {shop(), strip(0, 3, 90), "3 services · might have been touched on 3 of the last 90 days"},
        {shop(), strip(0, 0, 8), "3 services · nothing affected Shop in the last 8 days"},
        {single, strip(0, 0, 8), "1 services · nothing affected Shop in the last 8 days"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(AppPage::subline(c.app, c.days), c.expected);
    }
}

TEST(AppPageIncidents, ListsWhatAffectedTheAppAndWhatMightBeTouchingItNow) {
    const Date resolved = hoursBefore(1);
    const IncidentVerdict might = IncidentVerdict::mightHave("It uses the API.");
    struct Case {
        const char* what;
        Judged judged;
        bool listed;
    };
    // An affecting incident is listed whether open or resolved and a might-have one only while
    // open. Maintenance and not-you incidents are never listed. Unknown components or being not
    // counted change none of this.
    const Case cases[] = {
        {"resolved affecting", {.id = "a", .vendor = "stripe", .resolved = resolved}, true},
        {"ongoing affecting", {.id = "b", .vendor = "stripe"}, true},
        {"resolved might have", {.id = "c", .vendor = "stripe", .verdict = might, .resolved = resolved}, false},
        {"ongoing might have", {.id = "d", .vendor = "stripe", .verdict = might}, true},
        // Still open, its verdict is out: it may be touching the app, as history and the inspector count it.
        {"ongoing might have, no components",
         {.id = "e", .vendor = "stripe", .verdict = might, .componentsKnown = false},
         true},
        {"affecting, no components", {.id = "h", .vendor = "stripe", .componentsKnown = false}, true},
        // Not counted, yet listed as its counted kin is: an affecting one always.
        {"resolved affecting, only code hosting",
         {.id = "i", .vendor = "stripe", .resolved = resolved, .customerFacing = false},
         true},
        {"resolved might have, no components",
         {.id = "j", .vendor = "stripe", .verdict = might, .resolved = resolved, .componentsKnown = false},
         false},
        {"affecting maintenance", {.id = "f", .vendor = "stripe", .maintenance = true}, false},
        {"ongoing not you", {.id = "g", .vendor = "stripe", .verdict = IncidentVerdict::notYou("No.")}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case passes a single assessment, so the list holds either 0 or 1.
        EXPECT_EQ(AppPage::listedIncidents({assessed(c.judged)}, pageNow).size(), c.listed ? 1U : 0U);
    }
}

TEST(AppPageIncidents, RowsReadTheVerdictWithTheVendorsNameOrItsIdAndAreMarkedAsDecided) {
    IncidentAssessment known = assessed({.id = "stripe:1", .vendor = "stripe"});
    known.incident.title = "API errors";
    IncidentAssessment unknown = assessed({.id = "acme:1", .vendor = "acme"});
    unknown.incident.title = "Down";
    IncidentAssessment builds = assessed({.id = "stripe:2", .vendor = "stripe", .customerFacing = false});
    builds.incident.title = "Slow builds";
    IncidentAssessment unnamed = assessed({.id = "stripe:3",
                                           .vendor = "stripe",
                                           .verdict = IncidentVerdict::mightHave("It uses the API."),
                                           .componentsKnown = false});
    unnamed.incident.title = "Degraded";
    AppPageInputs inputs = pageInputs(shop(), {known, unknown, builds, unnamed});
    // With no pick the rows keep the order of the inputs.
    const AppPageContent content = appPageContent(inputs, std::nullopt);
    ASSERT_EQ(content.incidents.size(), 4U);
    // A catalogue vendor shows by its display name, an unknown vendor by its id.
    EXPECT_EQ(content.incidents[0].text, "Stripe · API errors · affecting you, Checkout uses it.");
    EXPECT_EQ(content.incidents[0].id, "stripe:1");
    EXPECT_EQ(content.incidents[0].mark, Theme::Colour::needsYou);
    EXPECT_EQ(content.incidents[1].text, "acme · Down · affecting you, Checkout uses it.");
    // Not counted: its word, why, and the mark of its own, however it was judged.
    EXPECT_EQ(content.incidents[2].text,
              "Stripe · Slow builds · affecting you, Checkout uses it. · not counted: only code hosting");
    EXPECT_EQ(content.incidents[2].mark, Theme::Colour::notCounted);
    // Not counted for an unnamed part: the reason follows the might-have text and the row takes
    // the notCounted mark.
    EXPECT_EQ(content.incidents[3].text,
              "Stripe · Degraded · might have, it uses the API. · not counted: didn't say which part");
    EXPECT_EQ(content.incidents[3].mark, Theme::Colour::notCounted);
}

TEST(AppPageBusiest, PicksTheFirstServiceWithTheMostIncidentsOfTheWeek) {
    // Makes an incident lasting one hour that ended endedHoursAgo before now, touching the given
    // services.
    const auto touching = [](std::string id, std::vector<ServiceRef> touched, double endedHoursAgo = 1) {
        return assessed({.id = std::move(id), .vendor = "x", .started = hoursBefore(endedHoursAgo + 1),
                         .resolved = hoursBefore(endedHoursAgo), .touched = std::move(touched)});
    };
    struct Case {
        const char* what;
        std::vector<IncidentAssessment> incidents;
        ServiceRef expected;
    };
    const Case cases[] = {
        {"no incidents: the first service", {}, stripe},
        {"a tie keeps the first", {touching("1", {anthropic}), touching("2", {vercel})}, anthropic},
        {"strictly more wins", {touching("1", {anthropic}), touching("2", {vercel}), touching("3", {vercel})}, vercel},
        // The week's eight days began at midnight on 21 October, 183 hours before 15:00 on 28 October.
        {"ended a second before the week began", {touching("1", {vercel}, 183 + 1.0 / 3600)}, stripe},
        {"ended as the week began", {touching("1", {vercel}, 183)}, vercel},
    };
    // An incident counts for the week if it ends at or after the week's start: ending 183 hours
    // ago counts, ending one second earlier does not.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(AppPage::busiest(shop(), c.incidents, testing::pageWeek(), pageNow), c.expected);
    }
    WatchedApp empty = shop();
    empty.stack.services.clear();
    // An app with no services has nothing to pick, so busiest gives nullopt even with an incident.
    EXPECT_EQ(AppPage::busiest(empty, {touching("1", {stripe})}, testing::pageWeek(), pageNow), std::nullopt);
}

TEST(AppPageHealth, ColoursAServiceByTheActiveIncidentsTouchingIt) {
    const UsedService used = uses(stripe);
    struct Case {
        const char* what;
        std::vector<Judged> judged;
        Theme::Colour expected;
    };
    // Resolved incidents and those on other services leave the service normal. A lone not-you
    // incident gives empty and a lone uncounted one gives notCounted. Among several, the strongest
    // counted verdict wins: affecting over might-have over not counted.
    const Case cases[] = {
        {"nothing", {}, Theme::Colour::normal},
        {"an active affecting one", {{.id = "1", .touched = {stripe}}}, Theme::Colour::needsYou},
        // A live incident is never drawn normal; each is marked as its decision is, wherever it is drawn.
        {"an active not-you one", {{.id = "1", .verdict = IncidentVerdict::notYou("No."), .touched = {stripe}}},
         Theme::Colour::empty},
        {"an active one only on code hosting", {{.id = "1", .touched = {stripe}, .customerFacing = false}},
         Theme::Colour::notCounted},
        {"an active one not counted and one that counts",
         {{.id = "1", .touched = {stripe}, .customerFacing = false},
          {.id = "2", .verdict = IncidentVerdict::mightHave("Maybe."), .touched = {stripe}}},
         Theme::Colour::mightHave},
        {"an active might-have one and an affecting one",
         {{.id = "1", .verdict = IncidentVerdict::mightHave("Maybe."), .touched = {stripe}},
          {.id = "2", .touched = {stripe}}},
         Theme::Colour::needsYou},
        {"a resolved affecting one", {{.id = "1", .resolved = hoursBefore(1), .touched = {stripe}}},
         Theme::Colour::normal},
        {"an active one touching another service", {{.id = "1", .touched = {vercel}}}, Theme::Colour::normal},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<IncidentAssessment> incidents;
        // Each Judged becomes a full assessment before health sees it.
        for (const Judged& judged : c.judged) incidents.push_back(assessed(judged));
        EXPECT_EQ(AppPage::health(used, incidents, pageNow), c.expected);
    }
}

TEST(AppPageLine, WritesTheFeatureTheModelAndSDKTheDomainOrTheRecentIncidents) {
    WatchedApp app = shop();
    app.stack.models = {"gpt-4o", "claude-sonnet-5-5"};
    const PackageUse resolved{"npm", "stripe", "^22.6.2", "22.6.2", "package.json"};
    const PackageUse declared{"npm", "stripe", "^22.6.2", std::nullopt, "package.json"};
    const PackageUse bare{"npm", "stripe", std::nullopt, std::nullopt, "package.json"};
    const PackageUse otherEcosystem{"pypi", "stripe", "7.0.0", std::nullopt, "requirements.txt"};
    const auto lineWith = [&app](const UsedService& used, std::vector<PackageUse> packages,
                                 std::vector<IncidentAssessment> incidents = {}) {
        WatchedApp shown = app;
        shown.stack.packages = std::move(packages);
        return AppPage::line(used, shown, incidents, pageCatalogue(), pageNow, testing::everythingChecked(shown),
                             testing::pageWeek(), Calendar::utc());
    };
    const IncidentAssessment touched = assessed({.id = "1", .vendor = "vercel", .touched = {vercel}});
    const IncidentAssessment notOurs =
        assessed({.id = "2", .vendor = "vercel", .verdict = IncidentVerdict::notYou("No."), .touched = {vercel}});
    const IncidentAssessment unnamed =
        assessed({.id = "3", .vendor = "vercel", .verdict = IncidentVerdict::mightHave("Vercel didn't say which part."),
                  .touched = {vercel}, .componentsKnown = false});
    IncidentAssessment unnamedAsRead = unnamed;
    // The same incident read until an hour ago must give the same line as when readUntil is unset.
    unnamedAsRead.readUntil = hoursBefore(1);
    // Judged affecting by the app's own failed check, though the vendor named no component.
    const IncidentAssessment failedCheck =
        assessed({.id = "5", .vendor = "vercel", .touched = {vercel}, .componentsKnown = false});
    const IncidentAssessment old =
        assessed({.id = "4", .vendor = "vercel", .started = hoursBefore(200), .resolved = hoursBefore(190)});
    // Counted against the app through another product of the card's vendor.
    const IncidentAssessment onCheckout =
        assessed({.id = "6", .vendor = "stripe", .touched = {ServiceRef::product("stripe", "checkout")}});
    struct Case {
        const char* what;
        std::string line;
        std::string expected;
    };
    // A feature name comes first, then the model for a model vendor. Next comes the SDK version
    // from a package of the matching ecosystem: the resolved version, else the declared range
    // without its caret, else a question mark. Then comes From the domain, else the week's
    // incident summary. Technologies and vendors the catalogue lacks show no status page unless a
    // feature is set.
    const Case cases[] = {
        {"the feature", lineWith(uses(stripe, "checkout"), {resolved}), "Checkout"},
        {"the model", lineWith(uses(anthropic), {}), "claude-sonnet-5-5"},
        {"the resolved SDK version", lineWith(uses(stripe), {resolved}), "SDK 22.6.2"},
        {"the declared range stripped", lineWith(uses(stripe), {declared}), "SDK 22.6.2"},
        {"no version", lineWith(uses(stripe), {bare}), "SDK ?"},
        {"an SDK of another ecosystem", lineWith(uses(stripe), {otherEcosystem}), "No incidents in 8 days"},
        {"from the domain", lineWith(uses(vercel, std::nullopt, Reliance::degrades, true), {}), "From the domain"},
        {"a product", lineWith(uses(ServiceRef::product("stripe", "checkout")), {resolved}), "SDK 22.6.2"},
        {"two recent, one touched",
         lineWith(uses(vercel), {}, {touched, notOurs, old}), "2 incidents in 8 days · 1 touched Shop"},
        {"one recent, not you", lineWith(uses(vercel), {}, {notOurs}), "1 incident in 8 days · not you"},
        {"one recent that might have, without components, still open", lineWith(uses(vercel), {}, {unnamed}),
         "1 incident in 8 days · might have, not counted: didn't say which part"},
        {"the same, open when its vendor was last read", lineWith(uses(vercel), {}, {unnamedAsRead}),
         "1 incident in 8 days · might have, not counted: didn't say which part"},
        {"one recent affecting without components", lineWith(uses(vercel), {}, {failedCheck}),
         "1 incident in 8 days · 1 touched Shop"},
        {"one recent that counts, on another product of the vendor", lineWith(uses(stripe), {}, {onCheckout}),
         "1 incident in 8 days · on Checkout"},
        {"a technology", lineWith(uses(ServiceRef::technology("queue")), {}, {touched}), "No status page of its own"},
        {"a technology's feature", lineWith(uses(ServiceRef::technology("queue"), "jobs"), {}), "Jobs"},
        {"a vendor the catalogue lacks", lineWith(uses(ServiceRef::vendor("acme")), {resolved}),
         "No status page of its own"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.line, c.expected);
    }
    WatchedApp both = app;
    both.stack.packages = {resolved};
    Catalogue withSDK = pageCatalogue();
    // The vendor at index 1 of the page catalogue gains an npm SDK named stripe. The model card
    // then adds that package's version after the model.
    withSDK.vendors[1].sdks = std::vector<SDK>{{"npm", "stripe", "x/y"}};
    EXPECT_EQ(AppPage::line(uses(anthropic), both, {}, withSDK, pageNow, testing::everythingChecked(both),
                            testing::pageWeek(), Calendar::utc()),
              "claude-sonnet-5-5 · SDK 22.6.2");
}

// A card that shows what the service does says in words, as the cards beside it do, what isn't known of the
// service: its grey dot alone does not say it.
TEST(AppPageLine, ACardThatShowsWhatTheServiceDoesSaysWhatIsNotKnownOfIt) {
    WatchedApp app = shop();
    app.stack.services.push_back(uses(ServiceRef::technology("queue"), "jobs"));
    const Date earlier = hoursBefore(2);
    struct Case {
        const char* what;
        ServiceKnown known;
        std::string line;
    };
    // Each knowledge state adds its own suffix after the feature: none when checked, the last read
    // time when not checked since, and a phrase each when failing or never read.
    const Case cases[] = {
        {"checked", {stripe, Known::checked, {{Date{}, pageNow}}}, "Checkout"},
        {"read before, not since", {stripe, Known::notCheckedSince, {{Date{}, earlier}}},
         "Checkout · not checked since 13:00"},
        {"failing", {stripe, Known::couldntBeChecked, {{Date{}, earlier}}}, "Checkout · couldn't be checked"},
        {"never read", {stripe, Known::notCheckedYet}, "Checkout · not checked yet"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AppKnowledge known = testing::everythingChecked(app);
        // Only the first service's knowledge is replaced; the rest stay checked.
        known.services.front() = c.known;
        EXPECT_EQ(AppPage::line(app.stack.services.front(), app, {}, pageCatalogue(), pageNow, known,
                                testing::pageWeek(), Calendar::utc()),
                  c.line);
    }
    // The queue technology added last shows its feature and says in words that it has no status
    // page.
    EXPECT_EQ(AppPage::line(app.stack.services.back(), app, {}, pageCatalogue(), pageNow,
                            testing::everythingChecked(app), testing::pageWeek(), Calendar::utc()),
              "Jobs · no status page of its own");
}

TEST(AppPageMap, FillsTheGridWithTheLayersThatHaveServicesInTheirOrder) {
    WatchedApp app = shop();
    app.stack.services = {uses(ServiceRef::vendor("notes")), uses(vercel), uses(ServiceRef::technology("queue"))};
    // Layers without services are dropped, and the rest keep a fixed order that doesn't follow the
    // service list. Within a layer, cards keep the app's service order, and the notes vendor lands
    // in the second layer.
    const AppPageContent content = appPageContent(pageInputs(app), std::nullopt);
    ASSERT_EQ(content.layers.size(), 2U);
    EXPECT_EQ(content.layers[0].title, "Runs on and stores in");
    ASSERT_EQ(content.layers[0].cards.size(), 2U);
    EXPECT_EQ(content.layers[0].cards[0].service, vercel);
    EXPECT_EQ(content.layers[0].cards[1].service, ServiceRef::technology("queue"));
    EXPECT_EQ(content.layers[1].title, "Built with");
}

TEST(AppPageCards, NameAProductByItsOwnNameAndSpeakNameAndLine) {
    // A product or vendor takes its catalogue name; when the catalogue lacks it, the name falls
    // back to vendor id and product id joined by a slash.
    EXPECT_EQ(AppPage::shortName(ServiceRef::product("stripe", "checkout"), pageCatalogue()), "Checkout");
    EXPECT_EQ(AppPage::shortName(stripe, pageCatalogue()), "Stripe");
    EXPECT_EQ(AppPage::shortName(ServiceRef::product("acme", "thing"), pageCatalogue()), "acme/thing");
    const ServiceCardContent card{ServiceRef::product("stripe", "checkout"), "Checkout", Theme::Colour::normal,
                                  "No incidents in 8 days", false};
    // The spoken name joins the card's name and line with a comma.
    EXPECT_EQ(AppPage::cardSpokenName(card), "Checkout, No incidents in 8 days");
}

TEST(AppPageStrip, SizesTheCellsByTheRangeAndDimsOnlyUnderTheOfflineBanner) {
    struct Case {
        int range;
        StripGeometry expected;
    };
    // Each of the 8, 30 and 90 day ranges maps to a fixed geometry.
    for (const Case& c : {Case{8, {28, 18, 3, 3}}, Case{30, {28, 4, 3, 3}}, Case{90, {28, 4, 1, 3}}}) {
        SCOPED_TRACE(c.range);
        EXPECT_EQ(AppPage::pageStrip(c.range), c.expected);
    }
    struct Dim {
        std::optional<Banner> banner;
        bool dimmed;
    };
    // Only the offline banner dims the strip; wake and info banners and no banner leave it plain.
    for (const Dim& d : {Dim{std::nullopt, false}, Dim{Banner{Banner::Kind::offline, "No connection."}, true},
                         Dim{Banner{Banner::Kind::wake, "Slept."}, false}, Dim{Banner{Banner::Kind::info, "i"}, false}}) {
        AppPageInputs inputs = pageInputs(shop());
        inputs.banner = d.banner;
        EXPECT_EQ(appPageContent(inputs, std::nullopt).stripDimmed, d.dimmed);
    }
}

// One incident, one set of words: the headline, the service's card and its inspector agree on whether it
// reached the app, whatever level of attention it has.
TEST(AppPageWords, TheHeadlineTheCardAndTheInspectorSayTheSameOfOneIncident) {
    const IncidentVerdict might = IncidentVerdict::mightHave("Shop uses Vercel's builds.");
    struct Case {
        const char* what;
        Judged judged;
        std::string headline;
        std::string sentence;
        std::string line;
    };
    // For each case the headline, the inspector sentence and the card line must agree on whether
    // the incident reached the app. Once resolved, the headline goes back to Normal while the
    // inspector still says what happened. An uncounted incident carries its reason in all three.
    const Case cases[] = {
        {"might have, components named, still running",
         {.id = "1", .vendor = "vercel", .verdict = might, .touched = {vercel}},
         "Shop might be affected by Vercel.", "Shop might be affected by Vercel.",
         "1 incident in 8 days · 1 touched Shop"},
        {"affecting by the app's own check, no component named",
         {.id = "1", .vendor = "vercel", .touched = {vercel}, .componentsKnown = false},
         "Vercel is affecting it.", "Affecting Shop now.", "1 incident in 8 days · 1 touched Shop"},
        {"might have, components named, resolved",
         {.id = "1", .vendor = "vercel", .verdict = might, .resolved = hoursBefore(1), .touched = {vercel}},
         "Normal.", "Normal now. It may have touched Shop on 28 Oct.", "1 incident in 8 days · 1 touched Shop"},
        // Not counted: the same word and why while it runs and once it is over.
        {"might have, the vendor didn't say which part, still running",
         {.id = "1", .vendor = "vercel", .verdict = might, .touched = {vercel}, .componentsKnown = false},
         "Shop might be affected by Vercel (not counted: didn't say which part).",
         "Shop might be affected by Vercel (not counted: didn't say which part).",
         "1 incident in 8 days · might have, not counted: didn't say which part"},
        {"might have, the vendor didn't say which part, resolved",
         {.id = "1", .vendor = "vercel", .verdict = might, .resolved = hoursBefore(1), .touched = {vercel},
          .componentsKnown = false},
         "Normal.", "Normal now. It may have touched Shop on 28 Oct, not counted: didn't say which part.",
         "1 incident in 8 days · might have, not counted: didn't say which part"},
        {"affecting by the app's own check, only code hosting, still running",
         {.id = "1", .vendor = "vercel", .touched = {vercel}, .customerFacing = false},
         "Vercel is affecting it (not counted: only code hosting).",
         "Vercel is affecting it (not counted: only code hosting).",
         "1 incident in 8 days · affecting you, not counted: only code hosting"},
        {"the same, resolved",
         {.id = "1", .vendor = "vercel", .resolved = hoursBefore(1), .touched = {vercel}, .customerFacing = false},
         "Normal.", "Normal now. It affected Shop on 28 Oct, not counted: only code hosting.",
         "1 incident in 8 days · affecting you, not counted: only code hosting"},
        {"not you", {.id = "1", .vendor = "vercel", .verdict = IncidentVerdict::notYou("Only Edge Config.")},
         "Normal.", "Normal for Shop.", "1 incident in 8 days · not you"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Picking vercel makes the inspector describe it. The card checked is the first card of
        // the first layer, whose line must carry this incident's summary.
        const AppPageContent content = appPageContent(pageInputs(shop(), {assessed(c.judged)}), vercel);
        EXPECT_EQ(content.headline, c.headline);
        ASSERT_TRUE(content.inspector);
        EXPECT_EQ(content.inspector->sentence, c.sentence);
        EXPECT_EQ(content.layers.at(0).cards.at(0).line, c.line);
    }
}

TEST(AppPageWords, AnAppsNameKeepsItsLettersAtTheStartOfTheHeadlineAndTheInspector) {
    WatchedApp app = shop();
    app.name = "nextjs-subscription-payments";
    const IncidentVerdict might = IncidentVerdict::mightHave("It uses Vercel's builds.");
    const AppPageContent content = appPageContent(
        pageInputs(app, {assessed({.id = "1", .vendor = "vercel", .verdict = might, .touched = {vercel}}, app.name)}),
        vercel);
    EXPECT_EQ(content.headline, "nextjs-subscription-payments might be affected by Vercel.");
    ASSERT_TRUE(content.inspector);
    EXPECT_EQ(content.inspector->sentence, "nextjs-subscription-payments might be affected by Vercel.");
}

TEST(AppPageInspected, FollowsThePickedServiceElseTheBusiestAndNothingOnceThePickIsGone) {
    const std::vector<IncidentAssessment> onVercel{assessed({.id = "1", .vendor = "vercel", .touched = {vercel}})};
    // Collects every card flagged inspected across all layers, so the checks can see which card,
    // or none, is highlighted.
    const auto highlighted = [](const AppPageContent& content) {
        std::vector<ServiceRef> found;
        for (const LayerColumn& column : content.layers)
            for (const ServiceCardContent& card : column.cards)
                if (card.inspected) found.push_back(card.service);
        return found;
    };
    // With no pick, the busiest service is inspected.
    const AppPageContent busiest = appPageContent(pageInputs(shop(), onVercel), std::nullopt);
    EXPECT_EQ(busiest.inspected, vercel);
    EXPECT_EQ(highlighted(busiest), std::vector<ServiceRef>{vercel});
    ASSERT_TRUE(busiest.inspector);
    EXPECT_EQ(busiest.inspector->heading, "Vercel");

    // A pick overrides the busiest.
    const AppPageContent picked = appPageContent(pageInputs(shop(), onVercel), anthropic);
    EXPECT_EQ(highlighted(picked), std::vector<ServiceRef>{anthropic});
    EXPECT_EQ(picked.inspector->heading, "Anthropic");

    // A pick the app lacks highlights nothing and shows no inspector; it never falls back to the
    // busiest.
    const AppPageContent gone = appPageContent(pageInputs(shop(), onVercel), ServiceRef::vendor("openai"));
    EXPECT_TRUE(highlighted(gone).empty());
    EXPECT_EQ(gone.inspector, std::nullopt);

    WatchedApp empty = shop();
    empty.stack.services.clear();
    // An app without services gives no layers and nothing to inspect.
    const AppPageContent none = appPageContent(pageInputs(empty), std::nullopt);
    EXPECT_TRUE(none.layers.empty());
    EXPECT_EQ(none.inspected, std::nullopt);
    EXPECT_EQ(none.inspector, std::nullopt);
}

}  // namespace
}  // namespace quillmere
