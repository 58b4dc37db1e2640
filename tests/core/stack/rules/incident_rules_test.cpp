#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "core/fetch/connectors/github_runs.hpp"
#include "core/stack/rules/incident_rules.hpp"

namespace quillmere {
namespace {

using Names = std::vector<std::string>;
using Refs = std::vector<ServiceRef>;

Date at(int hour, int minute = 0) { return *civilDate(2026, 3, 2, hour, minute); }

Product product(std::string id, std::string name, Names statusMatch) {
    Product made;
    made.id = std::move(id);
    made.name = std::move(name);
    made.statusMatch = std::move(statusMatch);
    return made;
}

Vendor vendor(std::string id, std::string name, std::string category, std::optional<Names> statusMatch,
              std::optional<std::vector<Product>> products = std::nullopt) {
    Vendor made;
    made.id = std::move(id);
    made.name = std::move(name);
    made.category = std::move(category);
    made.statusMatch = std::move(statusMatch);
    made.products = std::move(products);
    return made;
}

// acme: component names of its own and two products. plainco: no component names, no products (its
//   whole page is the service). prodco: no component names, one product. emptyco: an empty (not absent)
//   list of component names. github: a code host with its workflow runs as a product. Three AI vendors with
//   their model families.
IncidentRules rules() {
    Catalogue catalogue;
    catalogue.vendors = {
        vendor("acme", "Acme", "payments", Names{"API", "Dashboard"},
               std::vector<Product>{product("checkout", "Checkout", {"Checkout", "Payment Links"}),
                                    product("billing", "Billing", {})}),
        vendor("plainco", "PlainCo", "hosting", std::nullopt),
        vendor("prodco", "ProdCo", "hosting", std::nullopt, std::vector<Product>{product("edge", "Edge", {"Edge"})}),
        vendor("emptyco", "EmptyCo", "hosting", Names{}, std::vector<Product>{}),
        vendor("github", "GitHub", "code", Names{"Actions", "Git Operations"},
               std::vector<Product>{product("github-actions", "Actions", {"Actions"})}),
        vendor("anthropic", "Anthropic", "ai", std::nullopt),
        vendor("openai", "OpenAI", "ai", std::nullopt),
        vendor("gemini-api", "Gemini API", "ai", std::nullopt),
    };
    catalogue.modelFamilies = {
        ModelFamily{"claude-", "anthropic", "anthropic-deprecations", std::nullopt},
        ModelFamily{"gpt-", "openai", "openai-deprecations", std::nullopt},
        ModelFamily{"gemini-", "gemini-api", "gemini-deprecations", std::nullopt},
    };
    return IncidentRules{std::move(catalogue)};
}

UsedService uses(ServiceRef service, Names regions = {}, std::optional<std::string> feature = std::nullopt) {
    return UsedService{std::move(service), std::move(regions), std::move(feature), Reliance::stopsApp, false};
}

AppStack stackOf(std::vector<UsedService> services, Names models = {}) {
    AppStack stack;
    stack.services = std::move(services);
    stack.models = std::move(models);
    return stack;
}

// Open since 10:00 unless told otherwise.
Incident incident(std::string vendor, Names components = {}, Names locations = {}) {
    Incident made;
    made.id = vendor + ":1";
    made.vendor = std::move(vendor);
    made.title = "Elevated error rates";
    made.started = at(10);
    made.updated = at(10);
    made.components = std::move(components);
    made.locations = std::move(locations);
    return made;
}

SideSignal signal(SideSignal::Outcome outcome, Date from, Date to, std::string detail,
                  std::optional<ServiceRef> service = std::nullopt, std::string app = "Shop") {
    return SideSignal{std::move(app), std::move(service), outcome, from, to, std::move(detail)};
}

const SideSignal::Outcome failed = SideSignal::Outcome::failed;
const SideSignal::Outcome passed = SideSignal::Outcome::passed;
const SideSignal::Outcome noActivity = SideSignal::Outcome::noActivity;

void expectJudgement(const IncidentRules::Judgement& judgement, std::string_view word, std::string_view reason,
                     const Refs& touched) {
    EXPECT_EQ(judgement.verdict.word(), word);
    EXPECT_EQ(judgement.verdict.reason(), reason);
    EXPECT_EQ(judgement.touched, touched);
}

IncidentRules::Judgement judge(const Incident& incident, const AppStack& stack,
                               const std::vector<SideSignal>& signals = {}, Date now = at(18)) {
    return rules().judge(incident, "Shop", stack, signals, now);
}

const ServiceRef acme = ServiceRef::vendor("acme");
const ServiceRef checkout = ServiceRef::product("acme", "checkout");
const ServiceRef billing = ServiceRef::product("acme", "billing");
const ServiceRef github = ServiceRef::vendor("github");

TEST(IncidentRules, UnknownOrUnusedVendorIsNotYouWithoutTouchedServices) {
    const AppStack stack = stackOf({uses(acme), uses(ServiceRef::technology("acme"))});
    expectJudgement(judge(incident("nobody"), stack), "not you", "Not a vendor Quillmere knows", {});
    expectJudgement(judge(incident("plainco"), stack), "not you", "Shop doesn't use PlainCo", {});
    // A technology with the vendor's id is not the vendor.
    expectJudgement(judge(incident("acme"), stackOf({uses(ServiceRef::technology("acme"))})), "not you",
                    "Shop doesn't use Acme", {});
}

TEST(IncidentRules, ComponentsChooseTheUsedServicesTheyName) {
    struct Case {
        const char* name;
        Incident incident;
        AppStack stack;
        const char* word;
        std::string reason;
        Refs touched;
    };
    const Case cases[] = {
        {"no components name every vendor and product reference, never a technology", incident("acme"),
         stackOf({uses(acme), uses(ServiceRef::technology("queue")), uses(checkout), uses(billing)}), "might have",
         "Acme didn't say which part; Shop uses Acme, Checkout and Billing", {acme, checkout, billing}},
        {"a vendor component names the vendor reference only", incident("acme", {"Dashboard"}),
         stackOf({uses(acme), uses(checkout)}), "might have",
         "Shop uses Acme; nothing on your side to say either way", {acme}},
        {"a product component names that product only", incident("acme", {"Search", "Payment Links"}),
         stackOf({uses(acme), uses(checkout), uses(billing)}), "might have",
         "Shop uses Checkout; nothing on your side to say either way", {checkout}},
        {"names are compared exactly", incident("acme", {"api", "checkout"}), stackOf({uses(acme), uses(checkout)}),
         "not you", "Only api and checkout, which Shop doesn't use", {}},
        {"a product the catalogue lacks has no component names", incident("acme", {"Checkout"}),
         stackOf({uses(ServiceRef::product("acme", "gone"))}), "not you", "Only Checkout, which Shop doesn't use", {}},
        {"no component names and no products: the vendor reference matches any component",
         incident("plainco", {"Builds", "DNS"}), stackOf({uses(ServiceRef::vendor("plainco"))}), "might have",
         "Shop uses PlainCo; nothing on your side to say either way", {ServiceRef::vendor("plainco")}},
        {"no component names but products: the vendor reference needs a named component",
         incident("prodco", {"Builds"}), stackOf({uses(ServiceRef::vendor("prodco"))}), "not you",
         "Only Builds, which Shop doesn't use", {}},
        {"no component names but products: an incident without components still names it", incident("prodco"),
         stackOf({uses(ServiceRef::vendor("prodco"))}), "might have", "ProdCo didn't say which part; Shop uses ProdCo",
         {ServiceRef::vendor("prodco")}},
        {"an empty list of component names is not an absent one", incident("emptyco", {"Builds"}),
         stackOf({uses(ServiceRef::vendor("emptyco"))}), "not you", "Only Builds, which Shop doesn't use", {}},
        {"several components listed in the reason", incident("acme", {"Search", "Radar", "Issuing"}),
         stackOf({uses(acme)}), "not you", "Only Search, Radar and Issuing, which Shop doesn't use", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        expectJudgement(judge(c.incident, c.stack), c.word, c.reason, c.touched);
    }
}

TEST(IncidentRules, LongComponentListIsClippedInTheReason) {
    // "Alpha, Beta and Gamma" style lists: 80 characters stay whole, 81 are cut to 79 and "…".
    const std::string eighty(80, 'x');
    const std::string eightyOne = std::string(78, 'y') + " z";  // 80 characters with a space before the last
    const AppStack stack = stackOf({uses(acme)});
    expectJudgement(judge(incident("acme", {eighty}), stack), "not you", "Only " + eighty + ", which Shop doesn't use", {});
    expectJudgement(judge(incident("acme", {eighty + "w"}), stack), "not you",
                    "Only " + std::string(79, 'x') + "\u2026, which Shop doesn't use", {});
    // The cut falls after the space: it is trimmed before the ellipsis.
    expectJudgement(judge(incident("acme", {eightyOne + "q"}), stack), "not you",
                    "Only " + std::string(78, 'y') + "\u2026, which Shop doesn't use", {});
    // Two components whose joined list passes 80 characters; characters, not bytes, are counted.
    const std::string accented = "\u00C9" + std::string(39, 'e');  // 40 characters, 41 bytes
    expectJudgement(judge(incident("acme", {accented, accented}), stack), "not you",
                    "Only " + accented + " and \u00C9" + std::string(33, 'e') + "\u2026, which Shop doesn't use", {});
}

TEST(IncidentRules, RegionRuleKeepsServicesInTheIncidentsLocations) {
    struct Case {
        const char* name;
        Names locations;
        std::vector<UsedService> services;
        const char* word;
        std::string reason;
        Refs touched;
    };
    const std::string bothUsed = "Shop uses Acme and Checkout; nothing on your side to say either way";
    const Case cases[] = {
        {"a narrower location keeps a service in the wider region", {"eu-west-1"}, {uses(acme, {"eu"})}, "might have",
         "Shop uses Acme; nothing on your side to say either way", {acme}},
        {"a wider location keeps a service in a narrower region", {"eu"}, {uses(acme, {"eu-central-1"})}, "might have",
         "Shop uses Acme; nothing on your side to say either way", {acme}},
        {"a mere prefix is not a region", {"europe"}, {uses(acme, {"eu"})}, "not you", "Only in europe; Shop runs in eu",
         {}},
        {"a region that only starts like the location is not in it", {"eu"}, {uses(acme, {"europe-west1"})}, "not you",
         "Only in eu; Shop runs in europe-west1", {}},
        {"only the services in the locations are touched", {"us-east-1", "ap-south-1"},
         {uses(acme, {"eu-west-1", "us-east-1"}), uses(checkout, {"eu-west-1"})}, "might have",
         "Shop uses Acme; nothing on your side to say either way", {acme}},
        {"every region of every matched service once, sorted", {"us-east-1", "ap-south-1"},
         {uses(acme, {"eu-west-1", "ca-central-1"}), uses(checkout, {"eu-west-1", "af-south-1"})}, "not you",
         "Only in us-east-1 and ap-south-1; Shop runs in af-south-1, ca-central-1 and eu-west-1", {}},
        {"\"global\" switches the rule off", {"us-east-1", "global"}, {uses(acme, {"eu"}), uses(checkout, {"eu"})},
         "might have", bothUsed, {acme, checkout}},
        {"\"Global\" is not \"global\"", {"Global"}, {uses(acme, {"eu"})}, "not you", "Only in Global; Shop runs in eu", {}},
        {"a matched service without regions switches the rule off", {"us-east-1"},
         {uses(acme, {"eu"}), uses(checkout)}, "might have", bothUsed, {acme, checkout}},
        {"an unmatched service without regions does not", {"us-east-1"}, {uses(acme, {"eu"}), uses(billing)}, "not you",
         "Only in us-east-1; Shop runs in eu", {}},
        {"no locations switch the rule off", {}, {uses(acme, {"eu"})}, "might have",
         "Shop uses Acme; nothing on your side to say either way", {acme}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        expectJudgement(judge(incident("acme", {"API", "Checkout"}, c.locations), stackOf(c.services)), c.word, c.reason,
                        c.touched);
    }
}

TEST(IncidentRules, ModelRuleClearsIncidentsAboutOtherModels) {
    struct Case {
        const char* name;
        std::string vendor;
        std::string title;
        std::vector<std::string> updates;
        Names models;
        const char* word;
        std::string reason;
    };
    // Characters, not bytes: each "é" is one character in two bytes.
    const auto accents = [](int count) {
        std::string text;
        for (int i = 0; i < count; ++i) text += "\u00E9";
        return text;
    };
    const std::string mentionEndsAt400 = accents(391) + " Opus 4.1 is down";
    const std::string mentionCutAt400 = accents(396) + " Opus 4.1 is down";
    const Case cases[] = {
        {"a mention of another model", "anthropic", "Elevated errors on Opus 4.1", {}, {"claude-sonnet-4-5"}, "not you",
         "Shop calls Sonnet 4.5"},
        {"every app model of the vendor is listed, others left out", "anthropic", "Errors on Opus 4.1", {},
         {"claude-3-haiku-20240307", "gpt-4o", "claude-sonnet-4-5"}, "not you", "Shop calls Haiku 3.20240307 and Sonnet 4.5"},
        {"a mention of the app's model", "anthropic", "Errors on Opus 4.1 and Sonnet 4.5", {}, {"claude-sonnet-4-5"},
         "might have", "Anthropic didn't say which part; Shop uses Anthropic"},
        {"a family mention without a version names every version", "anthropic", "Sonnet is slow", {},
         {"claude-3-5-sonnet-20241022"}, "might have", "Anthropic didn't say which part; Shop uses Anthropic"},
        {"no mention skips the rule", "anthropic", "Elevated errors", {}, {"claude-sonnet-4-5"}, "might have",
         "Anthropic didn't say which part; Shop uses Anthropic"},
        {"no model of the vendor skips the rule", "anthropic", "Errors on Opus 4.1", {}, {"gpt-4o"}, "might have",
         "Anthropic didn't say which part; Shop uses Anthropic"},
        {"the last update counts", "anthropic", "Elevated errors", {"Sonnet 4.5 affected", "Now only Opus 4.1"},
         {"claude-sonnet-4-5"}, "not you", "Shop calls Sonnet 4.5"},
        {"an earlier update does not", "anthropic", "Elevated errors", {"Opus 4.1 affected", "Investigating"},
         {"claude-sonnet-4-5"}, "might have", "Anthropic didn't say which part; Shop uses Anthropic"},
        {"a mention within the first 400 characters of the update counts", "anthropic", "Elevated errors",
         {mentionEndsAt400}, {"claude-sonnet-4-5"}, "not you", "Shop calls Sonnet 4.5"},
        {"a mention cut by them does not", "anthropic", "Elevated errors", {mentionCutAt400}, {"claude-sonnet-4-5"},
         "might have", "Anthropic didn't say which part; Shop uses Anthropic"},
        {"openai snapshots match their model", "openai", "GPT-4o errors", {}, {"gpt-4o-2024-08-06"}, "might have",
         "OpenAI didn't say which part; Shop uses OpenAI"},
        {"openai other model", "openai", "GPT-4o-mini errors", {}, {"gpt-4o-2024-08-06"}, "not you",
         "Shop calls gpt-4o-2024-08-06"},
        {"gemini tiers", "gemini-api", "Gemini 2.5 Flash Lite latency", {}, {"gemini-2.5-pro"}, "not you",
         "Shop calls gemini-2.5-pro"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Incident made = incident(c.vendor);
        made.title = c.title;
        for (const auto& text : c.updates) made.updates.push_back(IncidentUpdate{at(11), "Investigating", text});
        const auto judgement = judge(made, stackOf({uses(ServiceRef::vendor(c.vendor))}, c.models));
        expectJudgement(judgement, c.word, c.reason,
                        judgement.verdict.isNotYou() ? Refs{} : Refs{ServiceRef::vendor(c.vendor)});
    }
}

TEST(IncidentRules, WithoutUpdatesOnlyTheTitleAndASpaceAreSearched) {
    const AppStack stack = stackOf({uses(ServiceRef::vendor("anthropic"))}, {"claude-opus-4-5"});
    Incident made = incident("anthropic");
    made.title = "Slow responses from Sonnet";
    expectJudgement(judge(made, stack), "not you", "Shop calls Opus 4.5", {});
    // "Opus" alone names every Opus.
    made.title = "Slow responses from Opus";
    expectJudgement(judge(made, stack), "might have", "Anthropic didn't say which part; Shop uses Anthropic",
                    {ServiceRef::vendor("anthropic")});
    // The title and the last update are joined by one space, so the version after it belongs to the mention.
    made.updates.push_back(IncidentUpdate{at(11), "Update", "4.1 only"});
    expectJudgement(judge(made, stack), "not you", "Shop calls Opus 4.5", {});
}

TEST(IncidentRules, FailedSignalDuringTheIncidentMakesItAffecting) {
    struct Case {
        const char* name;
        std::string vendor;
        std::vector<SideSignal> signals;
        std::optional<Date> resolved;
        const char* word;
        std::string reason;
    };
    const std::string acmeMightHave = "Acme didn't say which part; Shop uses Acme";
    const std::string githubMightHave = "GitHub didn't say which part; Shop uses GitHub";
    const Case cases[] = {
        {"a failed signal about a touched service", "acme",
         {signal(failed, at(11), at(12), "Checkout calls failed 4 times.", acme)}, std::nullopt, "affecting you",
         "Checkout calls failed 4 times."},
        {"a failed run without a service, for a vendor that is not code", "acme",
         {signal(failed, at(11), at(12), "Deploy failed at 11:02.")}, std::nullopt, "affecting you",
         "Deploy failed at 11:02."},
        {"a failed run without a service, for a code host only", "github",
         {signal(failed, at(11), at(12), "Deploy failed at 11:02.")}, std::nullopt, "might have", githubMightHave},
        {"a failed signal about the code host itself", "github",
         {signal(failed, at(11), at(12), "Actions failed.", github)}, std::nullopt, "affecting you", "Actions failed."},
        {"a failed signal about another service", "acme",
         {signal(failed, at(11), at(12), "Mail failed.", ServiceRef::vendor("plainco"))}, std::nullopt, "might have",
         acmeMightHave},
        {"a failed signal for another app", "acme",
         {signal(failed, at(11), at(12), "Other failed.", acme, "Blog")}, std::nullopt, "might have", acmeMightHave},
        {"a span ending exactly at the start counts", "acme", {signal(failed, at(9), at(10), "Ended at start.", acme)},
         at(14), "affecting you", "Ended at start."},
        {"a span ending just before the start does not", "acme",
         {signal(failed, at(9), at(9, 59), "Ended before.", acme)}, at(14), "might have", acmeMightHave},
        {"a span starting exactly at the resolution counts", "acme",
         {signal(failed, at(14), at(15), "Began at end.", acme)}, at(14), "affecting you", "Began at end."},
        {"a span starting after the resolution does not", "acme", {signal(failed, at(14, 1), at(15), "After.", acme)},
         at(14), "might have", acmeMightHave},
        {"an open incident's window ends now", "acme", {signal(failed, at(18), at(19), "Right now.", acme)},
         std::nullopt, "affecting you", "Right now."},
        {"and not after it", "acme", {signal(failed, at(18, 1), at(19), "Later.", acme)}, std::nullopt, "might have",
         acmeMightHave},
        {"the first qualifying failed signal decides", "acme",
         {signal(passed, at(11), at(12), "Passed first.", acme), signal(failed, at(11), at(12), "Failed one.", acme),
          signal(failed, at(12), at(13), "Failed two.", acme)},
         std::nullopt, "affecting you", "Failed one."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Incident made = incident(c.vendor);
        made.resolved = c.resolved;
        const ServiceRef service = ServiceRef::vendor(c.vendor);
        expectJudgement(judge(made, stackOf({uses(service)}), c.signals), c.word, c.reason, {service});
    }
}

TEST(IncidentRules, OtherSignalsAboutTouchedServicesClearTheIncident) {
    struct Case {
        const char* name;
        std::vector<SideSignal> signals;
        const char* word;
        std::string reason;
    };
    const std::string mightHave = "Acme didn't say which part; Shop uses Acme and Checkout";
    const Case cases[] = {
        {"a passed signal gives its detail", {signal(passed, at(11), at(12), "Checkout calls all passed.", checkout)},
         "not you", "Checkout calls all passed."},
        {"the first passed signal wins over earlier no-activity ones",
         {signal(noActivity, at(11), at(12), "Nothing ran.", acme), signal(passed, at(11), at(12), "Passed.", checkout),
          signal(passed, at(12), at(13), "Passed later.", acme)},
         "not you", "Passed."},
        {"only no-activity signals: the first one's detail",
         {signal(noActivity, at(11), at(12), "Nothing ran at first.", acme),
          signal(noActivity, at(12), at(13), "Nothing ran later.", checkout)},
         "not you", "Nothing ran at first."},
        {"signals without a service say nothing here", {signal(passed, at(11), at(12), "All runs passed.")}, "might have",
         mightHave},
        {"a passed signal about an untouched service says nothing",
         {signal(passed, at(11), at(12), "Billing passed.", billing)}, "might have", mightHave},
        {"a passed signal outside the window says nothing", {signal(passed, at(8), at(9), "Early.", acme)}, "might have",
         mightHave},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        expectJudgement(judge(incident("acme"), stackOf({uses(acme), uses(checkout)}), c.signals), c.word, c.reason,
                        {acme, checkout});
    }
}

// A workflow-runs read speaks for its window only: for an incident of the code host's workflow runs from 10:00 (to
// 14:00, or still open at 18:00) it says that nothing ran or that all passed only when its window holds the whole
// incident; a read that missed part of it leaves the incident as though nothing had been read.
TEST(IncidentRules, ARunsReadClearsOnlyAnIncidentItsWindowHolds) {
    const WorkflowRun passedRun{"Deploy", "success", at(12), at(12, 10), std::nullopt};
    const WorkflowRun failedRun{"Tests", "failure", at(11, 30), at(11, 45), std::nullopt};
    const std::string noRuns(GitHubRuns::noRunsDetail);
    const std::string allPassed(GitHubRuns::passedDetail);
    struct Case {
        const char* name;
        Date windowFrom;
        Date readAt;
        std::optional<Date> resolved;
        std::vector<WorkflowRun> runs;
        bool complete;
        // Nothing: the judgement without any signal.
        std::optional<std::pair<const char*, std::string>> verdict;
    };
    const auto notYou = [](std::string reason) { return std::make_pair("not you", std::move(reason)); };
    const Case cases[] = {
        {"a window from before the start, read after the end", at(8), at(16), at(14), {}, true, notYou(noRuns)},
        {"a window from the incident's very start", at(10), at(16), at(14), {}, true, notYou(noRuns)},
        {"a read made at the incident's very end", at(8), at(14), at(14), {}, true, notYou(noRuns)},
        {"an open incident, read since before it began", at(8), at(17), std::nullopt, {}, true, notYou(noRuns)},
        {"a window starting after the incident began", at(11), at(16), at(14), {}, true, std::nullopt},
        {"an open incident the window starts after", at(11), at(17), std::nullopt, {}, true, std::nullopt},
        {"a read made before the incident ended", at(8), at(12), at(14), {}, true, std::nullopt},
        {"a window inside the incident", at(11), at(13), at(14), {}, true, std::nullopt},
        {"a window wholly after the incident", at(15), at(17), at(14), {}, true, std::nullopt},
        {"complete pages with a passed run", at(8), at(16), at(14), {passedRun}, true, notYou(allPassed)},
        {"incomplete pages whose earliest run came after the start", at(8), at(16), at(14), {passedRun}, false,
         std::nullopt},
        {"a passed run in a window starting after the incident began", at(11), at(16), at(14), {passedRun}, true,
         std::nullopt},
        {"a failure seen in a window starting after the incident began", at(11), at(16), at(14), {failedRun}, true,
         std::make_pair("affecting you", "Your workflow \u201cTests\u201d failed")},
    };
    const ServiceRef actions = GitHubRuns::service();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Incident made = incident("github", {"Actions"});
        made.resolved = c.resolved;
        const AppStack stack = stackOf({uses(actions)});
        const auto signals = GitHubRuns::signals(c.runs, "Shop", c.windowFrom, c.readAt, c.complete);
        const auto judged = judge(made, stack, signals);
        const auto unread = judge(made, stack);
        ASSERT_EQ(unread.verdict.word(), "might have");
        if (c.verdict) {
            expectJudgement(judged, c.verdict->first, c.verdict->second, {actions});
        } else {
            expectJudgement(judged, unread.verdict.word(), unread.verdict.reason(), unread.touched);
        }
    }
}

TEST(IncidentRules, MightHaveNamesFeaturesOrProductNames) {
    const AppStack stack = stackOf({uses(acme, {}, "card payments"), uses(checkout), uses(billing, {}, "")});
    Incident maintenance = incident("acme");
    maintenance.isMaintenance = true;
    expectJudgement(judge(maintenance, stack), "might have", "Planned maintenance on what Shop uses: card payments and Checkout",
                    {acme, checkout, billing});
    // Maintenance wording wins even with components listed.
    maintenance.components = {"API", "Checkout"};
    expectJudgement(judge(maintenance, stack), "might have", "Planned maintenance on what Shop uses: card payments and Checkout",
                    {acme, checkout});
    expectJudgement(judge(incident("acme", {"Checkout"}), stack), "might have",
                    "Shop uses Checkout; nothing on your side to say either way", {checkout});
    expectJudgement(judge(incident("acme"), stack), "might have",
                    "Acme didn't say which part; Shop uses card payments and Checkout", {acme, checkout, billing});
    // A product the catalogue lacks shows its id; the vendor reference its vendor's name.
    expectJudgement(judge(incident("acme"), stackOf({uses(ServiceRef::product("acme", "radar")), uses(acme)})),
                    "might have", "Acme didn't say which part; Shop uses radar and Acme",
                    {ServiceRef::product("acme", "radar"), acme});
}

TEST(IncidentRules, AssessCarriesTheJudgementAndTheIncidentsFlags) {
    struct Case {
        const char* name;
        Incident incident;
        AppStack stack;
        bool componentsKnown;
        bool customerFacing;
    };
    const Case cases[] = {
        {"a payments vendor touched", incident("acme", {"API"}), stackOf({uses(acme)}), true, true},
        {"only a code host touched", incident("github", {"Actions"}), stackOf({uses(github)}), true, false},
        {"nothing touched", incident("acme", {"Radar"}), stackOf({uses(acme)}), true, false},
        {"no components", incident("acme"), stackOf({uses(acme)}), false, true},
        {"unknown vendor", incident("nobody"), stackOf({uses(acme)}), false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto judgement = rules().judge(c.incident, "Shop", c.stack, {}, at(18));
        const auto assessment = rules().assess(c.incident, "Shop", c.stack, {}, at(18));
        EXPECT_EQ(assessment.incident, c.incident);
        EXPECT_EQ(assessment.app, "Shop");
        EXPECT_EQ(assessment.verdict, judgement.verdict);
        EXPECT_EQ(assessment.touched, judgement.touched);
        EXPECT_EQ(assessment.componentsKnown, c.componentsKnown);
        EXPECT_EQ(assessment.customerFacing, c.customerFacing);
        EXPECT_FALSE(assessment.whileAsleep);
    }
}

}  // namespace
}  // namespace quillmere
