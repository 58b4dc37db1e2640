/*
 * Builds the fixed sample data set. It has four apps with their services, models, packages and
 * runtimes, and a watch state holding an operational status for each vendor the apps use, five
 * resolved incidents, two payment SDK releases, model retirements and one runtime lifecycle. It
 * also has two side signals. Every date is a fixed text read by the live date reader. snapshot
 * puts these together, then marks each source the watch plan lists for the apps as answered and
 * read from long before the shown days up to the sample's present.
 */
#include "core/watch/sample/demo.hpp"

#include <optional>
#include <string>
#include <utility>

#include "core/fetch/text/dates.hpp"
#include "core/model/catalogue/catalogue.hpp"
#include "core/model/catalogue/records.hpp"
#include "core/model/stop_program.hpp"
#include "core/watch/items/knowledge.hpp"
#include "core/watch/plan/watch_plan.hpp"

namespace quillmere::Demo {
namespace {

using Names = std::vector<std::string>;

// The sample's dates are fixed texts read by the same date reader as outside text.
Date at(std::string_view text) {
    const auto date = Dates::parse(text);
    // A sample text the reader refuses stops the program, so every date below must read.
    if (!date) stopProgram("The sample date " + std::string(text) + " does not read");
    return *date;
}

// The snapshot's now, the watch state's lastTick and its lastGood all come from this one text, so
// they stay equal.
constexpr std::string_view present = "2026-10-28T15:00:00Z";

// The payment provider's Node package as the catalogue lists it; its release feed keys the sample releases.
const SDK paymentSDK{"npm", "stripe", "stripe/stripe-node"};

// Regions default to none; only the cloud products of the second app name one. The final member is
// false for every sample service.
UsedService uses(ServiceRef service, std::optional<std::string> feature, Reliance reliance, Names regions = {}) {
    return UsedService{std::move(service), std::move(regions), std::move(feature), reliance, false};
}

// Each sample model is used at exactly one file and line.
ModelUse modelAt(std::string model, std::string file, int line) {
    return ModelUse{std::move(model), {CodeLocation{std::move(file), line}}};
}

// The two trailing members are left empty for every sample app.
WatchedApp app(std::string id, std::string name, AppStack stack) {
    return WatchedApp{std::move(id), std::move(name), std::move(stack), {}, {}};
}

// Only the first app declares a package: the payment SDK, at a version below both sample releases.
// Only the first app has sample code (demo_code.cpp), and that code calls the function the major
// release's notes say is removed. The third app has no models, and the fourth has no runtimes.
std::vector<WatchedApp> apps() {
    AppStack brambleton;
    brambleton.services = {uses(ServiceRef::vendor("vercel"), std::nullopt, Reliance::stopsApp),
                           uses(ServiceRef::vendor("stripe"), "checkout", Reliance::degrades),
                           uses(ServiceRef::vendor("anthropic"), "summaries", Reliance::degrades),
                           uses(ServiceRef::product("github", "github-actions"), std::nullopt, Reliance::internalOnly)};
    brambleton.models = {"claude-sonnet-5-5"};
    brambleton.modelUses = {modelAt("claude-sonnet-5-5", "src/lib/summarise.ts", 14)};
    brambleton.packages = {PackageUse{"npm", "stripe", "^22.6.2", "22.6.2", "package.json"}};
    brambleton.runtimes = {RuntimeUse{"nodejs", "22", ".nvmrc", 1}};

    AppStack wrenmoor;
    // The sample incident that carries a location names a region other than the one listed here.
    wrenmoor.services = {
        uses(ServiceRef::product("google-cloud", "cloud-run"), std::nullopt, Reliance::stopsApp, {"europe-west1"}),
        uses(ServiceRef::product("google-cloud", "cloud-storage"), "photo storage", Reliance::degrades, {"europe-west1"}),
        uses(ServiceRef::vendor("gemini-api"), "captions", Reliance::degrades)};
    wrenmoor.models = {"gemini-3.5-flash"};
    wrenmoor.modelUses = {modelAt("gemini-3.5-flash", "server/captions.mjs", 9)};
    wrenmoor.runtimes = {RuntimeUse{"nodejs", "22", "Dockerfile", 1}};

    AppStack cobbleway;
    cobbleway.services = {
        uses(ServiceRef::product("apple-developer", "app-store-connect"), std::nullopt, Reliance::degrades),
        uses(ServiceRef::product("apple-developer", "storekit-sandbox"), "purchase tests", Reliance::internalOnly),
        uses(ServiceRef::product("apple-developer", "storekit"), "purchases", Reliance::degrades)};
    cobbleway.runtimes = {RuntimeUse{"macos", "26", "Package.swift", 6}};

    AppStack dunnacott;
    dunnacott.services = {uses(ServiceRef::product("github", "github-actions"), std::nullopt, Reliance::internalOnly),
                          uses(ServiceRef::vendor("openai"), "search", Reliance::degrades)};
    dunnacott.models = {"gpt-4o"};
    dunnacott.modelUses = {modelAt("gpt-4o", "app/search/rank.py", 31)};

    // The order here is the order the apps are shown in. The ids carry a "demo-" prefix, and the
    // names are what is displayed.
    return {app("demo-brambleton", "Brambleton", std::move(brambleton)),
            app("demo-wrenmoor", "Wrenmoor Photo", std::move(wrenmoor)),
            app("demo-cobbleway", "Cobbleway", std::move(cobbleway)),
            app("demo-dunnacott", "Dunnacott", std::move(dunnacott))};
}

// One status is emplaced per vendor id, keyed by that id: eight ids, covering every vendor the
// sample apps use. Each has no impact and the same operational text.
std::map<std::string, VendorStatus> statuses() {
    std::map<std::string, VendorStatus> all;
    for (const char* vendor :
         {"vercel", "stripe", "anthropic", "github", "google-cloud", "gemini-api", "apple-developer", "openai"}) {
        all.emplace(vendor, VendorStatus{vendor, Impact::none, "All Systems Operational", {}, {}, true, true});
    }
    return all;
}

// A resolved incident as the vendor's status reader gives it: its id is the vendor id and the
// vendor's own id, and its one update is the resolution.
Incident resolvedIncident(std::string vendor, std::string_view ownID, std::string title, Impact impact,
                          std::string_view started, std::string_view resolved, Names components, std::string url,
                          Names locations = {}) {
    // The resolution moment also serves as the last update and as the moment of the one update.
    const Date end = at(resolved);
    return Incident{
        .id = vendor + ":" + std::string(ownID),
        .vendor = vendor,
        .title = std::move(title),
        .impact = impact,
        .started = at(started),
        .resolved = end,
        .updated = end,
        .components = std::move(components),
        .locations = std::move(locations),
        .updates = {IncidentUpdate{end, "Resolved", ""}},
        .url = std::move(url),
        .isMaintenance = false,
        .scheduledUntil = std::nullopt,
    };
}

// Each incident is resolved within hours of starting, falls in the days before the sample's
// present, and is not planned maintenance.
std::vector<Incident> incidentList() {
    return {
        resolvedIncident("anthropic", "0q89dylg9vjk", "Elevated errors for Claude Sonnet 5.5", Impact::minor,
                         "2026-10-27T09:14:00Z", "2026-10-27T09:56:46Z", {"Claude API (api.anthropic.com)"},
                         "https://status.claude.com/incidents/0q89dylg9vjk"),
        resolvedIncident("github", "f1vvv30224wd", "Incident with Actions, Issues, API Requests and Pull Requests",
                         Impact::minor, "2026-10-26T18:48:00Z", "2026-10-26T18:57:22Z",
                         {"Actions", "Issues", "API Requests", "Pull Requests"},
                         "https://www.githubstatus.com/incidents/f1vvv30224wd"),
        resolvedIncident("github", "dnslv7xdl4fj", "Elevated 404s for GitHub App s2s tokens in git/API", Impact::minor,
                         "2026-10-27T06:55:00Z", "2026-10-27T08:01:00Z", {"Git Operations", "API Requests"},
                         "https://www.githubstatus.com/incidents/dnslv7xdl4fj"),
        resolvedIncident("google-cloud", "Xs2XTHzAVC9YnafnPyzj",
                         "Multiple services were experiencing issues in the europe-west2 region.", Impact::minor,
                         "2026-10-20T06:00:00Z", "2026-10-20T12:08:00Z",
                         {"Cloud Run", "Google Cloud SQL", "Google Cloud Storage"},
                         "https://status.cloud.google.com/incidents/Xs2XTHzAVC9YnafnPyzj", {"europe-west2"}),
        resolvedIncident("apple-developer", "1000005923", "App Store - Sandbox: Outage", Impact::major,
                         "2026-10-21T08:04:00Z", "2026-10-21T16:04:00Z", {"App Store - Sandbox"},
                         "https://developer.apple.com/system-status/"),
    };
}

// The release notes of the payment SDK's major release; each warning sign is U+26A0 U+FE0F.
constexpr std::string_view majorReleaseNotes =
    "<p>This release changes the pinned API version to <code>2026-09-30.endive</code>.</p><ul><li>\u26A0\uFE0F "
    "Remove Stripe.constructEventWithoutVerification. Removed the function "
    "<code>Stripe.constructEventWithoutVerification()</code> that was mistakenly added in version 22.5.0 of this "
    "package.</li><li>\u26A0\uFE0F Drop support for Node 18. Drop support for Node.js 18. Node.js 20 is now the "
    "minimum supported version.</li></ul>";

// A release as the SDK's release feed gives it: ids and the package key are the SDK's ecosystem and name.
ChangeEntry paymentSDKRelease(std::string version, std::string_view date, std::string url, std::string html) {
    // Example: version "23.0.0" gives id "<eco>:<name>:v23.0.0", package "<eco>:<name>" and title
    // "<name> v23.0.0", with the SDK's own eco and name filled in.
    const std::string package = paymentSDK.eco + ":" + paymentSDK.name;
    return ChangeEntry{
        .id = package + ":v" + version,
        .service = ServiceRef::vendor("stripe"),
        .package = package,
        .version = version,
        .title = paymentSDK.name + " v" + version,
        .date = at(date),
        .url = std::move(url),
        .html = std::move(html),
    };
}

std::map<std::string, std::vector<ChangeEntry>> changes() {
    // Both releases sit under the SDK's release-feed key, newest first. The patch release has no
    // notes, and the major release carries the removal notes. The address joins the default code
    // host with the SDK's repository.
    const std::string repository = "https://" + std::string(defaultCodeHost) + "/" + paymentSDK.repo;
    return {{paymentSDK.releasesFeed(),
             {paymentSDKRelease("23.0.1", "2026-10-22T18:06:33Z", repository + "/releases/tag/v23.0.1", ""),
              paymentSDKRelease("23.0.0", "2026-09-30T12:00:00Z",
                                repository + "/blob/master/CHANGELOG.md#2300---2026-09-30",
                                std::string(majorReleaseNotes))}}};
}

// Retirement rows are keyed by the source they come from, one row each. The first row's model id
// is the model the second sample app uses.
std::map<std::string, std::vector<RetirementRow>> retirements() {
    return {{"vertex-model-versions", {RetirementRow{"gemini-3.5-flash", "2027-05-19", "or-later", std::nullopt,
                                                     std::nullopt, "vertex"}}},
            {"openai-deprecations", {RetirementRow{"gpt-4o-2024-08-06", "2027-01-14", "exact", "gpt-6-luna",
                                                   std::nullopt, "openai"}}}};
}

// reads is left unset here; snapshot fills it.
WatchState state() {
    WatchState state;
    state.statuses = statuses();
    for (auto& incident : incidentList()) {
        // The id is copied out first, so the key never depends on the order in which emplace uses
        // its moved arguments.
        std::string id = incident.id;
        state.incidents.emplace(std::move(id), std::move(incident));
    }
    state.changes = changes();
    state.retirements = retirements();
    // The one lifecycle entry matches the runtime id and version that the first two apps declare.
    state.lifecycles = {{"nodejs", {Lifecycle{"22", "2024-04-24", "2027-04-30", "2024-10-29"}}}};
    state.lastTick = at(present);
    state.lastGood = at(present);
    return state;
}

// Each signal's window overlaps one sample incident of the same vendor on the same day. The failed
// checks lie inside their incident, and the span with no activity surrounds its incident.
std::vector<SideSignal> observations() {
    return {
        SideSignal{"Brambleton", ServiceRef::vendor("anthropic"), SideSignal::Outcome::failed,
                   at("2026-10-27T09:20:00Z"), at("2026-10-27T09:48:00Z"), "Your summaries check failed 12 times"},
        SideSignal{"Dunnacott", ServiceRef::product("github", "github-actions"), SideSignal::Outcome::noActivity,
                   at("2026-10-26T18:00:00Z"), at("2026-10-26T19:30:00Z"), "No workflow runs then"},
    };
}

}  // namespace

DemoSnapshot snapshot() {
    // The members follow DemoSnapshot's order: present moment, apps, state, side signals.
    DemoSnapshot sample{at(present), apps(), state(), observations()};
    // The sample has been watched for a while: every source of its apps answered long before the days shown, and
    // has been read ever since.
    const Date longAgo = at("2026-07-01T09:00:00Z");
    // reads is optional; it is made present and empty before every source gets its entry.
    sample.state.reads.emplace();
    // The sources are the ones the watch plan derives for the sample apps from the bundled
    // catalogue. Each gets one answer long ago and one read stretch from then to the present. The
    // second member is the present moved by ReadStretches::latePass.
    for (const auto& source : WatchPlan::sources(sample.apps, Catalogue::bundled())) {
        Knowledge::noteAnswer(sample.state, source.url, longAgo);
        (*sample.state.reads)[source.url] =
            SourceReads{{ReadStretch{longAgo, sample.now}}, movedBy(sample.now, ReadStretches::latePass)};
    }
    return sample;
}

}  // namespace quillmere::Demo
