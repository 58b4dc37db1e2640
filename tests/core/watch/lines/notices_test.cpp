/*
 * Checks Notices, which words the public notice for a vendor incident from four inputs: its
 * assessment, the reach that IncidentReach decides for it, the app's stack and the vendor
 * catalogue. A Rest value tells it what is known of the rest of the app. The helpers build a small
 * catalogue, stack entries and assessments whose touched list holds what the incident reached.
 * draft and allClear wrap the Notices functions with a decision taken at the incident's start. The
 * tests cover which feature a draft names and when it falls back to general wording, the all-clear
 * variants, wording as of an earlier read, planned maintenance, upper-casing a feature that opens
 * a sentence, and mapping a vendor category to a provider role.
 */
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/watch/lines/notices.hpp"

namespace quillmere {
namespace {

// Only id, name and category are set; every other Vendor field keeps its default.
Vendor vendor(std::string id, std::string name, std::string category) {
    Vendor made;
    made.id = std::move(id);
    made.name = std::move(name);
    made.category = std::move(category);
    return made;
}

// The categories are "payments", "media" and "ai". The "media" category matches no role, so the
// cloudinary cases expect plain "provider".
Catalogue catalogue() {
    Catalogue made;
    made.vendors = {vendor("stripe", "Stripe", "payments"), vendor("cloudinary", "Cloudinary", "media"),
                    vendor("openai", "OpenAI", "ai")};
    return made;
}

// Reliance defaults to degrades, so only services given stopsApp can make a draft fall back to the
// general wording.
UsedService used(ServiceRef service, std::optional<std::string> feature, Reliance reliance = Reliance::degrades) {
    return UsedService{std::move(service), {}, std::move(feature), reliance, false};
}

// checkout and billing are two products of one vendor. stripeAPI is the vendor as a whole, which
// no stack here lists, so touching it touches nothing of the stack.
const ServiceRef checkout = ServiceRef::product("stripe", "checkout");
const ServiceRef billing = ServiceRef::product("stripe", "billing");
const ServiceRef stripeAPI = ServiceRef::vendor("stripe");

// The app is always "Shop" and the incident id is the vendor id with a fixed suffix; the verdict
// defaults to affecting.
IncidentAssessment assessed(std::string vendorID, std::vector<ServiceRef> touched,
                            IncidentVerdict verdict = IncidentVerdict::affecting("Checkout calls the API.")) {
    Incident incident;
    incident.id = vendorID + ":01HX";
    incident.vendor = std::move(vendorID);
    incident.title = "Elevated API error rates";
    return IncidentAssessment{incident, "Shop", std::move(verdict), std::move(touched), true, true, false};
}

// Used where the incident might have reached the app without being said to.
const IncidentVerdict mightHave = IncidentVerdict::mightHave("Shop uses Stripe, which didn't say which part.");

// The notices of an incident as its decision has it while it runs.
Notice draft(const IncidentAssessment& assessment, const AppStack& stack, const Catalogue& catalogue,
             const Notices::Rest& rest = {}) {
    // Reach is decided as of the incident's own start time, so the notice reads as though the
    // incident is still running.
    return Notices::draft(assessment, IncidentReach::decide(assessment, assessment.incident.started), stack, catalogue,
                          rest);
}

// Same decision as draft; a default Rest gives the full all-clear wording.
Notice allClear(const IncidentAssessment& assessment, const AppStack& stack, const Notices::Rest& rest = {}) {
    return Notices::allClear(assessment, IncidentReach::decide(assessment, assessment.incident.started), stack, rest);
}

// This is the draft message when no feature can be named, when nothing in the stack is touched, or
// when a touched service stops the app.
const std::string general = "One of the services we rely on is having problems, so parts of Shop may not work for a "
                            "while. We're watching it closely and will post here as soon as it's resolved.";

// The role comes from providerRole; for example, category "payments" gives "Our payment provider
// is having problems, so checkout may not work".
std::string featureMessage(const std::string& role, const std::string& feature) {
    return "Our " + role + " is having problems, so " + feature +
           " may not work for a while. Everything else in Shop works as usual. We'll post here as soon as it's "
           "resolved.";
}

TEST(Notices, DraftNamesTheFirstTouchedFeatureUnlessATouchedServiceStopsTheApp) {
    // A draft names the feature of the first stack service that is touched and has a feature,
    // going by stack order, not by touched order. It falls back to the general wording when any
    // touched service has stopsApp, when nothing of the stack is touched, or when no touched
    // service has a feature. An empty feature still counts, which gives the title " may not work
    // for a while". A vendor that the catalogue lacks gets the role "provider".
    const struct {
        const char* name;
        std::string vendorID;
        std::vector<UsedService> services;
        std::vector<ServiceRef> touched;
        Notice notice;
    } cases[] = {
        {"feature of a payments vendor",
         "stripe",
         {used(checkout, "checkout")},
         {checkout},
         {"Checkout may not work for a while", featureMessage("payment provider", "checkout")}},
        {"another touched service stops the app",
         "stripe",
         {used(checkout, "checkout"), used(billing, "subscriptions", Reliance::stopsApp)},
         {checkout, billing},
         {"Shop is having problems", general}},
        {"an untouched service that stops the app does not count",
         "stripe",
         {used(checkout, "checkout"), used(billing, "subscriptions", Reliance::stopsApp)},
         {checkout},
         {"Checkout may not work for a while", featureMessage("payment provider", "checkout")}},
        {"nothing of the stack touched",
         "stripe",
         {used(checkout, "checkout")},
         {stripeAPI},
         {"Shop is having problems", general}},
        {"no touched service names a feature",
         "stripe",
         {used(checkout, std::nullopt)},
         {checkout},
         {"Shop is having problems", general}},
        {"stack order decides, featureless services are passed over",
         "cloudinary",
         {used(ServiceRef::vendor("cloudinary"), std::nullopt),
          used(ServiceRef::product("cloudinary", "images"), "photo storage"),
          used(ServiceRef::product("cloudinary", "ai"), "captions")},
         {ServiceRef::product("cloudinary", "ai"), ServiceRef::product("cloudinary", "images"),
          ServiceRef::vendor("cloudinary")},
         {"Photo storage may not work for a while", featureMessage("provider", "photo storage")}},
        {"an empty feature counts as present",
         "stripe",
         {used(checkout, ""), used(billing, "subscriptions")},
         {checkout, billing},
         {" may not work for a while", featureMessage("payment provider", "")}},
        {"vendor missing from the catalogue",
         "lemonsqueezy",
         {used(ServiceRef::vendor("lemonsqueezy"), "licence checks")},
         {ServiceRef::vendor("lemonsqueezy")},
         {"Licence checks may not work for a while", featureMessage("provider", "licence checks")}},
    };
    // In the cloudinary case the touched list starts with "ai", but "images" comes earlier in the
    // stack and has a feature, so the draft says "Photo storage", skipping the featureless vendor
    // entry.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case builds a fresh stack that has only its services set.
        AppStack stack;
        stack.services = c.services;
        EXPECT_EQ(draft(assessed(c.vendorID, c.touched), stack, catalogue()), c.notice);
    }
}

TEST(Notices, AllClearLooksOnlyAtTheFirstTouchedServiceOfTheStack) {
    // allClear looks only at the first touched service in stack order. If that service has no
    // feature, the message is general even when a later one has one: checkout (no feature)
    // followed by billing ("subscriptions") gives "Everything in Shop works as usual again."
    // Reliance changes nothing here.
    const struct {
        const char* name;
        std::vector<UsedService> services;
        std::vector<ServiceRef> touched;
        const char* message;
    } cases[] = {
        {"first touched service has a feature",
         {used(ServiceRef::product("cloudinary", "images"), "photo storage"),
          used(ServiceRef::product("cloudinary", "ai"), "captions")},
         {ServiceRef::product("cloudinary", "ai"), ServiceRef::product("cloudinary", "images")},
         "Photo storage and everything else in Shop work as usual again. Thank you for your patience."},
        {"first touched service has none, a later one has",
         {used(checkout, std::nullopt), used(billing, "subscriptions")},
         {checkout, billing},
         "Everything in Shop works as usual again. Thank you for your patience."},
        {"reliance plays no part",
         {used(checkout, "checkout", Reliance::stopsApp)},
         {checkout},
         "Checkout and everything else in Shop work as usual again. Thank you for your patience."},
        {"nothing of the stack touched",
         {used(checkout, "checkout")},
         {stripeAPI},
         "Everything in Shop works as usual again. Thank you for your patience."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AppStack stack;
        stack.services = c.services;
        // With the default Rest, every case shares the same title.
        EXPECT_EQ(allClear(assessed("stripe", c.touched), stack),
                  (Notice{"Shop is working normally again", c.message}));
    }
}

TEST(Notices, TheAllClearSpeaksOnlyOfWhatTheIncidentTouchedWhenTheRestIsNotKnownToWork) {
    // In the cases below, this value is labelled the rest not read.
    const Notices::Rest unread{false, false};
    // This value is labelled another incident still open, with the rest read; like the unread
    // value, it narrows the all-clear.
    const Notices::Rest anotherOpen{true, true};
    // A default Rest gives the full "everything else works again" wording. The other Rest values
    // narrow it to what the incident touched: with checkout named, "The problem with checkout in
    // Shop is resolved"; with no feature, "The problem that affected Shop is resolved". A
    // might-have says "may have affected". A might-have with the rest read drops "again" and says
    // "Shop is working normally".
    const struct {
        const char* name;
        std::vector<UsedService> services;
        std::vector<ServiceRef> touched;
        IncidentVerdict verdict;
        Notices::Rest rest;
        Notice notice;
    } cases[] = {
        {"the rest read", {used(checkout, "checkout")}, {checkout}, IncidentVerdict::affecting("x"), {},
         {"Shop is working normally again",
          "Checkout and everything else in Shop work as usual again. Thank you for your patience."}},
        {"a feature touched, the rest not read",
         {used(checkout, "checkout"), used(billing, std::nullopt)}, {checkout}, IncidentVerdict::affecting("x"),
         unread,
         {"The problem with checkout is resolved",
          "The problem with checkout in Shop is resolved. Thank you for your patience."}},
        {"no feature touched, the rest not read",
         {used(checkout, std::nullopt), used(billing, std::nullopt)}, {checkout}, IncidentVerdict::affecting("x"),
         unread,
         {"The problem in Shop is resolved",
          "The problem that affected Shop is resolved. Thank you for your patience."}},
        {"another incident still open for the app, the rest read",
         {used(checkout, "checkout"), used(billing, std::nullopt)}, {checkout}, IncidentVerdict::affecting("x"),
         anotherOpen,
         {"The problem with checkout is resolved",
          "The problem with checkout in Shop is resolved. Thank you for your patience."}},
        {"a might-have with no feature, the rest not read",
         {used(checkout, std::nullopt)}, {checkout}, mightHave, unread,
         {"The problem that may have affected Shop is resolved",
          "The problem that may have affected Shop is resolved. Thank you for your patience."}},
        {"a feature touched, the rest read, what it touched not read now",
         {used(checkout, "checkout"), used(billing, std::nullopt)}, {checkout}, IncidentVerdict::affecting("x"),
         {true, false, false},
         {"The problem with checkout is resolved",
          "The problem with checkout in Shop is resolved. Thank you for your patience."}},
        {"a might-have, the rest read: nothing works \"again\" that wasn't said to stop",
         {used(checkout, std::nullopt)}, {checkout}, mightHave, {},
         {"Shop is working normally", "Everything in Shop works as usual. Thank you for your patience."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AppStack stack;
        stack.services = c.services;
        EXPECT_EQ(allClear(assessed("stripe", c.touched, c.verdict), stack, c.rest), c.notice);
    }
}

TEST(Notices, ADraftSaysTheRestWorksOnlyWhenItDoesAndAMightHaveOnlyThatTheAppMayBeHavingProblems) {
    AppStack stack;
    stack.services = {used(checkout, "checkout"), used(billing, std::nullopt)};
    const auto affected = assessed("stripe", {checkout});
    // A default Rest adds "Everything else in Shop works as usual."; with {false, true} that
    // sentence is left out of the message.
    EXPECT_EQ(draft(affected, stack, catalogue(), {}).message, featureMessage("payment provider", "checkout"));
    EXPECT_EQ(draft(affected, stack, catalogue(), {false, true}).message,
              "Our payment provider is having problems, so checkout may not work for a while. We'll post here as soon "
              "as it's resolved.");

    // This AppStack hides the namespace-level general message string for the rest of this test.
    AppStack general;
    general.services = {used(checkout, std::nullopt)};
    // With no feature to name, a might-have title says "may be having problems" where an affecting
    // one says "is having problems".
    EXPECT_EQ(draft(assessed("stripe", {checkout}, mightHave), general, catalogue()).title,
              "Shop may be having problems");
    EXPECT_EQ(draft(assessed("stripe", {checkout}), general, catalogue()).title, "Shop is having problems");
}

// Open when its vendor was last read, days ago: the draft speaks as of that read, never of now.
TEST(Notices, ADraftOfAnIncidentOpenWhenLastReadSpeaksAsOfThatRead) {
    AppStack featured;
    featured.services = {used(checkout, "checkout"), used(billing, std::nullopt)};
    AppStack general;
    general.services = {used(checkout, std::nullopt)};
    // Setting readUntil moves the draft into the past: "When we last checked", "may not have
    // worked", ending with "as soon as we know more".
    const auto lastRead = [](IncidentAssessment assessment) {
        assessment.readUntil = *civilDate(2026, 12, 11, 10);
        return assessment;
    };
    const struct {
        const char* name;
        IncidentAssessment assessment;
        // The reference binds to featured or general, both of which outlive the case array.
        const AppStack& stack;
        Notices::Rest rest;
        Notice notice;
    } cases[] = {
        {"a feature, the rest read", lastRead(assessed("stripe", {checkout}, mightHave)), featured, {},
         {"Checkout may not have worked for a while",
          "When we last checked, our payment provider was having problems, so checkout may not have worked for a "
          "while. Everything else in Shop works as usual. We'll post here as soon as we know more."}},
        {"a feature, the rest not read", lastRead(assessed("stripe", {checkout}, mightHave)), featured,
         {false, false},
         {"Checkout may not have worked for a while",
          "When we last checked, our payment provider was having problems, so checkout may not have worked for a "
          "while. We'll post here as soon as we know more."}},
        {"no feature, might have", lastRead(assessed("stripe", {checkout}, mightHave)), general, {},
         {"Shop may have been having problems",
          "When we last checked, one of the services we rely on was having problems, so parts of Shop may not have "
          "worked for a while. We'll post here as soon as we know more."}},
        {"no feature, affecting", lastRead(assessed("stripe", {checkout})), general, {},
         {"Shop was having problems",
          "When we last checked, one of the services we rely on was having problems, so parts of Shop may not have "
          "worked for a while. We'll post here as soon as we know more."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(draft(c.assessment, c.stack, catalogue(), c.rest), c.notice);
    }
}

// Planned maintenance is drafted as maintenance, never as problems, as its decision has it: now, as of the last
// read, and once over.
TEST(Notices, PlannedMaintenanceIsDraftedAsMaintenance) {
    AppStack featured;
    featured.services = {used(checkout, "checkout"), used(billing, std::nullopt)};
    AppStack general;
    general.services = {used(checkout, std::nullopt)};
    // Marking isMaintenance changes the wording to maintenance. readUntil moves it to the past,
    // and a resolved time lets allClear say the maintenance "is over".
    const auto maintenance = [](IncidentAssessment assessment, bool lastRead = false, bool over = false) {
        assessment.incident.isMaintenance = true;
        if (lastRead) assessment.readUntil = *civilDate(2026, 12, 11, 10);
        if (over) assessment.incident.resolved = *civilDate(2026, 12, 11, 12);
        return assessment;
    };
    // Planned maintenance is judged only a might-have.
    const auto planned = IncidentVerdict::mightHave("Planned maintenance on what Shop uses: checkout");
    const struct {
        const char* name;
        Notice notice;
        Notice expected;
    } cases[] = {
        {"a feature", draft(maintenance(assessed("stripe", {checkout}, planned)), featured, catalogue()),
         {"Checkout may not work for a while",
          "Our payment provider has planned maintenance, so checkout may not work for a while. Everything else in "
          "Shop works as usual. We'll post here as soon as it's over."}},
        {"no feature", draft(maintenance(assessed("stripe", {checkout}, planned)), general, catalogue()),
         {"Planned maintenance may affect Shop",
          "One of the services we rely on has planned maintenance, so parts of Shop may not work for a while. We'll "
          "post here as soon as it's over."}},
        {"a feature, when last read", draft(maintenance(assessed("stripe", {checkout}, planned), true), featured,
                                            catalogue(), {false, false}),
         {"Checkout may not have worked for a while",
          "When we last checked, our payment provider had planned maintenance under way, so checkout may not have "
          "worked for a while. We'll post here as soon as we know more."}},
        {"no feature, when last read", draft(maintenance(assessed("stripe", {checkout}, planned), true), general,
                                             catalogue()),
         {"Planned maintenance may have affected Shop",
          "When we last checked, one of the services we rely on had planned maintenance under way, so parts of Shop "
          "may not have worked for a while. We'll post here as soon as we know more."}},
        {"over, a feature, the rest not read",
         allClear(maintenance(assessed("stripe", {checkout}, planned), false, true), featured, {false, false}),
         {"The maintenance of checkout is over",
          "The planned maintenance of checkout in Shop is over. Thank you for your patience."}},
        {"over, no feature, the rest not read",
         allClear(maintenance(assessed("stripe", {checkout}, planned), false, true), general, {false, false}),
         {"The maintenance that may have affected Shop is over",
          "The planned maintenance that may have affected Shop is over. Thank you for your patience."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.notice, c.expected);
        // Each maintenance message must avoid the word "problem", while the feature titles stay
        // the same as for an outage.
        EXPECT_EQ(c.notice.message.find("problem"), std::string::npos);
    }
}

TEST(Notices, FeatureOpeningASentenceHasItsFirstCharacterFullyUpperCased) {
    const struct {
        // Only the first character changes, and it is upper-cased fully even when that makes more
        // than one letter: sharp s (U+00DF) becomes "SS" and the fi ligature (U+FB01) becomes
        // "FI". A combining accent stays after the upper-cased base letter, "iOS" becomes "IOS", a
        // leading digit is left unchanged, and an empty feature gives an empty opening.
        const char* feature;
        const char* opening;
    } cases[] = {
        {"photo storage", "Photo storage"},
        {"iOS sign-in", "IOS sign-in"},
        {"\u00e9tiquettes", "\u00c9tiquettes"},
        {"e\u0301tiquettes", "E\u0301tiquettes"},
        {"\ufb01le uploads", "FIle uploads"},
        {"\u00dfync", "SSync"},
        {"2FA codes", "2FA codes"},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.feature);
        AppStack stack;
        stack.services = {used(checkout, c.feature)};
        const auto assessment = assessed("stripe", {checkout});
        EXPECT_EQ(draft(assessment, stack, catalogue()).title,
                  std::string(c.opening) + " may not work for a while");
        EXPECT_EQ(allClear(assessment, stack).message,
                  std::string(c.opening) + " and everything else in Shop work as usual again. Thank you for your "
                                           "patience.");
        // Inside the sentence the feature appears exactly as written.
        EXPECT_NE(draft(assessment, stack, catalogue()).message.find("so " + std::string(c.feature) + " may"),
                  std::string::npos);
    }
}

TEST(Notices, ProviderRoleFollowsTheVendorsCategoryExactly) {
    // Categories match exactly and case-sensitively: "Payments", "dns" and the empty category all
    // fall back to "provider". Both "cloud" and "hosting" give "hosting provider".
    const struct {
        const char* category;
        const char* role;
    } cases[] = {
        {"payments", "payment provider"},  {"ai", "AI provider"},          {"cloud", "hosting provider"},
        {"hosting", "hosting provider"},   {"mail", "email provider"},     {"auth", "sign-in provider"},
        {"data", "database provider"},     {"messaging", "messaging provider"},
        {"Payments", "provider"},          {"dns", "provider"},            {"", "provider"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.category);
        Catalogue known;
        known.vendors = {vendor("acme", "Acme", c.category)};
        EXPECT_EQ(Notices::providerRole("acme", known), c.role);
    }
    // A vendor id missing from the catalogue also gives "provider".
    EXPECT_EQ(Notices::providerRole("nobody", catalogue()), "provider");
    EXPECT_EQ(Notices::providerRole("openai", catalogue()), "AI provider");
}

}  // namespace
}  // namespace quillmere
