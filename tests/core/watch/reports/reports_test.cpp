/*
 * Builds a fixed catalogue, one watched app and an overview of incidents, releases and deadlines,
 * then checks that Reports::monthly and Reports::inventory render them to exact Markdown. Every
 * monthly report is written for now under the London calendar, so dates, day counts and the 30-day
 * window follow from that moment. Later tests vary one input at a time, such as the deadlines, the
 * app's domains or what was read, and compare only the slice of the report that input controls,
 * cut out by datesOf. The last test plants hostile text in each field that reaches a report and
 * checks the line structure is unchanged.
 */
#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/watch/lines/lines.hpp"
#include "core/watch/overview/attention.hpp"
#include "core/watch/reports/reports.hpp"

namespace quillmere {
namespace {

// Defaults to noon; civilDate's optional result is dereferenced as is, so every call here names a
// real date and time.
Date at(int year, int month, int day, int hour = 12, int minute = 0) { return *civilDate(year, month, day, hour, minute); }

// 15:00 on 28 Oct 2026; the expected headers put the period's start 30 days earlier, on 28
// September.
const Date now = at(2026, 10, 28, 15);
// Dereferenced as is, so the tests rely on the zone being found.
const Calendar london = *Calendar::inZone("Europe/London");

Vendor vendor(std::string id, std::string name, std::string category, std::vector<SDK> sdks = {}) {
    Vendor made;
    made.id = std::move(id);
    made.name = std::move(name);
    made.category = std::move(category);
    // Assigned only when SDKs are given, so other vendors keep the field's default.
    if (!sdks.empty()) made.sdks = std::move(sdks);
    return made;
}

// Fly and Anthropic appear in incidents or model families but are not vendors here, which is why
// the fly incident shows an empty vendor name in the report. Only Stripe has a product, so its
// service renders as "Stripe · Checkout".
Catalogue catalogue() {
    Vendor stripe = vendor("stripe", "Stripe", "payments", {{"npm", "stripe", "stripe/stripe-node"}});
    Product checkout;
    checkout.id = "checkout";
    checkout.name = "Checkout";
    stripe.products = std::vector<Product>{checkout};
    Catalogue made;
    made.vendors = {stripe,
                    vendor("openai", "OpenAI", "ai",
                           {{"npm", "openai", "openai/openai-node"}, {"pypi", "openai", "openai/openai-python"}}),
                    vendor("vercel", "Vercel", "hosting"), vendor("cloudflare", "Cloudflare", "dns")};
    made.modelFamilies = {{"gpt-", "openai", "openai-deprecations", std::nullopt},
                          {"o1", "openai", "openai-deprecations", std::nullopt},
                          {"claude-", "anthropic", "anthropic-deprecations", std::nullopt}};
    return made;
}

UsedService used(ServiceRef service, std::optional<std::string> feature, bool dnsOnly = false) {
    // Every service made here degrades the app; dnsOnly marks one reached only through the domain,
    // which the inventory shows as "Reached through".
    return UsedService{std::move(service), {}, std::move(feature), Reliance::degrades, dnsOnly};
}

// Five services: a Stripe product, two plain vendors, Cloudflare as DNS only and postgres as a
// technology with no vendor. The inventory test shows what renders: stripe 17.2.1 but not the
// admin lock's 16.12.0, the npm openai with no resolved version as 4.52.0, the pypi openai with
// neither as "?", and the two Node.js 22 runtimes once. claude-3-5-sonnet is listed nowhere, its
// family's vendor not being among the app's services.
WatchedApp shop() {
    AppStack stack;
    stack.services = {used(ServiceRef::product("stripe", "checkout"), "checkout"),
                      used(ServiceRef::vendor("openai"), "captions"), used(ServiceRef::vendor("vercel"), std::nullopt),
                      used(ServiceRef::vendor("cloudflare"), std::nullopt, true),
                      used(ServiceRef::technology("postgres"), std::nullopt)};
    stack.models = {"gpt-4o", "claude-3-5-sonnet-20241022", "o1-mini"};
    stack.packages = {{"npm", "stripe", "^17.2.0", "17.2.1", "package-lock.json"},
                      {"npm", "openai", "^4.52.0", std::nullopt, "package.json"},
                      {"pypi", "openai", std::nullopt, std::nullopt, "worker/requirements.txt"},
                      {"npm", "stripe", "^16.0.0", "16.12.0", "admin/package-lock.json"}};
    stack.runtimes = {{"nodejs", "22", "package.json", 5},
                      {"python", "3.12", "worker/.python-version", std::nullopt},
                      {"nodejs", "22", ".nvmrc", 1}};
    return WatchedApp{"E621E1F8-C36C-495A-93FC-0C247A3E6E5F", "Shop", stack, {"shop.example"}, {}};
}

// updated equals started; app defaults to Shop, so an assessment for another app must name it.
IncidentAssessment incident(std::string id, std::string vendorID, std::string title, Date started,
                            IncidentVerdict verdict, std::string app = "Shop") {
    Incident made;
    made.id = std::move(id);
    made.vendor = std::move(vendorID);
    made.title = std::move(title);
    made.started = started;
    made.updated = started;
    return IncidentAssessment{made, std::move(app), std::move(verdict), {}, true, true, false};
}

ChangeAssessment change(std::string title, ChangeVerdict verdict, std::string app = "Shop") {
    // Every release is a Stripe npm release dated 1 Oct 2026, its title doubling as its version
    // and part of its id.
    ChangeEntry entry{"stripe-node:" + title, ServiceRef::vendor("stripe"), "npm:stripe", title, title,
                      at(2026, 10, 1),    std::nullopt,                  "<p>Release notes</p>"};
    return ChangeAssessment{entry, std::move(app), std::move(verdict), {}};
}

// "exact" is the default qualifier; the fixture's "not-before" and "or-later" render as "no sooner
// than" and "on or after".
Deadline deadline(DeadlineKind kind, std::optional<std::string> app, std::string subject, Date date,
                  std::string qualifier = "exact") {
    return Deadline{kind, std::move(app), std::move(subject), date, std::move(qualifier), "", {}, std::nullopt, false};
}

// What is known of an app whose every service's status was read since long before the month, up to now.
AppKnowledge readAllMonth(const WatchedApp& app) {
    AppKnowledge known;
    known.app = app.name;
    known.asOf = now;
    known.firstAnswer = Date{};
    // Technologies get noSource and every other service checked, each with one span from a default
    // Date up to now, so nothing in the month is unread.
    for (const UsedService& used : app.stack.services)
        known.services.push_back({used.service, used.service.isTechnology() ? Known::noSource : Known::checked,
                                  {{Date{}, now}}});
    return known;
}

// Of the incidents, old (begun 27 Sep, resolved 1 Oct), maintenance (flagged as maintenance) and
// the one for Notes are left out of Shop's section. vercel:inc-2 appears twice with two verdicts:
// the report counts 4 incidents yet 2 affecting, 1 might have and 2 not you, so it counts once in
// the total and once under each verdict.
Overview overview() {
    Overview made;
    made.knowledge = {readAllMonth(shop())};
    made.answer = Answer{"Nothing needs you.", std::nullopt};
    auto maintenance = incident("stripe:maint", "stripe", "Scheduled database upgrade", at(2026, 10, 20),
                                IncidentVerdict::affecting("Checkout calls the API."));
    maintenance.incident.isMaintenance = true;
    auto old = incident("stripe:old", "stripe", "Webhook delays", at(2026, 9, 27, 15),
                        IncidentVerdict::affecting("Checkout listens for webhooks."));
    old.incident.resolved = at(2026, 10, 1);
    // openai:inc-3 starts exactly 30 days (2,592,000 s) before now and is still counted, so the
    // window's start is included.
    made.incidents = {
        incident("stripe:inc-1", "stripe", "Elevated API error rates", at(2026, 10, 27, 9, 12),
                 IncidentVerdict::affecting("Checkout calls the API on every order.")),
        incident("fly:inc-7", "fly", "Machines API degraded", at(2026, 9, 30, 23, 30),
                 IncidentVerdict::affecting("Your app's machines run in ams.")),
        incident("openai:inc-3", "openai", "Slow responses", now - std::chrono::seconds{2'592'000},
                 IncidentVerdict::notYou("Only the Assistants API is named.")),
        incident("vercel:inc-2", "vercel", "Build queue delays", at(2026, 10, 15),
                 IncidentVerdict::mightHave("It names no components.")),
        incident("vercel:inc-2", "vercel", "Build queue delays", at(2026, 10, 15),
                 IncidentVerdict::notYou("Shop builds elsewhere.")),
        old,
        maintenance,
        incident("stripe:inc-1", "stripe", "Elevated API error rates", at(2026, 10, 27, 9, 12),
                 IncidentVerdict::affecting("Notes takes payments."), "Notes"),
    };
    // Shop has 14 releases: one breaking, one untouched, eleven needing a look and v17.12.0
    // untouched, giving "14 releases read, 12 for you"; v17.13.0 is Notes's. The report lists only
    // the first eight of the twelve, and the breaking one names only the first two of its three
    // places.
    made.changes = {change("v17.0.0", ChangeVerdict::breaksYou("The deprecated charges.create method was removed.",
                                                                "charges.create",
                                                                {{"src/pay.ts", 12}, {"src/refund.ts", 40},
                                                                 {"src/admin/pay.ts", 7}})),
                    change("v16.12.0", ChangeVerdict::doesntTouch("Shop uses none of it."))};
    for (int minor = 1; minor <= 11; ++minor)
        made.changes.push_back(change("v17." + std::to_string(minor) + ".0",
                                      ChangeVerdict::needsLook("It changes the checkout client.")));
    made.changes.push_back(change("v17.12.0", ChangeVerdict::doesntTouch("Only the Terminal SDK changed.")));
    made.changes.push_back(change("v17.13.0", ChangeVerdict::needsLook("Notes uses it."), "Notes"));
    using K = DeadlineKind;
    // Counting the two with no app, Shop has eight deadlines ahead and the report lists the first
    // six by date, so the privacy manifests and Python 3.11 drop off; Node.js 20 is Notes's.
    made.deadlines = {
        deadline(K::appleRequirement, std::nullopt, "Apps must be built with the iOS 26 SDK", at(2026, 11, 15)),
        deadline(K::certificate, "Shop", "shop.example", at(2026, 12, 1)),
        deadline(K::domain, "Shop", "shop.example", at(2027, 1, 10)),
        deadline(K::runtimeEnd, "Notes", "Node.js 20", at(2027, 2, 1)),
        deadline(K::modelRetirement, "Shop", "gpt-4o", at(2027, 3, 31), "not-before"),
        deadline(K::runtimeEnd, "Shop", "Node.js 22", at(2027, 4, 30)),
        deadline(K::modelRetirement, "Shop", "o1-mini", at(2027, 6, 30), "or-later"),
        deadline(K::appleRequirement, std::nullopt, "Privacy manifests for every SDK", at(2027, 9, 1)),
        deadline(K::runtimeEnd, "Shop", "Python 3.11", at(2027, 10, 31)),
    };
    return made;
}

// The last line of every monthly report, italic through its underscores.
const std::string closing = "_Read on this computer by Quillmere. Verdicts come from vendors' own words and your own "
                            "code; nothing was sent anywhere to make this._\n";

// Dates in the report's year print without a year ("15 Nov"), later ones with it ("10 Jan 2027");
// the fly incident, started 23:30 on 30 Sep, is shown as 1 Oct.
TEST(Reports, MonthlyReportOfOneApp) {
    EXPECT_EQ(Reports::monthly(overview(), {shop()}, catalogue(), now, london),
              "# Quillmere report \u00B7 28 September 2026 to 28 October 2026\n"
              "\n"
              "Nothing needs you.\n"
              "\n"
              "## Shop\n"
              "\n"
              "- **5 services** watched\n"
              "- **4 vendor incidents** in 30 days: 2 affecting Shop, 1 might have, 2 not you\n"
              "  - 27 Oct \u00B7 Stripe \u00B7 Elevated API error rates \u00B7 Checkout calls the API on every order.\n"
              "  - 1 Oct \u00B7  \u00B7 Machines API degraded \u00B7 Your app's machines run in ams.\n"
              "- **14 releases read**, 12 for you\n"
              "  - v17.0.0 \u00B7 Breaks you \u00B7 \u201CThe deprecated charges.create method was removed.\u201D \u00B7 "
              "`charges.create` in src/pay.ts:12 and src/refund.ts:40\n"
              "  - v17.1.0 \u00B7 Needs a look \u00B7 It changes the checkout client.\n"
              "  - v17.2.0 \u00B7 Needs a look \u00B7 It changes the checkout client.\n"
              "  - v17.3.0 \u00B7 Needs a look \u00B7 It changes the checkout client.\n"
              "  - v17.4.0 \u00B7 Needs a look \u00B7 It changes the checkout client.\n"
              "  - v17.5.0 \u00B7 Needs a look \u00B7 It changes the checkout client.\n"
              "  - v17.6.0 \u00B7 Needs a look \u00B7 It changes the checkout client.\n"
              "  - v17.7.0 \u00B7 Needs a look \u00B7 It changes the checkout client.\n"
              "- **Dates ahead**\n"
              "  - 15 Nov \u00B7 Apple: Apps must be built with the iOS 26 SDK, from 15 Nov\n"
              "  - 1 Dec \u00B7 shop.example's certificate expires on 1 Dec\n"
              "  - 10 Jan 2027 \u00B7 shop.example is due for renewal on 10 Jan 2027\n"
              "  - 31 Mar 2027 \u00B7 Shop: gpt-4o retires no sooner than 31 Mar 2027\n"
              "  - 30 Apr 2027 \u00B7 Shop: Node.js 22 reaches end of life on 30 Apr 2027\n"
              "  - 30 Jun 2027 \u00B7 Shop: o1-mini retires on or after 30 Jun 2027\n"
              "\n" +
                  closing);
}

// A deadline with no app is listed under every app and one naming an app only under that app; an
// app with no dates gets no Dates ahead line, and the answer's two parts are joined by one space.
TEST(Reports, MonthlyReportShowsDeadlinesWithoutAnAppUnderEveryApp) {
    auto notes = shop();
    notes.name = "Notes";
    Overview quiet;
    quiet.answer = Answer{"Nothing needs you.", "All 5 services your apps use are running normally."};
    quiet.knowledge = {readAllMonth(shop()), readAllMonth(notes)};
    quiet.deadlines = {deadline(DeadlineKind::runtimeEnd, "Notes", "Node.js 20", at(2027, 2, 1))};
    const std::string shopSection = "## Shop\n\n"
                                    "- **5 services** watched\n"
                                    "- **0 vendor incidents** in 30 days: 0 affecting Shop, 0 might have, 0 not you\n"
                                    "- **0 releases read**, 0 for you\n"
                                    "\n";
    const std::string notesSection = "## Notes\n\n"
                                     "- **5 services** watched\n"
                                     "- **0 vendor incidents** in 30 days: 0 affecting Notes, 0 might have, 0 not you\n"
                                     "- **0 releases read**, 0 for you\n"
                                     "- **Dates ahead**\n"
                                     "  - 1 Feb 2027 \u00B7 Notes: Node.js 20 reaches end of life on 1 Feb 2027\n"
                                     "\n";
    const std::string head = "# Quillmere report \u00B7 28 September 2026 to 28 October 2026\n\n"
                             "Nothing needs you. All 5 services your apps use are running normally.\n\n";
    EXPECT_EQ(Reports::monthly(quiet, {shop(), notes}, catalogue(), now, london),
              head + shopSection + notesSection + closing);

    // The Apple date now shows under both apps, after Notes's Node.js 20 because it falls later.
    quiet.deadlines.push_back(deadline(DeadlineKind::appleRequirement, std::nullopt, "Privacy manifests", at(2027, 5, 1)));
    const std::string apple = "  - 1 May 2027 \u00B7 Apple: Privacy manifests, from 1 May 2027\n";
    const std::string shopWithApple = "## Shop\n\n"
                                      "- **5 services** watched\n"
                                      "- **0 vendor incidents** in 30 days: 0 affecting Shop, 0 might have, 0 not you\n"
                                      "- **0 releases read**, 0 for you\n"
                                      "- **Dates ahead**\n" +
                                      apple + "\n";
    // Drops the blank line ending Notes's section, appends the Apple line, then restores the blank
    // line.
    const std::string notesWithApple = notesSection.substr(0, notesSection.size() - 1) + apple + "\n";
    EXPECT_EQ(Reports::monthly(quiet, {shop(), notes}, catalogue(), now, london),
              head + shopWithApple + notesWithApple + closing);
}

// The lines of the app's dates: what follows its releases line up to the blank line that ends its section.
std::string datesOf(const std::string& report) {
    // Only a report whose app read no releases has this line, so tests using datesOf leave the
    // changes empty.
    const std::string releases = "- **0 releases read**, 0 for you\n";
    const auto from = report.find(releases) + releases.size();
    // The search starts one byte back, at the newline ending the releases line, so when a blank
    // line follows at once it finds "\n\n" at from - 1 and the length is from - 1 + 1 - from = 0;
    // otherwise the slice ends with its last line's newline.
    return report.substr(from, report.find("\n\n", from - 1) + 1 - from);
}

TEST(Reports, MonthlyReportListsADomainsRenewalOnlyUnderTheAppsThatListTheDomainOrAHostUnderIt) {
    // One registration stands for every app under its domain; it carries no app of its own.
    Overview quiet;
    quiet.answer = Answer{"Nothing needs you.", std::nullopt};
    quiet.deadlines = {deadline(DeadlineKind::domain, std::nullopt, "example.com", at(2027, 9, 3))};
    // September abbreviates to "Sept".
    const std::string listed = "- **Dates ahead**\n"
                               "  - 3 Sept 2027 \u00B7 example.com is due for renewal on 3 Sept 2027\n";
    // The registration is listed when any one of an app's domains equals it or ends in "."
    // followed by it; "notexample.com" shares a suffix not at a label boundary and
    // "example.com.au" runs past it, so neither matches, and an app with no domains lists nothing.
    const struct {
        std::vector<std::string> domains;
        std::string dates;
    } cases[] = {
        {{"shop.example.com"}, listed},
        {{"example.com"}, listed},
        {{"blog.example.org", "api.shop.example.com"}, listed},
        {{}, ""},
        {{"shop.example.org"}, ""},
        {{"notexample.com"}, ""},
        {{"example.com.au"}, ""},
    };
    for (const auto& c : cases) {
        WatchedApp app = shop();
        app.domains = c.domains;
        SCOPED_TRACE(testing::PrintToString(c.domains));
        EXPECT_EQ(datesOf(Reports::monthly(quiet, {app}, catalogue(), now, london)), c.dates);
    }
}

// A date kept from an earlier reading says when it was read and that it couldn't be read since,
// and a failed domain read is named after the heading. With nothing ahead but a model page unread,
// the heading still prints "none seen" with a reason before the past-due list; with nothing to
// show and every source read, the slice is empty.
TEST(Reports, MonthlyReportSaysHowAKeptDateWasReadAndWhatOfTheAppsDateSourcesWasntRead) {
    Deadline kept = deadline(DeadlineKind::certificate, "Shop", "shop.example", at(2026, 12, 1));
    kept.unconfirmed = EarlierReading{at(2026, 10, 20), true};
    const Deadline retired = deadline(DeadlineKind::modelRetirement, "Shop", "gpt-4o", at(2026, 10, 1));
    AppKnowledge known = readAllMonth(shop());
    known.domains = {{"shop.example", DomainKnown::Read::failed}};
    AppKnowledge allRead = readAllMonth(shop());
    allRead.domains = {{"shop.example", DomainKnown::Read::read}};
    AppKnowledge modelsUnread = allRead;
    modelsUnread.modelsUnchecked = {"gpt-4o"};
    const struct {
        const char* what;
        AppKnowledge known;
        std::vector<Deadline> deadlines;
        std::string dates;
    } cases[] = {
        {"a date kept from an earlier reading, its domain failing",
         known,
         {kept},
         "- **Dates ahead** (shop.example couldn't be read.)\n"
         "  - 1 Dec \u00B7 shop.example's certificate expires on 1 Dec \u00B7 as read on 20 Oct; couldn't be read "
         "since\n"},
        {"every date source read", allRead, {deadline(DeadlineKind::certificate, "Shop", "shop.example", at(2026, 12, 1))},
         "- **Dates ahead**\n"
         "  - 1 Dec \u00B7 shop.example's certificate expires on 1 Dec\n"},
        {"no date ahead, a model's page unread", modelsUnread, {retired},
         "- **Dates ahead** none seen (Not every date source was read yet.)\n"
         "- **Past due**\n"
         "  - 1 Oct \u00B7 Shop: gpt-4o was retired on 1 Oct\n"},
        {"no date at all, every date source read", allRead, {}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Overview quiet;
        quiet.answer = Answer{"Nothing needs you.", std::nullopt};
        quiet.knowledge = {c.known};
        quiet.deadlines = c.deadlines;
        EXPECT_EQ(datesOf(Reports::monthly(quiet, {shop()}, catalogue(), now, london)), c.dates);
    }
}

// A date at now or later is ahead and one even a second earlier is past and worded in the past
// tense. At most six ahead dates are listed, and the past-due list follows them even when the past
// date is first among the inputs.
TEST(Reports, MonthlyReportListsDatesFromNowOnAsAheadAndEveryPastOneAsPastDue) {
    using K = DeadlineKind;
    // Days 1 to 6 all fall before now on 28 Oct.
    const auto retired = [](int day) {
        return deadline(K::modelRetirement, "Shop", "gpt-" + std::to_string(day), at(2026, 10, day));
    };
    const Deadline certificate = deadline(K::certificate, "Shop", "shop.example", at(2026, 11, 2));
    const Deadline atNow = deadline(K::runtimeEnd, "Shop", "Node.js 18", now);
    const Deadline secondBefore = deadline(K::runtimeEnd, "Shop", "Node.js 16", now - std::chrono::seconds{1});
    std::vector<Deadline> eightAhead;
    for (int month = 1; month <= 8; ++month)
        eightAhead.push_back(deadline(K::runtimeEnd, "Shop", "Node " + std::to_string(month), at(2027, month, 1)));
    // The past date is put first so its place in the output cannot come from input order.
    std::vector<Deadline> eightAheadOnePast = {retired(1)};
    eightAheadOnePast.insert(eightAheadOnePast.end(), eightAhead.begin(), eightAhead.end());
    const std::string pastSix = "- **Past due**\n"
                                "  - 1 Oct \u00B7 Shop: gpt-1 was retired on 1 Oct\n"
                                "  - 2 Oct \u00B7 Shop: gpt-2 was retired on 2 Oct\n"
                                "  - 3 Oct \u00B7 Shop: gpt-3 was retired on 3 Oct\n"
                                "  - 4 Oct \u00B7 Shop: gpt-4 was retired on 4 Oct\n"
                                "  - 5 Oct \u00B7 Shop: gpt-5 was retired on 5 Oct\n"
                                "  - 6 Oct \u00B7 Shop: gpt-6 was retired on 6 Oct\n";
    struct Case {
        const char* what;
        std::vector<Deadline> deadlines;
        std::string dates;
    };
    const Case cases[] = {
        {"six past dates and a certificate five days ahead",
         {retired(1), retired(2), retired(3), retired(4), retired(5), retired(6), certificate},
         "- **Dates ahead**\n"
         "  - 2 Nov \u00B7 shop.example's certificate expires on 2 Nov\n" +
             pastSix},
        {"past dates only", {retired(1), retired(2), retired(3), retired(4), retired(5), retired(6)}, pastSix},
        {"a date at the present moment is ahead, a second before it past",
         {secondBefore, atNow},
         "- **Dates ahead**\n"
         "  - 28 Oct \u00B7 Shop: Node.js 18 reaches end of life on 28 Oct\n"
         "- **Past due**\n"
         "  - 28 Oct \u00B7 Shop: Node.js 16 reached end of life on 28 Oct\n"},
        {"eight ahead list six, the past one still follows",
         eightAheadOnePast,
         "- **Dates ahead**\n"
         "  - 1 Jan 2027 \u00B7 Shop: Node 1 reaches end of life on 1 Jan 2027\n"
         "  - 1 Feb 2027 \u00B7 Shop: Node 2 reaches end of life on 1 Feb 2027\n"
         "  - 1 Mar 2027 \u00B7 Shop: Node 3 reaches end of life on 1 Mar 2027\n"
         "  - 1 Apr 2027 \u00B7 Shop: Node 4 reaches end of life on 1 Apr 2027\n"
         "  - 1 May 2027 \u00B7 Shop: Node 5 reaches end of life on 1 May 2027\n"
         "  - 1 Jun 2027 \u00B7 Shop: Node 6 reaches end of life on 1 Jun 2027\n"
         "- **Past due**\n"
         "  - 1 Oct \u00B7 Shop: gpt-1 was retired on 1 Oct\n"},
        {"no dates", {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Overview quiet;
        quiet.answer = Answer{"Nothing needs you.", std::nullopt};
        quiet.deadlines = c.deadlines;
        EXPECT_EQ(datesOf(Reports::monthly(quiet, {shop()}, catalogue(), now, london)), c.dates);
    }
}

// The answer is built through Attention::items and Lines::answer, and only its line is compared.
// The counts match whole calendar days from 28 Oct: 5 Jan 2026 is 296 days back, and 1 Nov is 4
// ahead though less than four days of time pass. Only the date before the period carries its year.
TEST(Reports, TheAnswerAtTheTopGivesTheYearOfADateBeforeTheReportsPeriod) {
    using K = DeadlineKind;
    const struct {
        Deadline deadline;
        std::string answer;
    } cases[] = {
        {deadline(K::modelRetirement, "Shop", "gpt-4o", at(2026, 1, 5)), "Shop: gpt-4o was retired on 5 Jan 2026. 296 days ago"},
        {deadline(K::runtimeEnd, "Shop", "Node.js 16", at(2026, 10, 20)),
         "Shop: Node.js 16 reached end of life on 20 Oct. 8 days ago"},
        {deadline(K::runtimeEnd, "Shop", "Node.js 18", at(2026, 11, 1)),
         "Shop: Node.js 18 reaches end of life on 1 Nov. in 4 days"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        Overview overview;
        overview.deadlines = {c.deadline};
        overview.items = Attention::items({}, {}, overview.deadlines, catalogue(), now, london);
        overview.answer = Lines::answer(overview.items, {}, 0, {}, now, london);
        const std::string report = Reports::monthly(overview, {shop()}, catalogue(), now, london);
        // Skips the header and the blank line after it.
        const std::string top = report.substr(report.find("\n\n") + 2);
        EXPECT_EQ(top.substr(0, top.find('\n')), c.answer);
    }
}

// Incidents, releases and deadlines appear only inside app sections, so with no apps none of the
// fixture's content shows.
TEST(Reports, MonthlyReportWithoutAppsIsHeaderAnswerAndClosingLine) {
    EXPECT_EQ(Reports::monthly(overview(), {}, catalogue(), now, london),
              "# Quillmere report \u00B7 28 September 2026 to 28 October 2026\n\nNothing needs you.\n\n" + closing);
}

// Rows sort by shown name in byte order, so lowercase postgres follows Vercel; the two acme rows,
// a technology and an unknown vendor shown by its id, keep their input order. Packages match a
// vendor's SDKs and models its families, packages first. Notes has no runtimes, so no Runtimes
// line.
TEST(Reports, InventoryListsServicesByNameWithLayerFeatureVersionsAndModels) {
    AppStack sameNames;
    sameNames.services = {used(ServiceRef::technology("acme"), std::nullopt), used(ServiceRef::vendor("acme"), "search")};
    const WatchedApp notes{"0B5C7D3E-2F41-4A6B-8C9D-0E1F2A3B4C5D", "Notes", sameNames, {}, {}};
    EXPECT_EQ(Reports::inventory({shop(), notes}, catalogue()),
              "# Stack inventory\n"
              "\n"
              "## Shop\n"
              "\n"
              "| Service | Layer | What it does | Version or model |\n"
              "|---|---|---|---|\n"
              "| Cloudflare | Reached through | From the domain |  |\n"
              "| OpenAI | Calls | captions | openai 4.52.0, openai ?, gpt-4o, o1-mini |\n"
              "| Stripe \u00B7 Checkout | Calls | checkout | stripe 17.2.1 |\n"
              "| Vercel | Runs on and stores in |  |  |\n"
              "| postgres | Runs on and stores in |  |  |\n"
              "\n"
              "Runtimes: nodejs 22, python 3.12\n"
              "\n"
              "## Notes\n"
              "\n"
              "| Service | Layer | What it does | Version or model |\n"
              "|---|---|---|---|\n"
              "| acme | Runs on and stores in |  |  |\n"
              "| acme | Calls | search |  |\n"
              "\n");
    // With no apps only the title and its blank line remain.
    EXPECT_EQ(Reports::inventory({}, catalogue()), "# Stack inventory\n\n");
}

// Nouns are singular at exactly 1 and plural otherwise, as "0 for you" and "0 releases" elsewhere
// show.
TEST(Reports, CountsAgreeWithTheirNouns) {
    AppStack one;
    one.services = {used(ServiceRef::vendor("stripe"), "checkout")};
    const WatchedApp app{"E621E1F8-C36C-495A-93FC-0C247A3E6E5F", "Shop", one, {}, {}};
    Overview single;
    single.answer = Answer{"Nothing needs you.", std::nullopt};
    single.incidents = {incident("stripe:inc-1", "stripe", "Elevated API error rates", at(2026, 10, 27, 9, 12),
                                 IncidentVerdict::notYou("Only the Terminal API is named."))};
    single.changes = {change("v17.12.0", ChangeVerdict::doesntTouch("Only the Terminal SDK changed."))};
    single.knowledge = {readAllMonth(app)};
    const std::string report = Reports::monthly(single, {app}, catalogue(), now, london);
    EXPECT_NE(report.find("- **1 service** watched\n"), std::string::npos) << report;
    EXPECT_NE(report.find("- **1 vendor incident** in 30 days: 0 affecting Shop, 0 might have, 1 not you\n"),
              std::string::npos)
        << report;
    EXPECT_NE(report.find("- **1 release read**, 0 for you\n"), std::string::npos) << report;
}

// Every place the reports write text from outside, given text that tries to add lines, markup and links.
TEST(Reports, OutsideTextCannotForgeLinesMarkupOrLinks) {
    // Carries LF and CRLF, heading and item markers, HTML, a javascript link, asterisks and a
    // table pipe.
    const std::string hostile = "x\n# Forged\r\n## Section\n- item\n  - sub <b>[a](javascript:alert(1))</b> 2*3*4 | y";
    struct Case {
        const char* place;
        std::function<void(WatchedApp&, Overview&)> put;
    };
    // Each case reaches a field the reports print: changes[2] is v17.1.0, deadlines[1] the
    // certificate, services[0] Stripe and services[4] postgres, and "gpt-" keeps the model in its
    // family.
    const std::vector<Case> cases = {
        {"app name",
         [&](WatchedApp& app, Overview& view) {
             // Renaming only the app would orphan its incidents, releases and deadlines and change
             // the lines for another reason, so their app fields are renamed too.
             app.name = hostile;
             for (auto& assessment : view.incidents)
                 if (assessment.app == "Shop") assessment.app = hostile;
             for (auto& assessment : view.changes)
                 if (assessment.app == "Shop") assessment.app = hostile;
             for (auto& item : view.deadlines)
                 if (item.app == "Shop") item.app = hostile;
         }},
        {"answer", [&](WatchedApp&, Overview& view) { view.answer = Answer{hostile, hostile}; }},
        {"incident title", [&](WatchedApp&, Overview& view) { view.incidents[0].incident.title = hostile; }},
        {"incident reason",
         [&](WatchedApp&, Overview& view) { view.incidents[0].verdict = IncidentVerdict::affecting(hostile); }},
        {"release title", [&](WatchedApp&, Overview& view) { view.changes[0].change.title = hostile; }},
        {"breaking quote and place",
         [&](WatchedApp&, Overview& view) {
             view.changes[0].verdict = ChangeVerdict::breaksYou(hostile, "charges.create", {{hostile, 3}});
         }},
        // A code span shows its text as typed; only its fence and its line matter.
        {"breaking symbol",
         [&](WatchedApp&, Overview& view) {
             // Holds a double-backtick run and line feeds, so the fence must grow past two and the
             // breaks must fold.
             view.changes[0].verdict = ChangeVerdict::breaksYou("Removed", "a``b`\n# Forged\n- item", {{"a.ts", 3}});
         }},
        {"release reason",
         [&](WatchedApp&, Overview& view) { view.changes[2].verdict = ChangeVerdict::needsLook(hostile); }},
        {"deadline subject", [&](WatchedApp&, Overview& view) { view.deadlines[1].subject = hostile; }},
        {"runtime file", [&](WatchedApp& app, Overview&) { app.stack.runtimes[0].version = hostile; }},
        {"package version", [&](WatchedApp& app, Overview&) { app.stack.packages[0].resolved = hostile; }},
        {"model", [&](WatchedApp& app, Overview&) { app.stack.models[0] = "gpt-" + hostile; }},
        {"feature", [&](WatchedApp& app, Overview&) { app.stack.services[0].feature = hostile; }},
        {"technology",
         [&](WatchedApp& app, Overview&) { app.stack.services[4].service = ServiceRef::technology(hostile); }},
    };
    // Reduces a report to its sequence of line kinds, so any forged title, heading or item changes
    // the sequence.
    const auto kinds = [](const std::string& markdown) {
        std::vector<std::size_t> all;
        for (const PrintLine& line : Reports::printLines(markdown)) all.push_back(line.kind.index());
        return all;
    };
    // Baselines from the unmodified fixture that every case is compared against.
    const std::string plainMonthly = Reports::monthly(overview(), {shop()}, catalogue(), now, london);
    const std::string plainInventory = Reports::inventory({shop()}, catalogue());
    for (const Case& c : cases) {
        WatchedApp app = shop();
        Overview view = overview();
        c.put(app, view);
        // Both reports are checked for every case, even where only one of them prints the changed
        // field.
        for (const auto& [written, plain] :
             {std::pair{Reports::monthly(view, {app}, catalogue(), now, london), plainMonthly},
              std::pair{Reports::inventory({app}, catalogue()), plainInventory}}) {
            EXPECT_EQ(kinds(written), kinds(plain)) << c.place << "\n" << written;
            // Equal line-feed counts show no line was added, even one that would type as plain
            // text.
            EXPECT_EQ(std::count(written.begin(), written.end(), '\n'), std::count(plain.begin(), plain.end(), '\n'))
                << c.place;
            // Escaping breaks each fragment: "<b>" becomes "\<b\>", "2*3*4" "2\*3\*4", "[a]("
            // "\[a\](" and " | y" " \| y", so none can appear as is.
            for (const char* forged : {"<b>", "[a](", "2*3*4", " | y"})
                EXPECT_EQ(written.find(forged), std::string::npos) << c.place << ": " << forged << "\n" << written;
        }
    }
}

}  // namespace
}  // namespace quillmere
