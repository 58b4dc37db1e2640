/*
 * Checks incidentContent, which turns one assessment and an optional app into the incident
 * screen's texts, colours and flags. readContent supplies the app page fixture's catalogue, its
 * fixed now, UTC, and knowledge in which every service was checked. The table test starts each
 * case from a fresh stripeIncident() and shop(), applies one change, then asserts only the fields
 * that change should affect.
 */
#include "app/screens/incident/incident_content.hpp"

#include <gtest/gtest.h>

#include <functional>

#include "screens/incident/incident_fixture.hpp"

namespace quillmere {
namespace {

using namespace testing;

// A stack with seven entries: a product, vendors, one vendor entry with the feature "payments",
// and two technologies. Used to check how names are joined and which services are listed. For
// example, with only vercel touched, the rest row reads "Checkout, Anthropic, Stripe and Notes ·
// normal", and the two technologies do not appear.
WatchedApp sevenServices() {
    WatchedApp app = shop();
    app.stack.services = {uses(ServiceRef::product("stripe", "checkout")), uses(ServiceRef::vendor("anthropic")),
                          uses(ServiceRef::vendor("vercel")),   uses(ServiceRef::vendor("stripe"), "payments"),
                          uses(ServiceRef::vendor("notes")),    uses(ServiceRef::technology("postgres")),
                          uses(ServiceRef::technology("redis"))};
    return app;
}

// The screen of an app whose every service was read.
IncidentContent readContent(const IncidentAssessment& assessment, const std::optional<WatchedApp>& app) {
    // Knowledge stays empty when there is no app. It is a local passed by pointer, so it must live
    // until incidentContent returns.
    const AppKnowledge known = app ? everythingChecked(*app) : AppKnowledge{};
    // pageNow is fixed, so "28 Oct" and "still open" are the same on every run.
    return incidentContent(assessment, app, pageCatalogue(), pageNow, Calendar::utc(), &known);
}

TEST(IncidentContent, ShowsTheVerdictItsReasonsAndWhatItTouches) {
    const IncidentContent content = readContent(stripeIncident(), shop());

    // The chip joins the verdict's words with the app's name.
    EXPECT_EQ(content.chip, "Might have · Shop");
    EXPECT_TRUE(content.amber);
    EXPECT_EQ(content.title, "Elevated API errors");
    EXPECT_EQ(content.subtitle, "Stripe · 28 Oct · still open");
    // The three rows are the vendor page with the incident's components, the verdict's own reason,
    // and the app's untouched services with their state.
    const std::vector<ReasonRow> reasons = {
        {Theme::Colour::needsYou, "Stripe's status page", "Payments and Checkout"},
        {Theme::Colour::secondary, "Your side", "Checkout calls the Payments API."},
        {Theme::Colour::normal, "The rest of Shop", "Anthropic and Vercel · normal"},
    };
    EXPECT_EQ(content.reasons, reasons);
    EXPECT_EQ(content.touches, "Checkout");
    EXPECT_TRUE(content.showsNotice);
    // The link is kept because it is https with a host; the last three cases remove it.
    EXPECT_EQ(content.link, "https://status.stripe.com/incidents/9");
}

TEST(IncidentContent, FollowsTheIncidentTheVerdictAndTheApp) {
    struct Case {
        const char* name;
        std::function<void(IncidentAssessment&, std::optional<WatchedApp>&)> change;
        std::function<void(const IncidentContent&)> expect;
    };
    // Each case names itself, changes the assessment or the app, and checks the resulting content.
    const std::vector<Case> cases = {
        {"app gone", [](IncidentAssessment&, std::optional<WatchedApp>& app) { app.reset(); },
         [](const IncidentContent& c) {
             // Without an app there is no "rest of" row, no touches line and no notice, but the
             // vendor link stays.
             EXPECT_EQ(c.reasons.size(), 2U);
             EXPECT_FALSE(c.touches);
             EXPECT_FALSE(c.showsNotice);
             EXPECT_TRUE(c.link);
         }},
        {"no components", [](IncidentAssessment& a, auto&) { a.incident.components.clear(); },
         [](const IncidentContent& c) { EXPECT_EQ(c.reasons[0].text, "names no component"); }},
        {"unknown vendor", [](IncidentAssessment& a, auto&) { a.incident.vendor = "nowhere-corp"; },
         [](const IncidentContent& c) {
             // An id missing from the catalogue is shown as it stands in both the subtitle and the
             // reason heading.
             EXPECT_EQ(c.subtitle, "nowhere-corp · 28 Oct · still open");
             EXPECT_EQ(c.reasons[0].heading, "nowhere-corp's status page");
         }},
        {"not you", [](IncidentAssessment& a, auto&) { a.verdict = IncidentVerdict::notYou("Only the EU region."); },
         [](const IncidentContent& c) {
             EXPECT_EQ(c.chip, "Not you · Shop");
             EXPECT_FALSE(c.amber);
             // Under "not you" the reason row stays secondary and is not raised to an alert
             // colour.
             EXPECT_EQ(c.reasons[1].colour, Theme::Colour::secondary);
             EXPECT_FALSE(c.showsNotice);
         }},
        {"affecting", [](IncidentAssessment& a, auto&) { a.verdict = IncidentVerdict::affecting("Checkout failed."); },
         [](const IncidentContent& c) {
             EXPECT_EQ(c.chip, "Affecting you · Shop");
             EXPECT_TRUE(c.amber);
             // Under "affecting" the reason row takes the needsYou colour, and the notice is
             // offered.
             EXPECT_EQ(c.reasons[1].colour, Theme::Colour::needsYou);
             EXPECT_TRUE(c.showsNotice);
         }},
        // An outage that only code hosting felt, though the app's own builds failed: its word, and not counted,
        // running or over; and nothing drafted for customers it can't reach.
        {"affecting, only code hosting",
         [](IncidentAssessment& a, auto&) {
             a.verdict = IncidentVerdict::affecting("Deploys failed.");
             a.customerFacing = false;
         },
         [](const IncidentContent& c) {
             EXPECT_EQ(c.chip, "Affecting you · Shop");
             EXPECT_FALSE(c.amber);
             EXPECT_EQ(c.chipDot, Theme::Colour::notCounted);
             EXPECT_EQ(c.subtitle, "Stripe · 28 Oct · still open · not counted: only code hosting");
             // The reason row takes notCounted here even though the verdict is affecting.
             EXPECT_EQ(c.reasons[1].colour, Theme::Colour::notCounted);
             EXPECT_FALSE(c.showsNotice);
         }},
        {"affecting, only code hosting, resolved",
         [](IncidentAssessment& a, auto&) {
             a.verdict = IncidentVerdict::affecting("Deploys failed.");
             a.customerFacing = false;
             a.incident.resolved = hoursBefore(1);
         },
         [](const IncidentContent& c) {
             EXPECT_EQ(c.chip, "Affecting you · Shop");
             EXPECT_FALSE(c.amber);
             // The not-counted suffix follows "resolved" just as it follows "still open".
             EXPECT_EQ(c.subtitle, "Stripe · 28 Oct · resolved · not counted: only code hosting");
             EXPECT_FALSE(c.showsNotice);
         }},
        {"might have, no component named",
         [](IncidentAssessment& a, auto&) {
             a.incident.components.clear();
             // Clearing components alone, as in "no components", only changes the first reason
             // row. Also marking them unknown adds the not-counted suffix and drops amber.
             a.componentsKnown = false;
         },
         [](const IncidentContent& c) {
             EXPECT_EQ(c.chip, "Might have · Shop");
             EXPECT_FALSE(c.amber);
             EXPECT_EQ(c.subtitle, "Stripe · 28 Oct · still open · not counted: didn't say which part");
             EXPECT_TRUE(c.showsNotice) << "it may reach customers";
         }},
        {"planned maintenance",
         [](IncidentAssessment& a, auto&) { a.incident.isMaintenance = true; },
         [](const IncidentContent& c) {
             EXPECT_EQ(c.subtitle, "Stripe · 28 Oct · still open · not counted: planned maintenance");
             EXPECT_TRUE(c.showsNotice);
             // Maintenance still offers the notice, and the decision carries the maintenance flag
             // for it.
             EXPECT_TRUE(c.decision.maintenance);
         }},
        {"seven services, one touched",
         [](IncidentAssessment& a, std::optional<WatchedApp>& app) {
             app = sevenServices();
             // Vercel moves from the rest row to touches, and the remaining names are joined with
             // commas and a final "and".
             a.touched = {ServiceRef::vendor("vercel")};
         },
         [](const IncidentContent& c) {
             EXPECT_EQ(c.reasons[2].text, "Checkout, Anthropic, Stripe and Notes · normal");
             EXPECT_EQ(c.touches, "Vercel");
         }},
        {"every service touched",
         [](IncidentAssessment& a, std::optional<WatchedApp>&) {
             // With every listed service touched, the rest row is dropped, leaving two reasons.
             a.touched = {ServiceRef::vendor("stripe"), ServiceRef::vendor("anthropic"), ServiceRef::vendor("vercel")};
         },
         [](const IncidentContent& c) {
             EXPECT_EQ(c.reasons.size(), 2U);
             EXPECT_EQ(c.touches, "Checkout, Anthropic and Vercel");
         }},
        {"a feature against a product's full name",
         [](IncidentAssessment& a, std::optional<WatchedApp>& app) {
             app = sevenServices();
             // The product's full name leads, and the vendor entry's feature follows in lower
             // case.
             a.touched = {ServiceRef::product("stripe", "checkout"), ServiceRef::vendor("stripe")};
         },
         [](const IncidentContent& c) { EXPECT_EQ(c.touches, "Stripe · Checkout and payments"); }},
        {"a lower-case feature first",
         [](IncidentAssessment& a, std::optional<WatchedApp>& app) {
             app = sevenServices();
             // The feature now comes first, so it is capitalised as "Payments", while the
             // technology stays "redis".
             a.touched = {ServiceRef::vendor("stripe"), ServiceRef::technology("redis")};
         },
         [](const IncidentContent& c) { EXPECT_EQ(c.touches, "Payments and redis"); }},
        {"nothing touched", [](IncidentAssessment& a, auto&) { a.touched.clear(); },
         [](const IncidentContent& c) { EXPECT_FALSE(c.touches); }},
        {"touched services gone from the stack",
         [](IncidentAssessment& a, auto&) { a.touched = {ServiceRef::vendor("fastly")}; },
         [](const IncidentContent& c) { EXPECT_EQ(c.touches, ""); }},
        {"resolved", [](IncidentAssessment& a, auto&) { a.incident.resolved = hoursBefore(1); },
         [](const IncidentContent& c) {
             EXPECT_EQ(c.subtitle, "Stripe · 28 Oct · resolved");
             EXPECT_TRUE(c.resolved);
         }},
        {"a file address", [](IncidentAssessment& a, auto&) { a.incident.url = "file:///etc/passwd"; },
         [](const IncidentContent& c) { EXPECT_FALSE(c.link); }},
        {"an address without a host", [](IncidentAssessment& a, auto&) { a.incident.url = "https:///incidents"; },
         [](const IncidentContent& c) { EXPECT_FALSE(c.link); }},
        {"no address", [](IncidentAssessment& a, auto&) { a.incident.url.reset(); },
         [](const IncidentContent& c) { EXPECT_FALSE(c.link); }},
    };
    // Each case gets its own copies of the assessment and the app, so no change carries over to
    // the next case. SCOPED_TRACE adds the case name to any failure.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        IncidentAssessment assessment = stripeIncident();
        std::optional<WatchedApp> app = shop();
        c.change(assessment, app);
        c.expect(readContent(assessment, app));
    }
}

}  // namespace
}  // namespace quillmere
