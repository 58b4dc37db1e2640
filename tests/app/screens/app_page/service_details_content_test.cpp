/*
 * Tests what the app page's inspector says about one service of the fixture's app "Shop", using
 * the fixture's four-vendor catalogue and fixed now. The `inspect` helper turns `Judged` records
 * into assessments, marks every catalogued vendor service as read, and calls `inspectorContent`
 * for the whole card. The other tests call the `Inspection` pieces directly, so each rule can fail
 * on its own: the sentence, count words, evidence lines, reliance ending, no-feed note and status
 * link. The sentence is built in the same order the card uses: `recentIncidents`, then
 * `touchingIncidents`, then `sentence`.
 */
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/screens/app_page/service_details_content.hpp"
#include "screens/app_page/page_fixture.hpp"

namespace quillmere {
namespace {

using testing::assessed;
using testing::hoursBefore;
using testing::Judged;
using testing::pageCatalogue;
using testing::pageNow;
using testing::shop;
using testing::uses;

const ServiceRef stripe = ServiceRef::vendor("stripe");
const Calendar utc = Calendar::utc();

// Every `Judged` is assessed for the default app "Shop". Knowledge comes from `everythingChecked`,
// so only unknown or technology services lack a source. A missing result is thrown as an
// exception, which gtest reports as a failure instead of letting the test dereference an empty
// optional.
InspectorContent inspect(const WatchedApp& app, const ServiceRef& service, const std::vector<Judged>& judged,
                         const Catalogue& catalogue = pageCatalogue()) {
    std::vector<IncidentAssessment> incidents;
    for (const Judged& one : judged) incidents.push_back(assessed(one));
    const AppKnowledge known = testing::everythingChecked(app);
    // `known` is a local passed by address. It only has to outlive this call, because the content
    // comes back by value.
    const auto content = inspectorContent(app, service, incidents, catalogue, pageNow, utc, &known);
    if (!content) throw std::logic_error("no content");
    return *content;
}

TEST(InspectorSentence, ComesFromTheTouchingIncidentsAlone) {
    const IncidentVerdict might = IncidentVerdict::mightHave("Maybe.");
    // The two dates straddle New Year, 23:00 on 31 Dec 2025 and 01:00 on 1 Jan 2026, so the last
    // case's day label must carry its year.
    const Date lastYear = *civilDate(2025, 12, 31, 23, 0);
    const Date newYear = *civilDate(2026, 1, 1, 1, 0);
    struct Case {
        const char* what;
        std::vector<Judged> judged;
        Date now = pageNow;
        std::string expected;
    };
    const std::vector<ServiceRef> onStripe{stripe};
    // Worked days from now, 15:00 on 28 Oct. In "latest start decides", incident 2 started 30
    // hours before, at 09:00 on 27 Oct, and is a might-have, hence "may have touched Shop on 27
    // Oct". Its 40-hour-old affecting rival loses. With equal 30-hour starts, the first listed
    // (affecting) wins. The code-hosting one starts at the default 2 hours before, 13:00, hence
    // "28 Oct".
    const Case cases[] = {
        {"none", {}, pageNow, "Normal for Shop."},
        {"only not-you", {{.id = "1", .vendor = "stripe", .verdict = IncidentVerdict::notYou("No.")}}, pageNow,
         "Normal for Shop."},
        // Not counted, each with why, while it runs and once over.
        {"planned maintenance running",
         {{.id = "3", .vendor = "stripe", .verdict = might, .touched = onStripe, .maintenance = true}},
         pageNow,
         "Might be affecting Shop, not counted: planned maintenance."},
        {"an unnamed might-have still open: its verdict is out",
         {{.id = "2", .vendor = "stripe", .verdict = might, .touched = onStripe, .componentsKnown = false}},
         pageNow,
         "Might be affecting Shop, not counted: didn't say which part."},
        {"one only on code hosting, over",
         {{.id = "2", .vendor = "stripe", .resolved = hoursBefore(1), .touched = onStripe, .customerFacing = false}},
         pageNow,
         "Normal now. It affected Shop on 28 Oct, not counted: only code hosting."},
        {"an active affecting one", {{.id = "1", .vendor = "stripe", .touched = onStripe}}, pageNow,
         "Affecting Shop now."},
        {"an active affecting one without components, judged by the app's own check",
         {{.id = "1", .vendor = "stripe", .touched = onStripe, .componentsKnown = false}},
         pageNow,
         "Affecting Shop now."},
        {"an active might-have one", {{.id = "1", .vendor = "stripe", .verdict = might, .touched = onStripe}}, pageNow,
         "Might be affecting Shop."},
        {"one that touched only another of the vendor's services",
         {{.id = "1", .vendor = "stripe", .verdict = might, .touched = {ServiceRef::product("stripe", "checkout")}}},
         pageNow,
         "Normal for Shop."},
        {"resolved: the latest start decides",
         {{.id = "1", .vendor = "stripe", .started = hoursBefore(40), .resolved = hoursBefore(39), .touched = onStripe},
          {.id = "2",
           .vendor = "stripe",
           .verdict = might,
           .started = hoursBefore(30),
           .resolved = hoursBefore(29),
           .touched = onStripe}},
         pageNow,
         "Normal now. It may have touched Shop on 27 Oct."},
        {"resolved: of equal starts the first",
         {{.id = "1", .vendor = "stripe", .started = hoursBefore(30), .resolved = hoursBefore(29), .touched = onStripe},
          {.id = "2",
           .vendor = "stripe",
           .verdict = might,
           .started = hoursBefore(30),
           .resolved = hoursBefore(29),
           .touched = onStripe}},
         pageNow,
         "Normal now. It affected Shop on 27 Oct."},
        {"started in another year",
         {{.id = "1",
           .vendor = "stripe",
           .started = lastYear,
           .resolved = movedBy(lastYear, std::chrono::hours(1)),
           .touched = onStripe}},
         newYear,
         "Normal now. It affected Shop on 31 Dec 2025."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<IncidentAssessment> incidents;
        for (const Judged& judged : c.judged) incidents.push_back(assessed(judged));
        // The week is rebuilt from each case's own now. The New Year case therefore looks back
        // from 1 Jan 2026 and still holds the incident of two hours earlier.
        const DayWindow week = lastDays(weekDays, c.now, utc);
        const auto touching =
            Inspection::touchingIncidents(Inspection::recentIncidents(stripe, incidents, week, c.now), stripe, c.now,
                                          false);
        // "Normal now." is passed in as the opening used once the incidents spoken of are over.
        // "Normal for Shop." is what comes back when nothing touches the service.
        EXPECT_EQ(Inspection::sentence(touching, "Shop", c.now, utc, "Normal now."), c.expected);
    }
}

TEST(InspectorFigures, CountTheVendorsRecentIncidentsAndThoseThatTouchedTheApp) {
    const InspectorContent content =
        inspect(shop(), stripe,
                {{.id = "1", .vendor = "stripe", .resolved = hoursBefore(1), .touched = {stripe}},
                 {.id = "2", .vendor = "stripe", .verdict = IncidentVerdict::notYou("only the dashboard is down")},
                 {.id = "3", .vendor = "stripe", .verdict = IncidentVerdict::notYou("Second reason")},
                 {.id = "4",
                  .vendor = "stripe",
                  .verdict = IncidentVerdict::mightHave("Stripe didn't say which part."),
                  .touched = {stripe},
                  .componentsKnown = false},
                 {.id = "5", .vendor = "stripe", .touched = {stripe}, .maintenance = true},
                 {.id = "6", .vendor = "stripe", .started = hoursBefore(200), .resolved = hoursBefore(190)},
                 {.id = "7", .vendor = "vercel"}});
    // Incidents 1 to 5 are Stripe's and inside the week. Incident 6 started 200 hours (over eight
    // days) before now, so it falls before the seven-day window. Incident 7 is Vercel's.
    EXPECT_EQ(content.recent, 5);
    // The first alone: the fourth, still open, names no component, and the fifth is planned maintenance, so neither
    // counts, while either runs as once it is over.
    EXPECT_EQ(content.touching, 1);
    // Only the first "not you" reason appears, capitalised and ended with a full stop. "Second
    // reason" is dropped. The maintenance note follows it.
    EXPECT_EQ(content.reason, "Only the dashboard is down. Not counted: planned maintenance.");
    EXPECT_EQ(content.heading, "Stripe");
    // One counted incident with no "not you" verdict and nothing left uncounted gives no reason
    // line at all.
    EXPECT_EQ(inspect(shop(), stripe, {{.id = "1", .vendor = "stripe"}}).reason, std::nullopt);
}

TEST(InspectorFigures, AnIncidentThatTouchedNothingSaysWhyItIsNotCounted) {
    const Judged namedNothing{.id = "1",
                              .vendor = "stripe",
                              .verdict = IncidentVerdict::mightHave("Stripe didn't say which part."),
                              .resolved = hoursBefore(1),
                              .touched = {stripe},
                              .componentsKnown = false};
    const Judged maintenance{
        .id = "2", .vendor = "stripe", .resolved = hoursBefore(1), .touched = {stripe}, .maintenance = true};
    // Started at the default 2 hours before and resolved 1 hour before, so all three land on 28
    // Oct.
    const Judged counted{.id = "3", .vendor = "stripe", .resolved = hoursBefore(1), .touched = {stripe}};
    // One on another product of the vendor: the sentence, about the service, says nothing of it.
    const Judged elsewhere{.id = "5",
                           .vendor = "stripe",
                           .verdict = IncidentVerdict::mightHave("Stripe didn't say which part."),
                           .resolved = hoursBefore(1),
                           .touched = {ServiceRef::product("stripe", "checkout")},
                           .componentsKnown = false};
    // Why it isn't counted is said once: in the sentence when it is the incident the sentence speaks of, else under it.
    const struct {
        const char* what;
        std::vector<Judged> judged;
        std::string sentence;
        // `std::nullopt` means nothing is written under the sentence.
        std::optional<std::string> reason;
    } cases[] = {
        {"a might-have that named no part", {namedNothing},
         "Normal now. It may have touched Shop on 28 Oct, not counted: didn't say which part.", std::nullopt},
        {"planned maintenance", {maintenance},
         "Normal now. It affected Shop on 28 Oct, not counted: planned maintenance.", std::nullopt},
        {"one on another product", {elsewhere}, "Normal for Shop.", "Not counted: didn't say which part."},
        {"one that counts says nothing of the other", {counted}, "Normal now. It affected Shop on 28 Oct.",
         std::nullopt},
        {"\"not you\" first, then why another isn't counted",
         {elsewhere, {.id = "4", .vendor = "stripe", .verdict = IncidentVerdict::notYou("only the dashboard")}},
         "Normal for Shop.", "Only the dashboard. Not counted: didn't say which part."},
        {"\"not you\" alone",
         {{.id = "4", .vendor = "stripe", .verdict = IncidentVerdict::notYou("only the dashboard")}},
         "Normal for Shop.", "Only the dashboard."},
    };
    // Each case runs the whole card, so the check covers where a "not counted" note goes: into the
    // sentence or into the reason. `elsewhere` touches Stripe's checkout product rather than the
    // vendor, so the sentence stays "Normal for Shop." and its note moves to the reason.
    for (const auto& c : cases) {
        const InspectorContent content = inspect(shop(), stripe, c.judged);
        EXPECT_EQ(content.sentence, c.sentence) << c.what;
        EXPECT_EQ(content.reason, c.reason) << c.what;
    }
}

TEST(InspectorFigures, OverAWeekReadOnlyInPartSayWhatWasSeenAsTheCardDoes) {
    struct Case {
        int count;
        bool counted;
        std::string words;
    };
    // `counted` false stands for a week read only in part. A nonzero count then gets " seen", and
    // zero becomes an em dash rather than a misleading 0.
    const Case cases[] = {
        {3, true, "3"}, {0, true, "0"}, {1, false, "1 seen"}, {0, false, "\u2014"},
    };
    for (const Case& c : cases) EXPECT_EQ(Inspection::countText(c.count, c.counted), c.words) << c.count << c.counted;
}

TEST(InspectorTechnology, ShowsNoFiguresReasonEvidenceNoteOrLink) {
    WatchedApp app = shop();
    // A technology service with feature "jobs" and internal-only reliance. The catalogue has no
    // vendor for it, so `everythingChecked` records it with no source.
    app.stack.services.push_back(uses(ServiceRef::technology("queue"), "jobs", Reliance::internalOnly));
    // The "claude-" model gives Anthropic evidence. The Stripe "not you" incident below gives the
    // app an incident. The technology's card must pick up neither.
    app.stack.modelUses = {ModelUse{"claude-x", {}}};
    const InspectorContent content = inspect(app, ServiceRef::technology("queue"),
                                             {{.id = "1", .vendor = "stripe", .verdict = IncidentVerdict::notYou("No.")}});
    // A service with no status source gets this fixed sentence instead of one built from
    // incidents.
    EXPECT_EQ(content.sentence, "Quillmere reads no status page for it.");
    EXPECT_EQ(content.recent, 0);
    EXPECT_EQ(content.touching, 0);
    EXPECT_EQ(content.reason, std::nullopt);
    EXPECT_TRUE(content.evidence.empty());
    EXPECT_EQ(content.noFeed, std::nullopt);
    EXPECT_EQ(content.statusURL, std::nullopt);
    EXPECT_EQ(content.feature, "jobs");
    EXPECT_EQ(content.ending, ". Your customers wouldn't notice it.");
}

TEST(InspectorEvidence, ListsTheVendorsPackagesThenItsModels) {
    AppStack stack;
    // Only npm "stripe" matches the catalogue's SDK; "left-pad" and the pypi "stripe" do not. Each
    // line is the file and the quoted declared version, falling back to the locked one. With
    // neither version the quotes are empty. So package.json shows "^22.6.2" over its lock,
    // web/package-lock.json shows the lock 22.6.2, and old/package.json shows "".
    stack.packages = {PackageUse{"npm", "stripe", "^22.6.2", "22.6.2", "package.json"},
                      PackageUse{"npm", "left-pad", "1.0.0", std::nullopt, "package.json"},
                      PackageUse{"npm", "stripe", std::nullopt, "22.6.2", "web/package-lock.json"},
                      PackageUse{"npm", "stripe", std::nullopt, std::nullopt, "old/package.json"},
                      PackageUse{"pypi", "stripe", "7.0", std::nullopt, "requirements.txt"}};
    // Models starting "claude-" map to Anthropic through the catalogue's model family. Only the
    // first code location is shown, and a model with none shows an empty place before the dot.
    // "gpt-4o" matches no family.
    stack.modelUses = {ModelUse{"claude-sonnet-5-5", {CodeLocation{"src/a.ts", 14}, CodeLocation{"src/b.ts", 2}}},
                       ModelUse{"gpt-4o", {CodeLocation{"src/c.ts", 1}}}, ModelUse{"claude-haiku", {}}};
    EXPECT_EQ(Inspection::evidence(stripe, stack, pageCatalogue()),
              (std::vector<std::string>{"package.json · \"^22.6.2\"", "web/package-lock.json · \"22.6.2\"",
                                        "old/package.json · \"\""}));
    EXPECT_EQ(Inspection::evidence(ServiceRef::vendor("anthropic"), stack, pageCatalogue()),
              (std::vector<std::string>{"src/a.ts:14 · claude-sonnet-5-5", " · claude-haiku"}));
    // A vendor the catalogue lacks yields no evidence, whatever the stack holds.
    EXPECT_TRUE(Inspection::evidence(ServiceRef::vendor("acme"), stack, pageCatalogue()).empty());
}

TEST(InspectorFeature, EndsByHowTheAppReliesOnTheService) {
    struct Case {
        Reliance reliance;
        std::string ending;
    };
    for (const Case& c : {Case{Reliance::stopsApp, ". If it's down, Shop stops."}, Case{Reliance::degrades, "."},
                          Case{Reliance::internalOnly, ". Your customers wouldn't notice it."}}) {
        SCOPED_TRACE(c.ending);
        EXPECT_EQ(Inspection::relianceEnding(c.reliance, "Shop"), c.ending);
    }
    WatchedApp app = shop();
    // The feature comes from the app's own use of the service: Stripe is used for "checkout",
    // while Vercel was added without one.
    EXPECT_EQ(inspect(app, stripe, {}).feature, "checkout");
    EXPECT_EQ(inspect(app, ServiceRef::vendor("vercel"), {}).feature, std::nullopt);
}

TEST(InspectorNoFeed, NotesPagesReadWithoutAFeedTheChangelogFirst) {
    Catalogue catalogue = pageCatalogue();
    // Index 3 is Notes in the fixture's push order. The catalogue is copied first, so the shared
    // static one is never changed.
    Vendor& notes = catalogue.vendors[3];
    EXPECT_EQ(Inspection::noFeed(ServiceRef::vendor("notes"), catalogue),
              "Notes's status page has no feed. Quillmere reads its headline only, and never turns amber from it.");
    // Once a page-kind changelog is present, the note speaks of it instead of the status page.
    notes.changelog = FeedSource{"page", "https://notes.example/changelog", std::nullopt, std::nullopt};
    EXPECT_EQ(Inspection::noFeed(ServiceRef::vendor("notes"), catalogue),
              "Notes's changelog has no feed. Quillmere reads the page once a day and keeps each dated entry.");
    // Stripe's status is a hosted status page, which needs no note. An unknown vendor gets none
    // either.
    EXPECT_EQ(Inspection::noFeed(stripe, catalogue), std::nullopt);
    EXPECT_EQ(Inspection::noFeed(ServiceRef::vendor("acme"), catalogue), std::nullopt);
}

TEST(InspectorStatusURL, CutsAHostedStatusPagesAPIAndLinksOnlyWebAddresses) {
    struct Case {
        std::string kind;
        std::string url;
        std::optional<std::string> linked;
    };
    // For the "statuspage" kind the address is cut at the first "/api/v2", so
    // ".../x/api/v2/a/api/v2/b.json" becomes ".../x". Without that segment it is kept whole. The
    // "rss" kind keeps "/api/v2". File and javascript schemes, unparseable text and the empty
    // string give no link.
    const Case cases[] = {
        {"statuspage", "https://status.stripe.com/api/v2/summary.json", "https://status.stripe.com"},
        {"statuspage", "https://status.example.com/x/api/v2/a/api/v2/b.json", "https://status.example.com/x"},
        {"statuspage", "https://status.example.com/summary.json", "https://status.example.com/summary.json"},
        {"rss", "https://status.example.com/api/v2/feed.rss", "https://status.example.com/api/v2/feed.rss"},
        {"page", "https://example.com/status", "https://example.com/status"},
        {"statuspage", "file:///etc/passwd/api/v2/summary.json", std::nullopt},
        {"page", "javascript:alert(1)", std::nullopt},
        {"page", "not an address", std::nullopt},
        {"page", "", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        // A fresh copy per case, so each case's kind and URL for Stripe (vendor 0) don't carry
        // into the next.
        Catalogue catalogue = pageCatalogue();
        catalogue.vendors[0].status.kind = c.kind;
        catalogue.vendors[0].status.url = c.url;
        const auto address = Inspection::statusURL(stripe, catalogue);
        EXPECT_EQ(address ? std::optional<std::string>(address->toString().toStdString()) : std::nullopt, c.linked);
    }
    EXPECT_EQ(Inspection::statusURL(ServiceRef::vendor("acme"), pageCatalogue()), std::nullopt);
}

TEST(InspectorContent, IsEmptyWithoutAServiceOrForOneTheAppNoLongerUses) {
    // No service selected, or one the app's stack doesn't list, gives no card. The knowledge
    // argument is left to its default here.
    EXPECT_EQ(inspectorContent(shop(), std::nullopt, {}, pageCatalogue(), pageNow, utc), std::nullopt);
    EXPECT_EQ(inspectorContent(shop(), ServiceRef::vendor("openai"), {}, pageCatalogue(), pageNow, utc),
              std::nullopt);
}

}  // namespace
}  // namespace quillmere
